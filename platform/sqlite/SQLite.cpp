// The SQLite connection, the paged table and query datasets, and their parameters.
#include "platform/sqlite/SQLite.h"

#include "platform/rtl/SysUtils.h"

#include <sqlite3.h>

#include <cctype>
#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace vcl {

namespace {

String QuoteIdent(std::string_view Name) { return SQLiteQuoteIdent(Name); }

/// One step of a reading statement: true for a row, false at the end. Anything else (a lock held
/// past the busy timeout, during which SQLite's busy handler retries; a corrupt page; an I/O
/// error) resets the statement and raises EDatabaseError with SQLite's message.
bool StepRow(const TSQLiteConnection* C, sqlite3_stmt* S, const String& What) {
  const int rc = sqlite3_step(S);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const String msg = sqlite3_errmsg(sqlite3_db_handle(S));
  sqlite3_reset(S);
  DatabaseError(What + ": " + msg, C);
}

/// A prepared statement that finalizes itself.
struct Statement {
  sqlite3_stmt* S = nullptr;
  Statement(const TSQLiteConnection* C, sqlite3* Db, const String& Sql) {
    if (sqlite3_prepare_v2(Db, Sql.c_str(), static_cast<int>(Sql.size()), &S, nullptr) != SQLITE_OK)
      C->RaiseError("Cannot prepare a statement");
  }
  ~Statement() { sqlite3_finalize(S); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

bool IsTextType(TFieldType T) {
  return T == ftString || T == ftFixedChar || T == ftWideString || T == ftMemo || T == ftFmtMemo;
}

String UpperTrim(std::string_view S) { return AnsiUpperCase(Trim(S)); }

/// Declared column type to field type, size and precision (see the header's table).
TFieldType MapDeclaredType(std::string_view Declared, int& Size, int& Precision) {
  Size = 0;
  Precision = 0;
  const String up = UpperTrim(Declared);
  const size_t paren = up.find('(');
  const String base = Trim(std::string_view(up).substr(0, paren));
  std::vector<int> args;
  if (paren != String::npos) {
    const size_t close = up.find(')', paren);
    String inner = up.substr(paren + 1, close == String::npos ? String::npos : close - paren - 1);
    size_t start = 0;
    while (start <= inner.size()) {
      size_t comma = inner.find(',', start);
      if (comma == String::npos) comma = inner.size();
      const String part = Trim(std::string_view(inner).substr(start, comma - start));
      int v = 0;
      if (TryStrToInt(part, v)) args.push_back(v);
      start = comma + 1;
    }
  }
  if (base == "INT" || base == "MEDIUMINT") return ftInteger;
  if (base == "INTEGER" || base == "BIGINT") return ftLargeint;
  if (base == "SMALLINT" || base == "TINYINT") return ftSmallint;
  if (base == "BOOLEAN" || base == "BOOL") return ftBoolean;
  if (base == "REAL" || base == "DOUBLE" || base == "DOUBLE PRECISION" || base == "FLOAT") return ftFloat;
  if (base == "CURRENCY" || base == "MONEY") return ftCurrency;
  if (base == "DECIMAL" || base == "NUMERIC") {
    Precision = args.size() > 0 ? args[0] : 18;
    Size = args.size() > 1 ? args[1] : 0;
    return ftBCD;
  }
  if (base == "DATE") return ftDate;
  if (base == "TIME") return ftTime;
  if (base == "DATETIME" || base == "TIMESTAMP") return ftDateTime;
  if (base == "VARCHAR" || base == "CHAR" || base == "CHARACTER" || base == "NVARCHAR" || base == "NCHAR" ||
      base == "VARYING CHARACTER" || base == "CHARACTER VARYING") {
    Size = args.empty() ? 0 : std::max(0, args[0]);
    return ftString;
  }
  if (base == "TEXT" || base == "CLOB") return ftMemo;
  if (base.empty() || base == "BLOB") return ftBlob;
  if (base.find("INT") != String::npos) return ftLargeint;
  if (base.find("CHAR") != String::npos || base.find("CLOB") != String::npos || base.find("TEXT") != String::npos)
    return ftMemo;
  if (base.find("BLOB") != String::npos) return ftBlob;
  return ftFloat;
}

bool ParseDecimal(std::string_view S, Currency& Out) {
  long double v = 0;
  String t(Trim(S));
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  int64_t whole = 0, frac = 0;
  int fd = 0;
  bool digits = false;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    if (whole > 922337203685477LL) return false;
    whole = whole * 10 + (t[i] - '0');
    digits = true;
  }
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      digits = true;
      if (fd < 4) {
        frac = frac * 10 + (t[i] - '0');
        ++fd;
      }
    }
  }
  if (i != t.size() || !digits || whole > 922337203685477LL) return false;
  while (fd < 4) {
    frac *= 10;
    ++fd;
  }
  (void)v;
  const int64_t raw = whole * 10000 + frac;
  Out = Currency::FromRaw(neg ? -raw : raw);
  return true;
}

} // namespace

// ---- TParams -------------------------------------------------------------------------------------

TParam* TParams::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EDatabaseError("Parameter index out of range: " + std::to_string(Index));
  return FItems[static_cast<size_t>(Index)].get();
}

TParam* TParams::FindParam(std::string_view Name) const {
  for (const auto& p : FItems)
    if (SameText(p->Name(), Name)) return p.get();
  return nullptr;
}

TParam* TParams::ParamByName(std::string_view Name) const {
  TParam* p = FindParam(Name);
  if (!p) throw EDatabaseError("Parameter '" + String(Name) + "' not found in the query");
  return p;
}

void TParams::ParseSQL(std::string_view S) {
  std::vector<std::unique_ptr<TParam>> next;
  auto add = [&](const String& Name) {
    for (const auto& p : next)
      if (SameText(p->Name(), Name)) return;
    auto p = std::make_unique<TParam>(Name);
    if (TParam* old = FindParam(Name)) p->SetValue(old->Value());
    next.push_back(std::move(p));
  };
  size_t i = 0;
  while (i < S.size()) {
    const char c = S[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char close = c == '[' ? ']' : c;
      for (++i; i < S.size(); ++i) {
        if (S[i] == close) {
          if (close != ']' && i + 1 < S.size() && S[i + 1] == close) {
            ++i;
            continue;
          }
          break;
        }
      }
      ++i;
    } else if (c == '-' && i + 1 < S.size() && S[i + 1] == '-') {
      while (i < S.size() && S[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < S.size() && S[i + 1] == '*') {
      const size_t e = S.find("*/", i + 2);
      i = e == std::string_view::npos ? S.size() : e + 2;
    } else if (c == ':' && i + 1 < S.size() && (std::isalpha(static_cast<unsigned char>(S[i + 1])) || S[i + 1] == '_')) {
      size_t j = i + 1;
      while (j < S.size() && (std::isalnum(static_cast<unsigned char>(S[j])) || S[j] == '_')) ++j;
      add(String(S.substr(i + 1, j - i - 1)));
      i = j;
    } else {
      ++i;
    }
  }
  FItems = std::move(next);
}

// ---- TSQLiteConnection ---------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TSQLiteConnection, TCustomSQLConnection)
void TSQLiteConnection::DeclareProperties(TPropertyTable<TSQLiteConnection>& P) {
  P.Add("DatabaseName", &TSQLiteConnection::DatabaseName, &TSQLiteConnection::SetDatabaseName);
  P.Add("CreateIfMissing", &TSQLiteConnection::CreateIfMissing, &TSQLiteConnection::SetCreateIfMissing).Default(false);
  P.Add("BusyTimeout", &TSQLiteConnection::BusyTimeout, &TSQLiteConnection::SetBusyTimeout).Default(5000);
  P.Add("Connected", &TSQLiteConnection::Connected, &TSQLiteConnection::SetConnected).Default(false);
}

TSQLiteConnection::TSQLiteConnection(TComponent* AOwner) : TCustomSQLConnection(AOwner) {}

TSQLiteConnection::~TSQLiteConnection() {
  Destroying();
  const std::vector<TComponent*> sets = DataSets();
  for (TComponent* d : sets) static_cast<TSQLiteDataSet*>(d)->SetConnection(nullptr);
  try {
    DoClose();
  } catch (...) {
    // The file is closed by sqlite3_close_v2 whatever happens; nobody can be told here.
  }
}

void TSQLiteConnection::RaiseError(const String& What) const {
  const String msg = FDb ? String(sqlite3_errmsg(FDb)) : String("no database");
  DatabaseError(What + ": " + msg, this);
}

void TSQLiteConnection::SetDatabaseName(const String& Value) {
  if (Value == FDatabaseName) return;
  if (Connected()) DatabaseError("Cannot change the database name while connected", this);
  FDatabaseName = Value;
}

void TSQLiteConnection::SetBusyTimeout(int Milliseconds) {
  FBusyTimeout = std::max(0, Milliseconds);
  if (FDb) sqlite3_busy_timeout(FDb, FBusyTimeout);
}

void TSQLiteConnection::DoOpen() {
  if (FDatabaseName.empty()) DatabaseError("No database name given", this);
  struct stat st {};
  const bool exists = ::stat(FDatabaseName.c_str(), &st) == 0;
  if (!exists && !FCreateIfMissing)
    DatabaseError("Database file '" + FDatabaseName + "' does not exist (set CreateIfMissing to create it)", this);
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (FCreateIfMissing) flags |= SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(FDatabaseName.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const String msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    DatabaseError("Cannot open database '" + FDatabaseName + "': " + msg, this);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, FBusyTimeout);
  // Reading the schema proves the file is a database.
  char* err = nullptr;
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, &err) != SQLITE_OK) {
    const String msg = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    sqlite3_close_v2(db);
    DatabaseError("Cannot open database '" + FDatabaseName + "': " + msg, this);
  }
  FDb = db;
  FOwnTransaction = false;
}

void TSQLiteConnection::DoClose() {
  if (!FDb) return;
  const std::vector<TComponent*> sets = DataSets();
  for (TComponent* d : sets) static_cast<TSQLiteDataSet*>(d)->Close();
  if (FOwnTransaction) sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
  FOwnTransaction = false;
  sqlite3_close_v2(FDb);
  FDb = nullptr;
}

bool TSQLiteConnection::InTransaction() const { return FDb && sqlite3_get_autocommit(FDb) == 0; }

void TSQLiteConnection::StartTransaction() {
  if (!FDb) Open();
  if (InTransaction()) DatabaseError("A transaction is already active", this);
  if (sqlite3_exec(FDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) RaiseError("Cannot start a transaction");
  FOwnTransaction = true;
}

void TSQLiteConnection::Commit() {
  if (!InTransaction()) DatabaseError("No transaction is active", this);
  if (sqlite3_exec(FDb, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) RaiseError("Cannot commit");
  FOwnTransaction = false;
}

void TSQLiteConnection::Rollback() {
  if (!InTransaction()) DatabaseError("No transaction is active", this);
  if (sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) RaiseError("Cannot roll back");
  FOwnTransaction = false;
}

namespace {

void BindVariant(const TSQLiteConnection* C, sqlite3_stmt* S, int Index, const Variant& V) {
  int rc = SQLITE_OK;
  switch (V.VarType()) {
  case TVarType::varNull: rc = sqlite3_bind_null(S, Index); break;
  case TVarType::varBoolean: rc = sqlite3_bind_int(S, Index, V.AsBoolean() ? 1 : 0); break;
  case TVarType::varInt64: rc = sqlite3_bind_int64(S, Index, V.AsInt64()); break;
  case TVarType::varDouble: rc = sqlite3_bind_double(S, Index, V.AsDouble()); break;
  case TVarType::varCurrency: rc = sqlite3_bind_double(S, Index, V.AsDouble()); break;
  case TVarType::varDate: {
    const String t = DateTimeToISO(V.AsDateTime(), true, true);
    rc = sqlite3_bind_text(S, Index, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    break;
  }
  case TVarType::varString: {
    const String t = V.AsString();
    rc = sqlite3_bind_text(S, Index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    break;
  }
  }
  if (rc != SQLITE_OK) C->RaiseError("Cannot bind parameter " + std::to_string(Index));
}

} // namespace

int TSQLiteConnection::ExecSQL(const String& SQL, const std::vector<Variant>& Params) {
  if (!FDb) Open();
  Statement st(this, FDb, SQL);
  if (static_cast<int>(Params.size()) != sqlite3_bind_parameter_count(st.S))
    DatabaseError("The statement takes " + std::to_string(sqlite3_bind_parameter_count(st.S)) + " parameters, " +
                  std::to_string(Params.size()) + " given", this);
  for (size_t i = 0; i < Params.size(); ++i) BindVariant(this, st.S, static_cast<int>(i) + 1, Params[i]);
  int rc;
  while ((rc = sqlite3_step(st.S)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) RaiseError("Statement failed");
  return sqlite3_changes(FDb);
}

// ---- TSQLiteDataSet ------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TSQLiteDataSet, TDataSet)
void TSQLiteDataSet::DeclareProperties(TPropertyTable<TSQLiteDataSet>& P) {
  P.Add("Connection", &TSQLiteDataSet::Connection, &TSQLiteDataSet::SetConnection);
  P.Add("PageSize", &TSQLiteDataSet::PageSize, &TSQLiteDataSet::SetPageSize).Default(512);
}

TSQLiteDataSet::TSQLiteDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TSQLiteDataSet::~TSQLiteDataSet() { SwitchConnection(this, FConnection, static_cast<TSQLiteConnection*>(nullptr)); }

void TSQLiteDataSet::SetConnection(TSQLiteConnection* Value) {
  if (Value == FConnection) return;
  if (Active()) Close();
  SwitchConnection(this, FConnection, Value);
}

void TSQLiteDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TDataSet::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == FConnection) SetConnection(nullptr);
}

void TSQLiteDataSet::SetPageSize(int Value) {
  if (Value < 1) DatabaseError("PageSize must be at least 1", this);
  FPageSize = Value;
  InvalidatePage();
}

TSQLiteConnection* TSQLiteDataSet::CheckConnection() const {
  if (!FConnection) DatabaseError("No connection assigned", this);
  if (!FConnection->Connected()) FConnection->Open();
  return FConnection;
}

sqlite3* TSQLiteDataSet::Db() const { return CheckConnection()->Handle(); }

const Variant* TSQLiteDataSet::InternalGetValues(int Index) const {
  if (Index < FPageStart || Index >= FPageStart + FPageCount) {
    // Walking backwards fetches the page that ends at Index, so Prior stays in it.
    int start = Index;
    if (FPageCount > 0 && Index == FPageStart - 1) start = std::max(0, Index - FPageSize + 1);
    uint64_t mask = FFetchMask;
    if (FLazy && FPageCount > 0) {
      uint64_t read = 0;
      for (size_t c = 0; c < FColState.size(); ++c)
        if (FColState[c] & 2) read |= uint64_t(1) << c;
      if (read) mask = read;   // a page where nothing was read says nothing new
    }
    LoadPage(start, mask);
    if (Index >= FPageStart + FPageCount) DatabaseError("Row " + std::to_string(Index + 1) + " is no longer in the database", this);
  }
  return FPage.data() + static_cast<size_t>(Index - FPageStart) * FTypes.size();
}

void TSQLiteDataSet::LoadPage(int Start, uint64_t Mask) const {
  FPageCount = 0;
  FFetchMask = FLazy ? Mask : ~uint64_t(0);
  const int n = FetchPage(Start);
  FPageStart = Start;
  FPageCount = n;
  if (FLazy)
    for (size_t c = 0; c < FColState.size(); ++c) FColState[c] = (FFetchMask >> c) & 1;
}

void TSQLiteDataSet::InternalLoadColumn(int Index, int Column) {
  if (!FLazy) return;
  uint64_t mask = Column < 0 ? ~uint64_t(0) : uint64_t(1) << Column;
  uint8_t read = 0;
  std::vector<uint8_t> before = FColState;
  if (Index >= FPageStart && Index < FPageStart + FPageCount) {
    for (size_t c = 0; c < FColState.size(); ++c)
      if (FColState[c] & 1) mask |= uint64_t(1) << c;
  }
  const int start = (Index >= FPageStart && Index < FPageStart + FPageCount) ? FPageStart : Index;
  LoadPage(start, mask);
  // Keep what was read on this page, so the next page holds it too.
  for (size_t c = 0; c < FColState.size() && c < before.size(); ++c) FColState[c] |= before[c] & 2;
  (void)read;
}

void TSQLiteDataSet::ResetColumns(bool Lazy) {
  FLazy = Lazy && FTypes.size() <= 64;
  FColState.assign(FTypes.size(), 1);
  FFetchMask = ~uint64_t(0);
}

void TSQLiteDataSet::InternalClose() {
  FLazy = false;
  FColState.clear();
  FPage.clear();
  FPage.shrink_to_fit();
  FPageCount = 0;
  FPageStart = 0;
  FTypes.clear();
}

Variant TSQLiteDataSet::ReadValue(sqlite3_stmt* S, int Col, TFieldType T) {
  // One look-up of the column's value, then the cheap value accessors (the connection is used
  // from one thread, so the value needs no protection).
  sqlite3_value* v = sqlite3_column_value(S, Col);
  const int st = sqlite3_value_type(v);
  if (st == SQLITE_NULL) return Variant();
  auto text = [&] {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return String(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
  };
  switch (T) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint:
    if (st == SQLITE_INTEGER) return Variant(static_cast<int64_t>(sqlite3_value_int64(v)));
    if (st == SQLITE_FLOAT) {
      const double d = sqlite3_value_double(v);
      if (d == std::floor(d) && std::fabs(d) < 9.2e18) return Variant(static_cast<int64_t>(d));
      return Variant(d);
    }
    return Variant(text());
  case ftBoolean:
    if (st == SQLITE_INTEGER || st == SQLITE_FLOAT) return Variant(sqlite3_value_int64(v) != 0);
    return Variant(text());
  case ftFloat:
  case ftCurrency:
    if (st == SQLITE_FLOAT || st == SQLITE_INTEGER) return Variant(sqlite3_value_double(v));
    return Variant(text());
  case ftBCD: {
    if (st == SQLITE_INTEGER) return Variant(Currency::FromInt(sqlite3_value_int64(v)));
    if (st == SQLITE_FLOAT) return Variant(Currency::FromExtended(sqlite3_value_double(v)));
    Currency c;
    const String t = text();
    if (ParseDecimal(t, c)) return Variant(c);
    return Variant(t);
  }
  case ftDate:
  case ftTime:
  case ftDateTime: {
    const String t = text();
    TDateTime dt = 0;
    if (st == SQLITE_TEXT && TryISOToDateTime(t, dt)) return Variant::FromDateTime(dt);
    return Variant(t);
  }
  case ftBlob: {
    const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
    return Variant(String(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v))));
  }
  default:
    if (st == SQLITE_INTEGER) return Variant(String(std::to_string(sqlite3_value_int64(v))));
    return Variant(text());
  }
}

void TSQLiteDataSet::ReadInto(Variant& Out, sqlite3_stmt* S, int Col, TFieldType T) {
  // The kinds a walk meets most, read without building a temporary (one look-up of the value,
  // then the cheap value accessors).
  sqlite3_value* v = sqlite3_column_value(S, Col);
  const int st = sqlite3_value_type(v);
  switch (T) {
  case ftFloat:
  case ftCurrency:
    if (st == SQLITE_FLOAT) {
      Out = sqlite3_value_double(v);
      return;
    }
    break;
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint:
    if (st == SQLITE_INTEGER) {
      Out = static_cast<int64_t>(sqlite3_value_int64(v));
      return;
    }
    break;
  default: break;
  }
  if (st == SQLITE_NULL) {
    Out = Variant();
    return;
  }
  Out = ReadValue(S, Col, T);
}

void TSQLiteDataSet::BindValue(sqlite3_stmt* S, int Index, TFieldType T, const Variant& V) const {
  int rc = SQLITE_OK;
  if (V.IsNull()) {
    rc = sqlite3_bind_null(S, Index);
  } else if (T == ftDate || T == ftTime || T == ftDateTime) {
    const String t = DateTimeToISO(V.AsDateTime(), T != ftTime, T != ftDate);
    rc = sqlite3_bind_text(S, Index, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  } else if (T == ftBlob) {
    const String b = V.AsString();
    rc = sqlite3_bind_blob(S, Index, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
  } else if (T == ftBoolean) {
    rc = sqlite3_bind_int(S, Index, V.AsBoolean() ? 1 : 0);
  } else if (IsTextType(T)) {
    const String t = V.AsString();
    rc = sqlite3_bind_text(S, Index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  } else {
    BindVariant(FConnection, S, Index, V);
    return;
  }
  if (rc != SQLITE_OK) FConnection->RaiseError("Cannot bind a value");
}

// ---- TSQLiteTable --------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TSQLiteTable, TSQLiteDataSet)
void TSQLiteTable::DeclareProperties(TPropertyTable<TSQLiteTable>& P) {
  P.Add("TableName", &TSQLiteTable::TableName, &TSQLiteTable::SetTableName);
  P.Add("UpdateMode", &TSQLiteTable::UpdateMode, &TSQLiteTable::SetUpdateMode).Default(upWhereChanged);
}

TSQLiteTable::TSQLiteTable(TComponent* AOwner) : TSQLiteDataSet(AOwner) {}

TSQLiteTable::~TSQLiteTable() { CloseForDestroy(); }

void TSQLiteTable::SetTableName(const String& Value) {
  if (Value == FTableName) return;
  CheckInactive();
  FTableName = Value;
  FieldDefs()->Clear();
}

void TSQLiteTable::InternalInitFieldDefs() {
  if (FTableName.empty()) DatabaseError("No table name given", this);
  TSQLiteConnection* c = CheckConnection();
  Statement st(c, c->Handle(), "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
  sqlite3_bind_text(st.S, 1, FTableName.c_str(), static_cast<int>(FTableName.size()), SQLITE_TRANSIENT);
  TFieldDefs defs(this);
  std::vector<String> columns;
  std::vector<int> pk;
  while (StepRow(c, st.S, "Cannot read the columns of table '" + FTableName + "'")) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.S, 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.S, 1));
    int size = 0, precision = 0;
    const TFieldType ft = MapDeclaredType(type ? type : "", size, precision);
    TFieldDef* d = defs.Add(name ? name : "", ft, size, sqlite3_column_int(st.S, 2) != 0);
    d->SetPrecision(precision);
    columns.push_back(name ? name : "");
    pk.push_back(sqlite3_column_int(st.S, 3));
  }
  if (defs.Count() == 0) DatabaseError("Table '" + FTableName + "' not found", this);
  FieldDefs()->Assign(&defs);
  FColumns = std::move(columns);
  FPkOrdinals = std::move(pk);
}

void TSQLiteTable::LoadKeys() {
  TSQLiteConnection* c = CheckConnection();
  const String t = QuoteIdent(FTableName);
  size_t expected = 0;
  {
    Statement count(c, c->Handle(), "SELECT count(*) FROM " + t);
    if (StepRow(c, count.S, "Cannot count the rows of '" + FTableName + "'"))
      expected = static_cast<size_t>(sqlite3_column_int64(count.S, 0));
  }
  if (expected >= static_cast<size_t>(INT32_MAX)) DatabaseError("Table '" + FTableName + "' has too many rows", this);
  FRowCount = static_cast<int>(expected);
  // Identities stay with their keys across a refresh (FIdOf is kept).
  FKey.BeginLoad(0);
  if (FKey.Unique()) return;
  Statement keys(c, c->Handle(), "SELECT " + FKey.List() + " FROM " + t + " ORDER BY " + FKey.List());
  const String what = "Cannot read the rows of '" + FTableName + "'";
  while (StepRow(c, keys.S, what)) {
    FKey.Append(FKey.Read(keys.S, 0));
    if (FKey.Count() == INT32_MAX) DatabaseError("Table '" + FTableName + "' has too many rows", this);
  }
  FRowCount = FKey.Count();
}

int64_t TSQLiteTable::InternalGetKey(int Index) const {
  if (Index >= FKey.Count()) ExtendKeys(Index + 1);
  if (Index >= FKey.Count()) DatabaseError("Row " + std::to_string(Index + 1) + " is no longer in the database", this);
  return FKey.Id(Index);
}

int TSQLiteTable::InternalFindKey(int64_t Key, int Hint) const {
  int at = FKey.Find(Key, Hint);
  if (at >= 0 || FKey.Count() >= FRowCount) return at;
  // A row not read yet: rowids come in order, so reading on to the rowid settles it; a primary
  // key's identity says nothing about its place, so the rest of the keys are read.
  if (FKey.ByRowId()) {
    while (FKey.Count() < FRowCount && (FKey.Count() == 0 || FKey.Id(FKey.Count() - 1) < Key))
      if (ReadOn(std::min(FRowCount - FKey.Count(), 4096), false) == 0) break;
  } else {
    ExtendKeys(FRowCount);
  }
  return FKey.Find(Key, Hint);
}

void TSQLiteTable::ExtendKeys(int UpTo) const {
  while (FKey.Count() < std::min(UpTo, FRowCount))
    if (ReadOn(std::min(UpTo, FRowCount) - FKey.Count(), false) == 0) return;
}

int TSQLiteTable::ReadOn(int N, bool Values) const {
  TSQLiteConnection* c = CheckConnection();
  const bool first = FKey.Count() == 0;
  const PageQuery* q = Values ? &PageQueryFor(FFetchMask) : nullptr;
  sqlite3_stmt*& keysOnly = first ? FKeysHead : FKeysAfter;
  if (!Values && !keysOnly) {
    const String sql = "SELECT " + FKey.List() + " FROM " + QuoteIdent(FTableName) +
                       (first ? String() : " WHERE " + FKey.After(1)) + " ORDER BY " + FKey.List() + " LIMIT ?" +
                       std::to_string(first ? 1 : 1 + FKey.Width());
    if (sqlite3_prepare_v3(c->Handle(), sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &keysOnly,
                           nullptr) != SQLITE_OK)
      c->RaiseError("Cannot read table '" + FTableName + "'");
  }
  sqlite3_stmt* s = Values ? (first ? q->Head : q->After) : keysOnly;
  const String what = "Cannot read table '" + FTableName + "'";
  sqlite3_reset(s);
  if (!first && FKey.Bind(s, 1, FKey.KeyAt(FKey.Count() - 1)) != SQLITE_OK) c->RaiseError(what);
  if (sqlite3_bind_int(s, first ? 1 : 1 + FKey.Width(), N) != SQLITE_OK) c->RaiseError(what);
  const size_t width = FTypes.size();
  const int kw = FKey.Width();
  // A walk that goes on past its first pages is likely to go to the end: the index grows once.
  if (Values && FKey.Count() >= 4 * PageSize()) FKey.Reserve(static_cast<size_t>(FRowCount));
  const auto readValues = [&](int Row) {
    Variant* row = FPage.data() + static_cast<size_t>(Row) * width;
    for (size_t j = 0; j < q->Columns.size(); ++j) {
      const int col = q->Columns[j];
      ReadInto(row[col], s, static_cast<int>(j) + kw, FTypes[static_cast<size_t>(col)]);
    }
  };
  const bool byRowId = FKey.ByRowId();
  int k = 0;
  try {
    while (k < N && StepRow(c, s, what)) {
      // A rowid goes into the index as a number (runs of them cost nothing); other keys whole.
      if (byRowId)
        FKey.AppendRowId(sqlite3_value_int64(sqlite3_column_value(s, 0)));
      else
        FKey.Append(FKey.Read(s, 0));
      if (Values) readValues(k);
      ++k;
    }
  } catch (...) {
    sqlite3_reset(s);
    throw;
  }
  sqlite3_reset(s);
  // The table ends before the rows counted: another connection deleted rows meanwhile.
  if (k < N) FRowCount = FKey.Count();
  if (Values) CountFetched(k);
  return k;
}

namespace {

/// Field types whose AsFloat is the stored integer or real itself, as SQLite gives it.
bool ReadsAsNumber(TFieldType T) {
  switch (T) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint:
  case ftFloat: return true;
  default: return false;
  }
}

} // namespace

bool TSQLiteTable::ReadColumn(TField& Field, TColumnSink& Sink) {
  if (!ColumnReadAllowed() || !FKey.ByRowId() || Field.DataSet() != this) return false;
  const int index = Field.Index();
  if (index < 0 || index >= FieldCount() || Fields(index) != &Field || !ReadsAsNumber(FTypes[static_cast<size_t>(index)]))
    return false;
  TSQLiteConnection* c = CheckConnection();
  const bool integral = FTypes[static_cast<size_t>(index)] != ftFloat;
  Statement st(c, c->Handle(),
               "SELECT " + FKey.List() + ", " + QuoteIdent(FColumns[static_cast<size_t>(index)]) + " FROM " +
                   QuoteIdent(FTableName) + " ORDER BY " + FKey.List());
  const String what = "Cannot read table '" + FTableName + "'";
  Sink.Reserve(static_cast<size_t>(FRowCount));
  FKey.Reserve(static_cast<size_t>(FRowCount));
  // Values go to the sink in runs; a value that is no number (a text in a REAL column, say) is
  // read through the field on its record, as the walk reads it.
  constexpr size_t kRun = 4096;
  std::vector<double> values(kRun);
  std::vector<uint8_t> nulls(kRun);
  size_t held = 0;
  bool anyNull = false;
  int first = 0;   // the record of values[0]
  auto flush = [&] {
    if (held) Sink.Doubles(first + 1, values.data(), anyNull ? nulls.data() : nullptr, held);
    first += static_cast<int>(held);
    held = 0;
    anyNull = false;
  };
  auto put = [&](int Record, sqlite3_stmt* S) {
    // One look-up of the value, then the cheap value accessors.
    sqlite3_value* v = S ? sqlite3_column_value(S, 1) : nullptr;
    const int type = v ? sqlite3_value_type(v) : SQLITE_NULL;
    if (type == SQLITE_INTEGER || (type == SQLITE_FLOAT && !integral) || type == SQLITE_NULL) {
      values[held] = type == SQLITE_NULL ? 0.0
                     : integral          ? static_cast<double>(sqlite3_value_int64(v))
                                         : sqlite3_value_double(v);
      nulls[held] = type == SQLITE_NULL;
      anyNull = anyNull || type == SQLITE_NULL;
      if (++held == kRun) flush();
      return;
    }
    flush();
    ColumnReadAt(Record);
    Sink.Value(Record + 1, Field);
    ++first;
  };
  // The rows come in key order; the rows the key index holds are matched against it as a page
  // is (a row another connection added among them is passed over, one it removed reads as null),
  // and the rows after them extend it.
  auto rowid = [&] { return sqlite3_value_int64(sqlite3_column_value(st.S, 0)); };
  int i = 0;
  bool row = StepRow(c, st.S, what);
  while (i < FRowCount) {
    if (i < FKey.Count()) {
      const int64_t want = FKey.Id(i);
      if (row && rowid() < want) {
        row = StepRow(c, st.S, what);
        continue;
      }
      const bool here = row && rowid() == want;
      put(i++, here ? st.S : nullptr);
      if (here) row = StepRow(c, st.S, what);
      continue;
    }
    if (!row) {
      FRowCount = i;   // the table ends before the rows counted
      break;
    }
    FKey.AppendRowId(rowid());
    put(i++, st.S);
    row = StepRow(c, st.S, what);
  }
  flush();
  ColumnReadDone();
  return true;
}

int TSQLiteTable::PlaceKey(const String& Key) {
  // Counted first: the row is in the table now, so reading on meets it.
  const bool whole = FKey.Count() >= FRowCount;
  ++FRowCount;
  const int at = FKey.PositionFor(CheckConnection()->Handle(), FTableName, Key);
  if (whole || at < FKey.Count()) {
    FKey.Insert(at, Key);
    return at;
  }
  if (FKey.ByRowId()) {
    const int64_t id = TSQLiteRowKey::RowIdOf(Key);
    while (FKey.Count() < FRowCount && (FKey.Count() == 0 || FKey.Id(FKey.Count() - 1) < id))
      if (ReadOn(std::min(FRowCount - FKey.Count(), 4096), false) == 0) break;
  } else {
    ExtendKeys(at + 1);
  }
  int found = FKey.IndexOfKey(Key, at);
  if (found < 0) {
    ExtendKeys(FRowCount);
    found = FKey.IndexOfKey(Key, at);
  }
  return std::max(0, found);
}

void TSQLiteTable::InternalOpen() {
  InternalInitFieldDefs();
  FTypes.clear();
  for (int i = 0; i < FieldDefs()->Count(); ++i) FTypes.push_back(FieldDefs()->Items(i)->DataType());
  try {
    FKey.Describe(CheckConnection()->Handle(), FTableName, FColumns, FPkOrdinals);
    LoadKeys();
    ResetColumns(true);
    PageQueryFor(~uint64_t(0));   // proves the table can be read before the dataset opens
  } catch (...) {
    InternalClose();
    throw;
  }
  FPage.clear();
  FPageCount = 0;
  FPageStart = 0;
}

const TSQLiteTable::PageQuery& TSQLiteTable::PageQueryFor(uint64_t Mask) const {
  for (const PageQuery& q : FPageQueries)
    if (q.Mask == Mask) return q;
  TSQLiteConnection* c = CheckConnection();
  PageQuery q{Mask, nullptr, nullptr, nullptr, nullptr, {}};
  String cols;
  for (size_t i = 0; i < FTypes.size(); ++i)
    if (i >= 64 || ((Mask >> i) & 1)) {
      cols += ", " + QuoteIdent(FColumns[i]);
      q.Columns.push_back(static_cast<int>(i));
    }
  const String select = "SELECT " + FKey.List() + cols + " FROM " + QuoteIdent(FTableName);
  const String from = select + " WHERE ";
  const String order = " ORDER BY " + FKey.List();
  const String range = from + FKey.Range(1) + order;
  const String point = from + FKey.Match(1);
  const String head = select + order + " LIMIT ?1";
  const String after = from + FKey.After(1) + order + " LIMIT ?" + std::to_string(1 + FKey.Width());
  auto prepare = [&](const String& Sql, sqlite3_stmt*& Out) {
    if (sqlite3_prepare_v3(c->Handle(), Sql.c_str(), static_cast<int>(Sql.size()), SQLITE_PREPARE_PERSISTENT, &Out,
                           nullptr) != SQLITE_OK) {
      for (sqlite3_stmt* s : {q.Stmt, q.Point, q.Head, q.After}) sqlite3_finalize(s);
      c->RaiseError("Cannot read table '" + FTableName + "'");
    }
  };
  prepare(range, q.Stmt);
  prepare(point, q.Point);
  prepare(head, q.Head);
  prepare(after, q.After);
  FPageQueries.push_back(std::move(q));
  return FPageQueries.back();
}

sqlite3_stmt* TSQLiteTable::Cached(const String& Sql) {
  for (auto& e : FCache)
    if (e.first == Sql) {
      sqlite3_clear_bindings(e.second);
      return e.second;
    }
  TSQLiteConnection* c = CheckConnection();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(c->Handle(), Sql.c_str(), static_cast<int>(Sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
      SQLITE_OK)
    c->RaiseError("Cannot prepare a statement");
  if (FCache.size() >= 16) {
    sqlite3_stmt* gone = FCache.front().second;
    FUpdates.erase(std::remove_if(FUpdates.begin(), FUpdates.end(), [gone](const auto& e) { return e.Stmt == gone; }),
                   FUpdates.end());
    sqlite3_finalize(gone);
    FCache.erase(FCache.begin());
  }
  FCache.emplace_back(Sql, st);
  return st;
}

void TSQLiteTable::FinalizeCache() {
  for (sqlite3_stmt*& s : FSavepoints) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  for (auto& e : FCache) sqlite3_finalize(e.second);
  FCache.clear();
  FUpdates.clear();
}

void TSQLiteTable::InternalClose() {
  FinalizeCache();
  for (PageQuery& q : FPageQueries)
    for (sqlite3_stmt* s : {q.Stmt, q.Point, q.Head, q.After}) sqlite3_finalize(s);
  FPageQueries.clear();
  for (sqlite3_stmt** s : {&FKeysHead, &FKeysAfter}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  FKey.ReleaseMemory();
  FRowCount = 0;
  TSQLiteDataSet::InternalClose();
}

void TSQLiteTable::InternalRefresh() {
  LoadKeys();
  InvalidatePage();
}

int TSQLiteTable::FetchPage(int Start) const {
  int n = std::min(PageSize(), FRowCount - Start);
  if (n <= 0) return 0;
  TSQLiteConnection* c = CheckConnection();
  const size_t width = FTypes.size();
  if (Start + n > FKey.Count()) {
    // Past the keys held: keyset paging reads on from the last key, with the values when the
    // page starts right there (a walk), else the keys up to the page first.
    if (Start > FKey.Count()) ExtendKeys(Start);
    if (Start == FKey.Count()) {
      FPage.resize(static_cast<size_t>(n) * width);
      return ReadOn(n, true);
    }
    ExtendKeys(Start + n);
    n = std::min(n, FKey.Count() - Start);
    if (n <= 0) return 0;
  }
  FPage.resize(static_cast<size_t>(n) * width);
  const PageQuery& q = PageQueryFor(FFetchMask);
  const size_t fetched = q.Columns.size();
  const int kw = FKey.Width();
  const String what = "Cannot read table '" + FTableName + "'";
  auto readValues = [&](sqlite3_stmt* S, int Row) {
    Variant* row = FPage.data() + static_cast<size_t>(Row) * width;
    for (size_t j = 0; j < fetched; ++j) {
      const int col = q.Columns[j];
      ReadInto(row[col], S, static_cast<int>(j) + kw, FTypes[static_cast<size_t>(col)]);
    }
  };
  // One statement reads the rows between the page's first and last keys; rows another
  // connection added in between are passed over.
  std::vector<char> found(static_cast<size_t>(n), 0);
  sqlite3_stmt* s = q.Stmt;
  sqlite3_reset(s);
  if (FKey.Bind(s, 1, FKey.KeyAt(Start)) != SQLITE_OK || FKey.Bind(s, 1 + kw, FKey.KeyAt(Start + n - 1)) != SQLITE_OK)
    c->RaiseError(what);
  int k = 0, read = 0;
  if (FKey.ByRowId()) {
    while (k < n && StepRow(c, s, what)) {
      const int64_t rowid = sqlite3_column_int64(s, 0);
      while (k < n && FKey.Id(Start + k) < rowid) ++k;
      if (k < n && FKey.Id(Start + k) == rowid) {
        readValues(s, k);
        found[static_cast<size_t>(k++)] = 1;
        ++read;
      }
    }
  } else {
    while (k < n && StepRow(c, s, what)) {
      const String key = FKey.Read(s, 0);
      for (int j = k; j < n; ++j)
        if (FKey.KeyAt(Start + j) == key) {
          readValues(s, j);
          found[static_cast<size_t>(j)] = 1;
          k = j + 1;
          ++read;
          break;
        }
    }
  }
  sqlite3_reset(s);
  // A row not met in key order is looked up by its key; one another connection deleted meanwhile
  // reads as nulls (the key index stays the truth until a refresh).
  for (int j = 0; j < n; ++j) {
    if (found[static_cast<size_t>(j)]) continue;
    sqlite3_stmt* p = q.Point;
    sqlite3_reset(p);
    if (FKey.Bind(p, 1, FKey.KeyAt(Start + j)) != SQLITE_OK) c->RaiseError(what);
    if (StepRow(c, p, what)) {
      readValues(p, j);
      ++read;
    } else {
      for (size_t col = 0; col < width; ++col) FPage[static_cast<size_t>(j) * width + col] = Variant();
    }
    sqlite3_reset(p);
  }
  CountFetched(read);
  return n;
}

void TSQLiteTable::ReadRow(const String& Key, std::vector<Variant>& Values) const {
  TSQLiteConnection* c = CheckConnection();
  String cols;
  for (size_t i = 0; i < FColumns.size(); ++i) cols += (i ? ", " : "") + QuoteIdent(FColumns[i]);
  Statement st(c, c->Handle(), "SELECT " + cols + " FROM " + QuoteIdent(FTableName) + " WHERE " + FKey.Match(1));
  if (FKey.Bind(st.S, 1, Key) != SQLITE_OK) c->RaiseError("Cannot read back the posted row");
  if (!StepRow(c, st.S, "Cannot read back the posted row"))
    DatabaseError("Cannot read back the posted row of '" + FTableName + "'", this);
  for (size_t i = 0; i < FTypes.size(); ++i) Values[i] = ReadValue(st.S, static_cast<int>(i), FTypes[i]);
  CountFetched(1);
}

String TSQLiteTable::StepOneRow(sqlite3_stmt* Stmt, const char* What, bool Returning) {
  TSQLiteConnection* c = CheckConnection();
  const String what = String(What) + " '" + FTableName + "'";
  String key;
  int rows = 0;
  try {
    while (StepRow(c, Stmt, what)) {
      if (rows++ == 0) key = FKey.Read(Stmt, 0);
    }
  } catch (...) {
    sqlite3_reset(Stmt);
    throw;
  }
  sqlite3_reset(Stmt);
  if (!Returning) rows = sqlite3_changes(c->Handle());
  if (rows != 1) DatabaseError(what + ": " + SRecordChangedByAnotherUser, this);
  return key;
}

TSQLiteTable::TWriteScope TSQLiteTable::Begin(bool Several) {
  TSQLiteConnection* c = CheckConnection();
  // Inside the application's transaction a savepoint lets a refused post undo its own changes;
  // one that can touch one row at most needs none (it fails whole or changes nothing).
  const TWriteScope scope = !c->InTransaction() ? wsOwnTransaction : Several ? wsSavepoint : wsInside;
  const int rc = scope == wsOwnTransaction ? sqlite3_exec(c->Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)
                 : scope == wsSavepoint    ? RunSavepointStatement(0)
                                           : SQLITE_OK;
  if (rc != SQLITE_OK) c->RaiseError("Cannot write to '" + FTableName + "'");
  return scope;
}

int TSQLiteTable::RunSavepointStatement(int Which) {
  static const char* const kSql[3] = {"SAVEPOINT qor_post", "RELEASE qor_post", "ROLLBACK TO qor_post"};
  sqlite3_stmt*& st = FSavepoints[Which];
  sqlite3* db = CheckConnection()->Handle();
  if (!st) {
    const int rc = sqlite3_prepare_v3(db, kSql[Which], -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void TSQLiteTable::End(TWriteScope Scope, bool Failed) {
  TSQLiteConnection* c = CheckConnection();
  sqlite3* db = c->Handle();
  if (Scope == wsInside) return;
  if (Scope == wsSavepoint) {
    // A failure that ended the whole transaction leaves no savepoint; nothing is left to undo.
    if (Failed && sqlite3_get_autocommit(db) == 0) RunSavepointStatement(2);
    if (sqlite3_get_autocommit(db) == 0) RunSavepointStatement(1);
    return;
  }
  if (Failed) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    EDatabaseError e("");
    try {
      c->RaiseError("Cannot commit to '" + FTableName + "'");
    } catch (const EDatabaseError& raised) {
      e = raised;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw e;
  }
}

template <typename F> void TSQLiteTable::InTransaction(F&& Body, bool Several) {
  const TWriteScope scope = Begin(Several);
  try {
    Body();
  } catch (...) {
    End(scope, true);
    throw;
  }
  End(scope, false);
}

int TSQLiteTable::InternalPost(bool Inserting, int Index, std::vector<Variant>& Values) {
  TSQLiteConnection* c = CheckConnection();
  sqlite3* db = c->Handle();
  if (Inserting) {
    const String table = QuoteIdent(FTableName);
    String cols, params;
    std::vector<size_t> used;
    for (size_t i = 0; i < FTypes.size(); ++i) {
      if (Values[i].IsNull()) continue;
      cols += (used.empty() ? "" : ", ") + QuoteIdent(FColumns[i]);
      params += (used.empty() ? "?" : ", ?") + std::to_string(used.size() + 1);
      used.push_back(i);
    }
    const String sql = (used.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                     : "INSERT INTO " + table + " (" + cols + ") VALUES (" + params + ")") +
                       (FKey.ByRowId() ? String() : " RETURNING " + FKey.List());
    String key;
    std::vector<Variant> stored(FTypes.size());
    InTransaction([&] {
      Statement st(c, db, sql);
      for (size_t k = 0; k < used.size(); ++k) BindValue(st.S, static_cast<int>(k) + 1, FTypes[used[k]], Values[used[k]]);
      key = StepOneRow(st.S, "Cannot insert into", !FKey.ByRowId());
      if (FKey.ByRowId()) key = TSQLiteRowKey::FromRowId(sqlite3_last_insert_rowid(db));
      ReadRow(key, stored);
    });
    Values = std::move(stored);
    const int at = PlaceKey(key);
    InvalidatePage();
    (void)Index;
    return at;
  }
  const Variant* old = FullRow(Index);
  std::vector<size_t>& changed = FChanged;
  changed.clear();
  uint64_t mask = 0;
  for (size_t i = 0; i < FTypes.size(); ++i) {
    if (old[i] == Values[i] && old[i].VarType() == Values[i].VarType()) continue;
    changed.push_back(i);
    if (i < 64) mask |= uint64_t(1) << i;
  }
  if (changed.empty()) return Index;
  const String key = FKey.KeyAt(Index);
  // Only a post that writes a primary-key column can move the row (an INTEGER PRIMARY KEY is
  // the rowid); it reads the new key back.
  const bool keyMayChange = std::any_of(changed.begin(), changed.end(), [&](size_t i) { return FPkOrdinals[i] > 0; });
  // The statement for a set of changed columns is built once (tables up to 64 columns).
  const bool byMask = FTypes.size() <= 64;
  sqlite3_stmt* cached = nullptr;
  if (byMask)
    for (const auto& e : FUpdates)
      if (e.Mask == mask && e.Mode == FUpdateMode) cached = e.Stmt;
  // The values read that must still be there: the key's parameters follow the new values, the
  // compared values follow the key.
  const int keyParam = static_cast<int>(changed.size()) + 1;
  std::vector<size_t> bound, verify;
  const String compare =
      CompareClause(UpdateCompareColumns(FUpdateMode, changed, FTypes.size()), keyParam + FKey.Width(), bound, verify);
  String sql;
  if (!cached) {
    String sets;
    for (size_t k = 0; k < changed.size(); ++k)
      sets += (k ? ", " : "") + QuoteIdent(FColumns[changed[k]]) + " = ?" + std::to_string(k + 1);
    sql = "UPDATE " + QuoteIdent(FTableName) + " SET " + sets + " WHERE " + FKey.Match(keyParam) + compare +
          (keyMayChange ? " RETURNING " + FKey.List() : String());
  }
  String newKey;
  InTransaction([&] {
    VerifyUnchanged(key, old, verify, "Cannot update");
    sqlite3_stmt* st = cached;
    if (!st) {
      st = Cached(sql);
      if (byMask) FUpdates.push_back({mask, FUpdateMode, st});
    }
    for (size_t k = 0; k < changed.size(); ++k) BindValue(st, static_cast<int>(k) + 1, FTypes[changed[k]], Values[changed[k]]);
    if (FKey.Bind(st, keyParam, key) != SQLITE_OK) c->RaiseError("Cannot bind a value");
    for (size_t k = 0; k < bound.size(); ++k)
      BindValue(st, keyParam + FKey.Width() + static_cast<int>(k), FTypes[bound[k]], old[bound[k]]);
    newKey = StepOneRow(st, "Cannot update", keyMayChange);
    if (!keyMayChange) newKey = key;
  }, !FKey.Unique());
  if (newKey != key) {
    // The post changed the row's key: the record moves to its place in key order.
    FKey.Erase(Index);
    --FRowCount;
    const int at = PlaceKey(newKey);
    InvalidatePage();
    return at;
  }
  // The cached page gets the posted values, so walking on needs no fetch.
  if (Index >= FPageStart && Index < FPageStart + FPageCount) {
    Variant* row = FPage.data() + static_cast<size_t>(Index - FPageStart) * FTypes.size();
    for (size_t i : changed)
      if (!FLazy || (FColState[i] & 1)) row[i] = Values[i];
  }
  return Index;
}

namespace {

/// Whether a value a field read binds back as exactly what is stored, so that IS compares it in
/// SQL: integers, reals and texts do; a date read from its text, a decimal, a Boolean read from
/// any number or a blob read from a number may be written back in another form.
bool ReadsBackExactly(TFieldType T) {
  switch (T) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint:
  case ftFloat:
  case ftCurrency: return true;
  default: return IsTextType(T);
  }
}

} // namespace

String TSQLiteTable::CompareClause(const std::vector<size_t>& Columns, int FirstParam, std::vector<size_t>& Bound,
                                   std::vector<size_t>& Verify) const {
  String out;
  for (size_t i : Columns) {
    if (!ReadsBackExactly(FTypes[i])) {
      Verify.push_back(i);
      continue;
    }
    out += " AND " + QuoteIdent(FColumns[i]) + " IS ?" + std::to_string(FirstParam + static_cast<int>(Bound.size()));
    Bound.push_back(i);
  }
  return out;
}

void TSQLiteTable::VerifyUnchanged(const String& Key, const Variant* Old, const std::vector<size_t>& Verify,
                                   const char* What) {
  if (Verify.empty()) return;
  // Inside the write transaction nobody else can change the row between this read and the write.
  TSQLiteConnection* c = CheckConnection();
  uint64_t mask = 0;
  for (size_t i : Verify)
    if (i < 64) mask |= uint64_t(1) << i;
  const PageQuery& q = PageQueryFor(mask);
  const String what = String(What) + " '" + FTableName + "'";
  sqlite3_stmt* p = q.Point;
  sqlite3_reset(p);
  if (FKey.Bind(p, 1, Key) != SQLITE_OK) c->RaiseError(what);
  bool same = StepRow(c, p, what);
  for (size_t j = 0; same && j < q.Columns.size(); ++j) {
    const auto col = static_cast<size_t>(q.Columns[j]);
    if (std::find(Verify.begin(), Verify.end(), col) == Verify.end()) continue;
    const Variant now = ReadValue(p, static_cast<int>(j) + FKey.Width(), FTypes[col]);
    same = now == Old[col] && now.VarType() == Old[col].VarType();
  }
  sqlite3_reset(p);
  if (!same) DatabaseError(what + ": " + SRecordChangedByAnotherUser, this);
}

void TSQLiteTable::InternalDelete(int Index) {
  TSQLiteConnection* c = CheckConnection();
  const String key = FKey.KeyAt(Index);
  const Variant* old = FUpdateMode == upWhereAll ? FullRow(Index) : nullptr;
  std::vector<size_t> bound, verify;
  const String compare = CompareClause(DeleteCompareColumns(FUpdateMode, FTypes.size()), 1 + FKey.Width(), bound, verify);
  InTransaction([&] {
    VerifyUnchanged(key, old, verify, "Cannot delete from");
    Statement st(c, c->Handle(), "DELETE FROM " + QuoteIdent(FTableName) + " WHERE " + FKey.Match(1) + compare);
    if (FKey.Bind(st.S, 1, key) != SQLITE_OK) c->RaiseError("Cannot bind a value");
    for (size_t k = 0; k < bound.size(); ++k)
      BindValue(st.S, 1 + FKey.Width() + static_cast<int>(k), FTypes[bound[k]], old[bound[k]]);
    StepOneRow(st.S, "Cannot delete from", false);
  }, !FKey.Unique());
  FKey.Erase(Index);
  --FRowCount;
  InvalidatePage();
}

// ---- TSQLiteQuery --------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TSQLiteQuery, TSQLiteDataSet)
void TSQLiteQuery::DeclareProperties(TPropertyTable<TSQLiteQuery>& P) {
  P.AddCustom<TStrings*>(
      "SQL", [](const TSQLiteQuery* Q) -> TStrings* { return Q->SQL(); },
      [](TSQLiteQuery* Q, TStrings* const& V) { Q->SetSQL(V); });
}

TSQLiteQuery::TSQLiteQuery(TComponent* AOwner) : TSQLiteDataSet(AOwner), FSQL(std::make_unique<TStringList>()) {
  FSQL->SetOnChange([this](TObject*) {
    if (Active()) Close();
    FParams.ParseSQL(FSQL->Text());
    FieldDefs()->Clear();
  });
}

TSQLiteQuery::~TSQLiteQuery() {
  CloseForDestroy();
  FSQL->SetOnChange(nullptr);
  Finalize();
}

void TSQLiteQuery::SetSQL(TStrings* Value) {
  if (Value == FSQL.get()) return;
  if (Value)
    FSQL->Assign(Value);
  else
    FSQL->Clear();
}

void TSQLiteQuery::Finalize() const {
  sqlite3_finalize(FStmt);
  FStmt = nullptr;
  FStmtRow = 0;
  FStmtDone = false;
}

void TSQLiteQuery::Prepare() {
  Finalize();
  TSQLiteConnection* c = CheckConnection();
  const String sql = Trim(FSQL->Text());
  if (sql.empty()) DatabaseError("The query has no SQL", this);
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(c->Handle(), sql.c_str(), static_cast<int>(sql.size()), &FStmt, &tail) != SQLITE_OK)
    c->RaiseError("Invalid query");
  if (tail && !Trim(tail).empty() && Trim(tail) != ";") {
    Finalize();
    DatabaseError("The query holds more than one statement", this);
  }
  if (!FStmt) DatabaseError("The query has no SQL", this);
  const int n = sqlite3_bind_parameter_count(FStmt);
  for (int i = 1; i <= n; ++i) {
    const char* name = sqlite3_bind_parameter_name(FStmt, i);
    if (!name || name[0] != ':') {
      Finalize();
      DatabaseError("Query parameters must be named (:name)", this);
    }
    TParam* p = FParams.FindParam(name + 1);
    if (!p) {
      Finalize();
      DatabaseError("Parameter '" + String(name + 1) + "' not found in the query", this);
    }
    BindVariant(c, FStmt, i, p->Value());
  }
}

void TSQLiteQuery::InternalInitFieldDefs() {
  Prepare();
  TFieldDefs defs(this);
  const int cols = sqlite3_column_count(FStmt);
  if (cols == 0) {
    Finalize();
    DatabaseError("The query returns no columns (use ExecSQL)", this);
  }
  // Expression columns take the type of their first value.
  const int rc = sqlite3_step(FStmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    const String msg = sqlite3_errmsg(CheckConnection()->Handle());
    Finalize();
    DatabaseError("Query failed: " + msg, this);
  }
  for (int i = 0; i < cols; ++i) {
    const char* decl = sqlite3_column_decltype(FStmt, i);
    String name = sqlite3_column_name(FStmt, i);
    for (int k = 2; defs.Find(name); ++k) name = String(sqlite3_column_name(FStmt, i)) + "_" + std::to_string(k);
    int size = 0, precision = 0;
    TFieldType t;
    if (decl) {
      t = MapDeclaredType(decl, size, precision);
    } else {
      const int vt = rc == SQLITE_ROW ? sqlite3_column_type(FStmt, i) : SQLITE_NULL;
      t = vt == SQLITE_INTEGER ? ftLargeint : vt == SQLITE_FLOAT ? ftFloat : vt == SQLITE_BLOB ? ftBlob : ftString;
    }
    defs.Add(name, t, size, false)->SetPrecision(precision);
  }
  FieldDefs()->Assign(&defs);
  sqlite3_reset(FStmt);
  FStmtRow = 0;
  FStmtDone = false;
}

void TSQLiteQuery::InternalOpen() {
  InternalInitFieldDefs();
  FTypes.clear();
  for (int i = 0; i < FieldDefs()->Count(); ++i) FTypes.push_back(FieldDefs()->Items(i)->DataType());
  // Count the rows by stepping without reading values.
  int rc;
  int64_t n = 0;
  while ((rc = sqlite3_step(FStmt)) == SQLITE_ROW) ++n;
  if (rc != SQLITE_DONE) {
    const String msg = sqlite3_errmsg(CheckConnection()->Handle());
    Finalize();
    DatabaseError("Query failed: " + msg, this);
  }
  if (n > INT32_MAX) {
    Finalize();
    DatabaseError("The query returns too many rows", this);
  }
  FRowCount = static_cast<int>(n);
  ResetColumns(false);
  sqlite3_reset(FStmt);
  FStmtRow = 0;
  FStmtDone = false;
  FPageCount = 0;
  FPageStart = 0;
}

void TSQLiteQuery::InternalClose() {
  Finalize();
  FRowCount = 0;
  TSQLiteDataSet::InternalClose();
}

int TSQLiteQuery::FetchPage(int Start) const {
  const int n = std::min(PageSize(), FRowCount - Start);
  if (n <= 0) return 0;
  // Continue from where the statement stands; go back to the start only when moving backwards.
  if (Start < FStmtRow || FStmtDone) {
    sqlite3_reset(FStmt);
    FStmtRow = 0;
    FStmtDone = false;
  }
  TSQLiteConnection* c = CheckConnection();
  const String what = "Query failed";
  auto step = [&] {
    try {
      return StepRow(c, FStmt, what);
    } catch (...) {
      FStmtRow = 0;
      FStmtDone = false;
      throw;
    }
  };
  while (FStmtRow < Start) {
    if (!step()) {
      FStmtDone = true;
      return 0;
    }
    ++FStmtRow;
  }
  const size_t width = FTypes.size();
  FPage.resize(static_cast<size_t>(n) * width);
  int k = 0;
  while (k < n && step()) {
    Variant* row = FPage.data() + static_cast<size_t>(k) * width;
    for (size_t c = 0; c < width; ++c) ReadInto(row[c], FStmt, static_cast<int>(c), FTypes[c]);
    ++k;
    ++FStmtRow;
  }
  if (k < n) FStmtDone = true;
  CountFetched(k);
  return k;
}

int TSQLiteQuery::InternalPost(bool, int, std::vector<Variant>&) { DatabaseError("A query is read-only", this); }
void TSQLiteQuery::InternalDelete(int) { DatabaseError("A query is read-only", this); }

int TSQLiteQuery::ExecSQL() {
  if (Active()) Close();
  Prepare();
  int rc;
  while ((rc = sqlite3_step(FStmt)) == SQLITE_ROW) {
  }
  const String msg = rc == SQLITE_DONE ? String() : String(sqlite3_errmsg(CheckConnection()->Handle()));
  Finalize();
  if (rc != SQLITE_DONE) DatabaseError("Statement failed: " + msg, this);
  return sqlite3_changes(CheckConnection()->Handle());
}

} // namespace vcl
