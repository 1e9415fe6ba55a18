// PostgreSQL storage over libpq: connection, table and query datasets.
#include "platform/postgres/Postgres.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vcl {

namespace {

// PostgreSQL's built-in type OIDs (pg_type.h).
enum : Oid {
  BOOLOID = 16, BYTEAOID = 17, INT8OID = 20, INT2OID = 21, INT4OID = 23, TEXTOID = 25, FLOAT4OID = 700,
  FLOAT8OID = 701, MONEYOID = 790, BPCHAROID = 1042, VARCHAROID = 1043, DATEOID = 1082, TIMEOID = 1083,
  TIMESTAMPOID = 1114, TIMESTAMPTZOID = 1184, NUMERICOID = 1700
};

using TResult = std::unique_ptr<pg_result, void (*)(pg_result*)>;

TResult Own(PGresult* R) { return TResult(R, [](pg_result* P) { PQclear(P); }); }

String Trimmed(const char* Message) {
  String s = Message ? Message : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

/// Exact decimal text ("-12.3456", "1e3" is not) into a Currency; false when it does not fit.
bool ParseDecimal(std::string_view S, Currency& Out) {
  size_t i = 0;
  bool neg = false;
  if (i < S.size() && (S[i] == '-' || S[i] == '+')) neg = S[i++] == '-';
  uint64_t units = 0;   // ten-thousandths, checked against overflow at each step
  int decimals = -1, digits = 0;
  constexpr uint64_t Limit = uint64_t(INT64_MAX);
  for (; i < S.size(); ++i) {
    const char c = S[i];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return false;
    if (decimals >= 0) {
      if (decimals == 4) continue;   // beyond four decimals: truncated toward the stored scale
      ++decimals;
    }
    if (units > (Limit - static_cast<uint64_t>(c - '0')) / 10) return false;
    units = units * 10 + static_cast<uint64_t>(c - '0');
    ++digits;
  }
  if (digits == 0) return false;
  for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
    if (units > Limit / 10) return false;
    units *= 10;
  }
  Out = Currency::FromRaw(neg ? -static_cast<int64_t>(units) : static_cast<int64_t>(units));
  return true;
}

String CurrencyText(Currency C) {
  const int64_t raw = C.Raw();
  const uint64_t a = raw < 0 ? uint64_t(0) - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%llu.%04llu", raw < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000),
                static_cast<unsigned long long>(a % 10000));
  return buf;
}

String HexDecode(std::string_view S) {
  // bytea output in hex format: "\x" then two digits a byte.
  auto nib = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  String out;
  if (S.size() >= 2 && S[0] == '\\' && S[1] == 'x') {
    out.reserve((S.size() - 2) / 2);
    for (size_t i = 2; i + 1 < S.size(); i += 2) out += static_cast<char>(nib(S[i]) * 16 + nib(S[i + 1]));
    return out;
  }
  return String(S);
}

TFieldType FieldTypeOf(Oid T) {
  switch (T) {
  case INT2OID: return ftSmallint;
  case INT4OID: return ftInteger;
  case INT8OID: return ftLargeint;
  case FLOAT4OID:
  case FLOAT8OID: return ftFloat;
  case NUMERICOID: return ftBCD;
  case MONEYOID: return ftCurrency;
  case BOOLOID: return ftBoolean;
  case DATEOID: return ftDate;
  case TIMEOID: return ftTime;
  case TIMESTAMPOID:
  case TIMESTAMPTZOID: return ftDateTime;
  case VARCHAROID:
  case BPCHAROID: return ftString;
  case BYTEAOID: return ftBlob;
  default: return ftMemo;
  }
}

/// A column in a select list, read back as text the conversions understand.
String SelectExpr(const String& Quoted, Oid T) {
  if (T == MONEYOID) return Quoted + "::numeric";
  return Quoted;
}

/// A parameter placeholder written to a column of type T.
String ParamExpr(int N, Oid T) {
  String p = "$" + std::to_string(N);
  if (T == MONEYOID) return p + "::numeric::money";
  return p;
}

} // namespace

// ---- TPGConnection ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TPGConnection, TCustomSQLConnection)
void TPGConnection::DeclareProperties(TPropertyTable<TPGConnection>& P) {
  P.Add("Host", &TPGConnection::Host, &TPGConnection::SetHost);
  P.Add("Port", &TPGConnection::Port, &TPGConnection::SetPort).Default(0);
  P.Add("DatabaseName", &TPGConnection::DatabaseName, &TPGConnection::SetDatabaseName);
  P.Add("UserName", &TPGConnection::UserName, &TPGConnection::SetUserName);
  P.Add("Service", &TPGConnection::Service, &TPGConnection::SetService);
  P.Add("SSLMode", &TPGConnection::SSLMode, &TPGConnection::SetSSLMode);
  P.Add("Params", &TPGConnection::Params, &TPGConnection::SetParams);
  P.Add("Connected", &TPGConnection::Connected, &TPGConnection::SetConnected).Default(false);
}

TPGConnection::TPGConnection(TComponent* AOwner) : TCustomSQLConnection(AOwner) {}

TPGConnection::~TPGConnection() {
  DoClose();   // closes the datasets first, so they can let go of this connection
  const std::vector<TComponent*> sets = DataSets();
  for (TComponent* d : sets) static_cast<TPGDataSet*>(d)->SetConnection(nullptr);
}

void TPGConnection::SetParam(String& Field, const String& Value) {
  if (Field == Value) return;
  if (Connected()) DatabaseError("Cannot change the connection settings while connected", this);
  Field = Value;
}

void TPGConnection::SetPort(int V) {
  if (V == FPort) return;
  if (V < 0 || V > 65535) DatabaseError("A port is a number from 1 to 65535", this);
  if (Connected()) DatabaseError("Cannot change the connection settings while connected", this);
  FPort = V;
}

void TPGConnection::SetParams(const String& ConnInfo) {
  if (ConnInfo == FParams) return;
  if (Connected()) DatabaseError("Cannot change the connection settings while connected", this);
  if (!ConnInfo.empty()) {
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(ConnInfo.c_str(), &err);
    if (!opts) {
      const String why = Trimmed(err);
      PQfreemem(err);
      DatabaseError("The connection string does not parse: " + why, this);
    }
    bool password = false;
    for (PQconninfoOption* o = opts; o->keyword; ++o)
      if (o->val && std::strcmp(o->keyword, "password") == 0) password = true;
    PQconninfoFree(opts);
    if (password)
      DatabaseError("A password does not belong in a connection string, where others can read it; keep it in "
                    "the password file (~/.pgpass or PGPASSFILE) or a service file",
                    this);
  }
  FParams = ConnInfo;
}

String TPGConnection::ConnectionString() const {
  // Values quoted as libpq reads them: 'text' with \ and ' escaped.
  auto quote = [](const String& V) {
    String q = "'";
    for (char c : V) {
      if (c == '\\' || c == '\'') q += '\\';
      q += c;
    }
    return q + "'";
  };
  String s = FParams;
  auto add = [&](const char* Key, const String& V) {
    if (!V.empty()) s += (s.empty() ? "" : " ") + String(Key) + "=" + quote(V);
  };
  add("host", FHost);
  if (FPort > 0) add("port", std::to_string(FPort));
  add("dbname", FDatabaseName);
  add("user", FUserName);
  add("service", FService);
  add("sslmode", FSSLMode);
  add("application_name", "qorlib");
  return s;
}

void TPGConnection::DoOpen() {
  const String info = ConnectionString();
  PGconn* c = PQconnectdb(info.c_str());
  if (!c || PQstatus(c) != CONNECTION_OK) {
    const String why = c ? Trimmed(PQerrorMessage(c)) : String("out of memory");
    if (c) PQfinish(c);
    DatabaseError("Cannot connect to PostgreSQL: " + why, this);
  }
  FConn = c;
  FInTransaction = false;
  // Values read the same whatever the server's settings.
  PGresult* r = PQexec(c, "SET TIME ZONE 'UTC'; SET DateStyle = 'ISO'; SET extra_float_digits = 3; "
                          "SET bytea_output = 'hex'; SET client_encoding = 'UTF8'");
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  PQclear(r);
  if (!ok) {
    const String why = Trimmed(PQerrorMessage(c));
    DoClose();
    DatabaseError("Cannot set up the PostgreSQL session: " + why, this);
  }
}

void TPGConnection::DoClose() {
  const std::vector<TComponent*> sets = DataSets();
  for (TComponent* d : sets) static_cast<TPGDataSet*>(d)->Close();
  if (FConn) PQfinish(FConn);
  FConn = nullptr;
  FInTransaction = false;
}

pg_conn* TPGConnection::CheckHandle() {
  if (!FConn) DoOpen();
  if (PQstatus(FConn) != CONNECTION_OK) {
    // The server went away (restart, terminated backend): one reconnection attempt, outside a
    // transaction only, since an open transaction's work is lost with the connection.
    if (FInTransaction) RaiseError("The connection to the server was lost during a transaction");
    PQreset(FConn);
    if (PQstatus(FConn) != CONNECTION_OK) RaiseError("The connection to the server was lost");
  }
  return FConn;
}

void TPGConnection::RaiseError(const String& What, const pg_result* Result) const {
  String why = Result ? Trimmed(PQresultErrorMessage(Result)) : String();
  if (why.empty() && FConn) why = Trimmed(PQerrorMessage(FConn));
  DatabaseError(why.empty() ? What : What + ": " + why, this);
}

String TPGConnection::QuoteIdent(std::string_view Name) {
  String q = "\"";
  for (char c : Name) {
    if (c == '"') q += '"';
    if (c == '\0') continue;   // a NUL cannot be part of an identifier
    q += c;
  }
  return q + "\"";
}

void TPGConnection::StartTransaction() {
  if (FInTransaction) DatabaseError("A transaction is already active", this);
  ExecSQL("BEGIN");
  FInTransaction = true;
}

void TPGConnection::Commit() {
  if (!FInTransaction) DatabaseError("No transaction is active", this);
  FInTransaction = false;
  ExecSQL("COMMIT");
}

void TPGConnection::Rollback() {
  if (!FInTransaction) DatabaseError("No transaction is active", this);
  FInTransaction = false;
  ExecSQL("ROLLBACK");
}

int TPGConnection::ExecSQL(const String& SQL, const std::vector<Variant>& Params) {
  PGconn* c = CheckHandle();
  std::vector<String> texts;
  std::vector<const char*> values;
  for (const Variant& v : Params) texts.push_back(v.IsNull() ? String() : v.AsString());
  for (size_t i = 0; i < Params.size(); ++i) values.push_back(Params[i].IsNull() ? nullptr : texts[i].c_str());
  TResult r = Own(PQexecParams(c, SQL.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0));
  const ExecStatusType st = PQresultStatus(r.get());
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) RaiseError("Statement failed", r.get());
  const char* n = PQcmdTuples(r.get());
  return n && *n ? std::atoi(n) : 0;
}

// ---- TPGDataSet -----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TPGDataSet, TDataSet)
void TPGDataSet::DeclareProperties(TPropertyTable<TPGDataSet>& P) {
  P.Add("Connection", &TPGDataSet::Connection, &TPGDataSet::SetConnection);
  P.Add("PageSize", &TPGDataSet::PageSize, &TPGDataSet::SetPageSize).Default(512);
}

TPGDataSet::TPGDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TPGDataSet::~TPGDataSet() { SwitchConnection(this, FConnection, static_cast<TPGConnection*>(nullptr)); }

void TPGDataSet::SetConnection(TPGConnection* Value) {
  if (Value == FConnection) return;
  CheckInactive();
  SwitchConnection(this, FConnection, Value);
}

void TPGDataSet::SetPageSize(int Value) { FPageSize = std::max(1, Value); }

void TPGDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TDataSet::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == FConnection) {
    if (Active()) Close();
    SetConnection(nullptr);
  }
}

TPGConnection* TPGDataSet::CheckConnection() const {
  if (!FConnection) DatabaseError("No connection given", this);
  FConnection->CheckHandle();
  return FConnection;
}

std::unique_ptr<pg_result, void (*)(pg_result*)> TPGDataSet::Exec(const String& Sql, const std::vector<Variant>& Params,
                                                                  const std::vector<TFieldType>& Types) const {
  TPGConnection* c = CheckConnection();
  std::vector<String> texts(Params.size());
  std::vector<const char*> values(Params.size());
  std::vector<int> lengths(Params.size()), formats(Params.size());
  for (size_t i = 0; i < Params.size(); ++i) {
    const TFieldType t = i < Types.size() ? Types[i] : ftUnknown;
    const bool has = ParamText(Params[i], t, texts[i]);
    formats[i] = t == ftBlob ? 1 : 0;
    lengths[i] = static_cast<int>(texts[i].size());
    values[i] = has ? texts[i].data() : nullptr;
  }
  TResult r = Own(PQexecParams(c->Handle(), Sql.c_str(), static_cast<int>(Params.size()), nullptr, values.data(),
                               lengths.data(), formats.data(), 0));
  const ExecStatusType st = PQresultStatus(r.get());
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) c->RaiseError("Statement failed", r.get());
  return r;
}

bool TPGDataSet::ParamText(const Variant& V, TFieldType T, String& Out) {
  if (V.IsNull()) return false;
  switch (T) {
  case ftBoolean: Out = V.AsBoolean() ? "t" : "f"; return true;
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint: Out = std::to_string(V.AsInt64()); return true;
  case ftFloat: {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", V.AsDouble());
    Out = buf;
    return true;
  }
  case ftCurrency:
  case ftBCD: Out = CurrencyText(V.AsCurrency()); return true;
  case ftDate: Out = DateTimeToISO(V.AsDateTime(), true, false); return true;
  case ftTime: Out = DateTimeToISO(V.AsDateTime(), false, true); return true;
  case ftDateTime: Out = DateTimeToISO(V.AsDateTime(), true, true); return true;
  default: Out = V.AsString(); return true;
  }
}

Variant TPGDataSet::ReadValue(const pg_result* R, int Row, int Col, TFieldType T) {
  if (PQgetisnull(R, Row, Col)) return Variant();
  const char* v = PQgetvalue(R, Row, Col);
  const size_t n = static_cast<size_t>(PQgetlength(R, Row, Col));
  const std::string_view text(v, n);
  switch (T) {
  case ftBoolean: return Variant(n > 0 && v[0] == 't');
  case ftSmallint:
  case ftInteger:
  case ftLargeint: {
    int64_t i = 0;
    if (TryStrToInt64(text, i)) return Variant(i);
    return Variant(String(text));
  }
  case ftFloat: {
    if (text == "NaN") return Variant(std::nan(""));
    if (text == "Infinity") return Variant(HUGE_VAL);
    if (text == "-Infinity") return Variant(-HUGE_VAL);
    return Variant(std::strtod(v, nullptr));   // the value is NUL-terminated
  }
  case ftCurrency: {
    Currency c;
    if (ParseDecimal(text, c)) return Variant(static_cast<double>(c.Raw()) / 10000.0);
    return Variant(String(text));
  }
  case ftBCD: {
    Currency c;
    if (ParseDecimal(text, c)) return Variant(c);
    return Variant(String(text));
  }
  case ftDate:
  case ftTime:
  case ftDateTime: {
    // timestamptz reads "2024-02-29 13:05:00+00": the session is in UTC, the offset goes.
    String t(text);
    const size_t plus = t.find_last_of("+-");
    if (T != ftDate && plus != String::npos && plus > 10 && t.find(':', plus) == String::npos) t.resize(plus);
    else if (T != ftDate && plus != String::npos && plus > 10 && t.size() - plus == 6 && t[plus + 3] == ':') t.resize(plus);
    TDateTime dt = 0;
    if (TryISOToDateTime(t, dt)) return Variant::FromDateTime(dt);
    return Variant(String(text));
  }
  case ftBlob: return Variant(HexDecode(text));
  default: return Variant(String(text));
  }
}

void TPGDataSet::DefineFields(const pg_result* R, const std::vector<bool>& NotNull) {
  FieldDefs()->Clear();
  FTypes.clear();
  FTypeOids.clear();
  const int n = PQnfields(R);
  for (int i = 0; i < n; ++i) {
    const Oid oid = PQftype(R, i);
    const TFieldType t = FieldTypeOf(oid);
    int size = 0;
    if (t == ftString) {
      const int mod = PQfmod(R, i);
      size = mod > 4 ? mod - 4 : 0;
    }
    const bool required = i < static_cast<int>(NotNull.size()) && NotNull[static_cast<size_t>(i)];
    FieldDefs()->Add(PQfname(R, i), t, size, required);
    FTypes.push_back(t);
    FTypeOids.push_back(oid);
  }
}

const Variant* TPGDataSet::InternalGetValues(int Index) const {
  if (FPageCount == 0 || Index < FPageStart || Index >= FPageStart + FPageCount) FetchPage(Index);
  return FPage.data() + static_cast<size_t>(Index - FPageStart) * FTypes.size();
}

void TPGDataSet::InternalClose() {
  FPage.clear();
  FPageCount = 0;
  FPageStart = 0;
}

// ---- TPGTable -------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TPGTable, TPGDataSet)
void TPGTable::DeclareProperties(TPropertyTable<TPGTable>& P) {
  P.Add("TableName", &TPGTable::TableName, &TPGTable::SetTableName);
  P.Add("UpdateMode", &TPGTable::UpdateMode, &TPGTable::SetUpdateMode).Default(upWhereChanged);
}

TPGTable::TPGTable(TComponent* AOwner) : TPGDataSet(AOwner) {}

TPGTable::~TPGTable() { CloseForDestroy(); }

void TPGTable::SetTableName(const String& Value) {
  if (Value == FTableName) return;
  CheckInactive();
  FTableName = Value;
  FieldDefs()->Clear();
}

void TPGTable::Describe() {
  if (FTableName.empty()) DatabaseError("No table name given", this);
  const String t = TPGConnection::QuoteIdent(FTableName);
  // The table's columns with NOT NULL, and the primary key's columns in key order.
  TResult cols = Exec(
      "SELECT a.attname, a.attnotnull, coalesce((SELECT k.n FROM unnest(i.indkey) WITH ORDINALITY AS k(att, n) "
      "WHERE k.att = a.attnum), 0) "
      "FROM pg_attribute a LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary "
      "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
      {Variant(t)});
  if (PQntuples(cols.get()) == 0) DatabaseError("Table " + FTableName + " does not exist", this);
  FColumnNames.clear();
  std::vector<bool> notNull;
  std::vector<std::pair<int, int>> key;   // (position in key, column)
  for (int r = 0; r < PQntuples(cols.get()); ++r) {
    FColumnNames.push_back(PQgetvalue(cols.get(), r, 0));
    notNull.push_back(PQgetvalue(cols.get(), r, 1)[0] == 't');
    const int pos = std::atoi(PQgetvalue(cols.get(), r, 2));
    if (pos > 0) key.emplace_back(pos, r);
  }
  if (key.empty())
    DatabaseError("Table " + FTableName + " has no primary key; a PostgreSQL table is read and written through it", this);
  std::sort(key.begin(), key.end());
  FKeyCols.clear();
  for (const auto& k : key) FKeyCols.push_back(k.second);
  String list;
  for (size_t i = 0; i < FColumnNames.size(); ++i) list += (i ? ", " : "") + TPGConnection::QuoteIdent(FColumnNames[i]);
  TResult shape = Exec("SELECT " + list + " FROM " + t + " LIMIT 0", {});
  DefineFields(shape.get(), notNull);
}

void TPGTable::InternalInitFieldDefs() { Describe(); }

String TPGTable::Columns() const {
  String s;
  for (size_t i = 0; i < FColumnNames.size(); ++i)
    s += (i ? ", " : "") + SelectExpr(TPGConnection::QuoteIdent(FColumnNames[i]), FTypeOids[i]);
  return s;
}

String TPGTable::KeyList() const {
  String s;
  for (size_t i = 0; i < FKeyCols.size(); ++i)
    s += (i ? ", " : "") + TPGConnection::QuoteIdent(FColumnNames[static_cast<size_t>(FKeyCols[i])]);
  return s;
}

String TPGTable::KeyParams(int First) const {
  String s;
  for (size_t i = 0; i < FKeyCols.size(); ++i) s += (i ? ", $" : "$") + std::to_string(First + static_cast<int>(i));
  return s;
}

TPGTable::TKey TPGTable::KeyOfRow(const pg_result* R, int Row, int FirstCol) const {
  TKey k;
  for (size_t i = 0; i < FKeyCols.size(); ++i) {
    const int col = FirstCol + static_cast<int>(i);
    k.append(PQgetvalue(R, Row, col), static_cast<size_t>(PQgetlength(R, Row, col)));
    k += '\0';
  }
  return k;
}

std::vector<String> TPGTable::KeyParts(const TKey& Key) {
  std::vector<String> parts;
  size_t start = 0;
  for (size_t i = 0; i < Key.size(); ++i)
    if (Key[i] == '\0') {
      parts.push_back(Key.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

void TPGTable::IndexIds() {
  if (FIdIndexed) return;
  FIdOf.reserve(FKeys.size());
  for (size_t i = 0; i < FKeys.size(); ++i) FIdOf.emplace(FKeys[i], FIds[i]);
  FIdIndexed = true;
}

int64_t TPGTable::IdFor(const TKey& Key) {
  IndexIds();
  auto it = FIdOf.find(Key);
  if (it != FIdOf.end()) return it->second;
  const int64_t id = FNextId++;
  FIdOf.emplace(Key, id);
  return id;
}

template <typename F> void TPGTable::InTransaction(F&& Body) {
  TPGConnection* c = CheckConnection();
  const bool own = !c->InTransaction();
  if (own) c->ExecSQL("BEGIN");
  try {
    Body();
  } catch (...) {
    if (own) {
      PGresult* r = PQexec(c->Handle(), "ROLLBACK");
      PQclear(r);
    }
    throw;
  }
  if (own) c->ExecSQL("COMMIT");
}

void TPGTable::LoadKeys() {
  // The keys come through a server-side cursor, a page at a time.
  const String cursor = "qor_keys";
  std::vector<TKey> keys;
  InTransaction([&] {
    Exec("DECLARE " + cursor + " NO SCROLL CURSOR FOR SELECT " + KeyList() + " FROM " +
             TPGConnection::QuoteIdent(FTableName) + " ORDER BY " + KeyList(),
         {});
    for (;;) {
      TResult r = Exec("FETCH FORWARD 50000 FROM " + cursor, {});
      const int n = PQntuples(r.get());
      for (int i = 0; i < n; ++i) keys.push_back(KeyOfRow(r.get(), i, 0));
      if (n < 50000) break;
    }
    Exec("CLOSE " + cursor, {});
  });
  if (FKeys.empty() && !FIdIndexed) {
    // A fresh open: the rows are numbered in order.
    FIds.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) FIds[i] = FNextId++;
    FKeys = std::move(keys);
  } else {
    IndexIds();   // a refresh: each key keeps its number
    FKeys = std::move(keys);
    FIds.clear();
    FIds.reserve(FKeys.size());
    for (const TKey& k : FKeys) FIds.push_back(IdFor(k));
  }
  FPositionsStale = true;
  InvalidatePage();
}

void TPGTable::InternalOpen() {
  if (FColumnNames.empty() || FTypes.size() != FColumnNames.size()) Describe();
  LoadKeys();
}

void TPGTable::InternalClose() {
  TPGDataSet::InternalClose();
  FKeys.clear();
  FIds.clear();
  FIdOf.clear();
  FIdIndexed = false;
  FNextId = 1;
  FPositionsStale = true;
}

void TPGTable::InternalRefresh() { LoadKeys(); }

int TPGTable::InternalFindKey(int64_t Key, int Hint) const {
  if (Hint >= 0 && Hint < static_cast<int>(FIds.size()) && FIds[static_cast<size_t>(Hint)] == Key) return Hint;
  if (FPositionsStale) {
    int64_t maxId = 0;
    for (int64_t id : FIds) maxId = std::max(maxId, id);
    FPositionOfId.assign(static_cast<size_t>(maxId + 1), -1);
    for (size_t i = 0; i < FIds.size(); ++i) FPositionOfId[static_cast<size_t>(FIds[i])] = static_cast<int>(i);
    FPositionsStale = false;
  }
  return Key >= 0 && Key < static_cast<int64_t>(FPositionOfId.size()) ? FPositionOfId[static_cast<size_t>(Key)] : -1;
}

void TPGTable::FetchPage(int Start) const {
  const size_t width = FTypes.size();
  const int count = std::min(PageSize(), static_cast<int>(FKeys.size()) - Start);
  FPage.assign(static_cast<size_t>(std::max(count, 0)) * width, Variant());
  FPageStart = Start;
  FPageCount = std::max(count, 0);
  if (count <= 0) return;
  // Keyset paging: the rows from the page's first key to its last, matched back by key (a row
  // another user deleted meanwhile reads as empty).
  const TKey& first = FKeys[static_cast<size_t>(Start)];
  const TKey& last = FKeys[static_cast<size_t>(Start + count - 1)];
  std::vector<Variant> params;
  for (const String& s : KeyParts(first)) params.emplace_back(s);
  for (const String& s : KeyParts(last)) params.emplace_back(s);
  const String where = "(" + KeyList() + ") >= (" + KeyParams(1) + ") AND (" + KeyList() + ") <= (" +
                       KeyParams(1 + static_cast<int>(FKeyCols.size())) + ")";
  TResult r = Exec("SELECT " + KeyList() + ", " + Columns() + " FROM " + TPGConnection::QuoteIdent(FTableName) +
                       " WHERE " + where + " ORDER BY " + KeyList(),
                   params);
  const int rows = PQntuples(r.get());
  const int keyWidth = static_cast<int>(FKeyCols.size());
  // The rows come in key order, as the index holds them: each row is the next key of the index,
  // unless another user inserted or deleted rows meanwhile (then the key is looked up).
  std::unordered_map<TKey, int> slots;
  int next = 0;
  for (int row = 0; row < rows; ++row) {
    const TKey k = KeyOfRow(r.get(), row, 0);
    int slot = -1;
    if (next < count && FKeys[static_cast<size_t>(Start + next)] == k) {
      slot = next;
    } else {
      if (slots.empty())
        for (int i = 0; i < count; ++i) slots.emplace(FKeys[static_cast<size_t>(Start + i)], i);
      auto it = slots.find(k);
      if (it == slots.end()) continue;   // a row another user inserted meanwhile
      slot = it->second;
    }
    next = slot + 1;
    Variant* out = FPage.data() + static_cast<size_t>(slot) * width;
    for (size_t c = 0; c < width; ++c) out[c] = ReadValue(r.get(), row, keyWidth + static_cast<int>(c), FTypes[c]);
  }
  FFetchedRows += rows;
}

int TPGTable::PositionFor(const TKey& Key) const {
  // The server knows the key order: the number of keys below this one.
  std::vector<Variant> params;
  for (const String& s : KeyParts(Key)) params.emplace_back(s);
  TResult r = Exec("SELECT count(*) FROM " + TPGConnection::QuoteIdent(FTableName) + " WHERE (" + KeyList() + ") < (" +
                       KeyParams(1) + ")",
                   params);
  const int n = std::atoi(PQgetvalue(r.get(), 0, 0));
  return std::clamp(n, 0, static_cast<int>(FKeys.size()));
}

int TPGTable::InternalPost(bool Inserting, int Index, std::vector<Variant>& Values) {
  const String table = TPGConnection::QuoteIdent(FTableName);
  const int keyWidth = static_cast<int>(FKeyCols.size());
  if (Inserting) {
    String cols, params;
    std::vector<Variant> args;
    std::vector<TFieldType> types;
    for (size_t i = 0; i < FTypes.size(); ++i) {
      if (Values[i].IsNull()) continue;
      cols += (args.empty() ? "" : ", ") + TPGConnection::QuoteIdent(FColumnNames[i]);
      params += (args.empty() ? "" : ", ") + ParamExpr(static_cast<int>(args.size()) + 1, FTypeOids[i]);
      args.push_back(Values[i]);
      types.push_back(FTypes[i]);
    }
    const String sql = (args.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                     : "INSERT INTO " + table + " (" + cols + ") VALUES (" + params + ")") +
                       " RETURNING " + KeyList() + ", " + Columns();
    TKey key;
    std::vector<Variant> stored(FTypes.size());
    InTransaction([&] {
      TResult r = Exec(sql, args, types);
      if (PQntuples(r.get()) != 1) DatabaseError("The insert into " + FTableName + " returned no row", this);
      key = KeyOfRow(r.get(), 0, 0);
      for (size_t c = 0; c < FTypes.size(); ++c) stored[c] = ReadValue(r.get(), 0, keyWidth + static_cast<int>(c), FTypes[c]);
    });
    Values = std::move(stored);
    const int at = std::min(PositionFor(key), static_cast<int>(FKeys.size()));
    const int64_t id = IdFor(key);   // before the index changes: IdFor may index it
    FKeys.insert(FKeys.begin() + at, key);
    FIds.insert(FIds.begin() + at, id);
    FPositionsStale = true;
    InvalidatePage();
    (void)Index;
    return at;
  }
  const Variant* old = FullRow(Index);
  std::vector<size_t> changed;
  for (size_t i = 0; i < FTypes.size(); ++i)
    if (!(old[i] == Values[i] && old[i].VarType() == Values[i].VarType())) changed.push_back(i);
  if (changed.empty()) return Index;
  std::vector<Variant> args;
  std::vector<TFieldType> types;
  String sets;
  for (size_t k = 0; k < changed.size(); ++k) {
    const size_t i = changed[k];
    args.push_back(Values[i]);
    types.push_back(FTypes[i]);
    sets += (k ? ", " : "") + TPGConnection::QuoteIdent(FColumnNames[i]) + " = " +
            ParamExpr(static_cast<int>(args.size()), FTypeOids[i]);
  }
  String where = "(" + KeyList() + ") = (" + KeyParams(static_cast<int>(args.size()) + 1) + ")";
  for (const String& s : KeyParts(FKeys[static_cast<size_t>(Index)])) {
    args.emplace_back(s);
    types.push_back(ftString);
  }
  // The values read: of the changed columns, of every column, or none (see UpdateMode).
  for (size_t i : UpdateCompareColumns(FUpdateMode, changed, FTypes.size())) {
    args.push_back(old[i]);
    types.push_back(FTypes[i]);
    where += " AND " + SelectExpr(TPGConnection::QuoteIdent(FColumnNames[i]), FTypeOids[i]) + " IS NOT DISTINCT FROM " +
             ParamExpr(static_cast<int>(args.size()), FTypeOids[i] == MONEYOID ? NUMERICOID : FTypeOids[i]);
  }
  TKey newKey;
  InTransaction([&] {
    TResult r = Exec("UPDATE " + table + " SET " + sets + " WHERE " + where + " RETURNING " + KeyList(), args, types);
    if (PQntuples(r.get()) != 1) DatabaseError(SRecordChangedByAnotherUser, this);
    newKey = KeyOfRow(r.get(), 0, 0);
  });
  if (newKey != FKeys[static_cast<size_t>(Index)]) {
    // The row keeps its bookmark number under its new key.
    IndexIds();
    const int64_t id = FIds[static_cast<size_t>(Index)];
    FIdOf.erase(FKeys[static_cast<size_t>(Index)]);
    FIdOf[newKey] = id;
    FKeys.erase(FKeys.begin() + Index);
    FIds.erase(FIds.begin() + Index);
    const int at = std::min(PositionFor(newKey), static_cast<int>(FKeys.size()));
    FKeys.insert(FKeys.begin() + at, newKey);
    FIds.insert(FIds.begin() + at, id);
    FPositionsStale = true;
    InvalidatePage();
    return at;
  }
  if (Index >= FPageStart && Index < FPageStart + FPageCount) {
    Variant* row = FPage.data() + static_cast<size_t>(Index - FPageStart) * FTypes.size();
    for (size_t i : changed) row[i] = Values[i];
  }
  return Index;
}

void TPGTable::InternalDelete(int Index) {
  const Variant* old = FullRow(Index);
  std::vector<Variant> args;
  std::vector<TFieldType> types;
  for (const String& s : KeyParts(FKeys[static_cast<size_t>(Index)])) {
    args.emplace_back(s);
    types.push_back(ftString);
  }
  String where = "(" + KeyList() + ") = (" + KeyParams(1) + ")";
  for (size_t i : DeleteCompareColumns(FUpdateMode, FTypes.size())) {
    args.push_back(old[i]);
    types.push_back(FTypes[i]);
    where += " AND " + SelectExpr(TPGConnection::QuoteIdent(FColumnNames[i]), FTypeOids[i]) +
             " IS NOT DISTINCT FROM " +
             ParamExpr(static_cast<int>(args.size()), FTypeOids[i] == MONEYOID ? NUMERICOID : FTypeOids[i]);
  }
  InTransaction([&] {
    TResult r = Exec("DELETE FROM " + TPGConnection::QuoteIdent(FTableName) + " WHERE " + where, args, types);
    const char* n = PQcmdTuples(r.get());
    if (!n || std::atoi(n) != 1) DatabaseError(SRecordChangedByAnotherUser, this);
  });
  if (FIdIndexed) FIdOf.erase(FKeys[static_cast<size_t>(Index)]);
  FKeys.erase(FKeys.begin() + Index);
  FIds.erase(FIds.begin() + Index);
  FPositionsStale = true;
  InvalidatePage();
}

// ---- TPGQuery -------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TPGQuery, TPGDataSet)
void TPGQuery::DeclareProperties(TPropertyTable<TPGQuery>& P) {
  P.Add("SQL", &TPGQuery::SQL, &TPGQuery::SetSQL);
}

namespace {
/// The SQL as the parameter scanner must see it: PostgreSQL's "::" casts are not parameters.
String WithoutCasts(String S) {
  for (size_t i = 0; i + 1 < S.size(); ++i)
    if (S[i] == ':' && S[i + 1] == ':') S[i] = S[i + 1] = ' ';
  return S;
}
int CursorNumber() {
  static int n = 0;
  return ++n;
}
} // namespace

TPGQuery::TPGQuery(TComponent* AOwner) : TPGDataSet(AOwner), FSQL(std::make_unique<TStringList>()) {
  FSQL->SetOnChange([this](TObject*) {
    if (Active()) Close();
    FParams.ParseSQL(WithoutCasts(FSQL->Text()));
    FieldDefs()->Clear();
  });
}

TPGQuery::~TPGQuery() { CloseForDestroy(); }

void TPGQuery::SetSQL(TStrings* Value) { FSQL->Assign(Value); }

String TPGQuery::Translate(std::vector<Variant>& Values) const {
  const String sql = FSQL->Text();
  const String scan = WithoutCasts(sql);
  String out;
  size_t i = 0;
  while (i < scan.size()) {
    const char c = scan[i];
    if (c == '\'' || c == '"') {
      size_t j = i + 1;
      for (; j < scan.size(); ++j)
        if (scan[j] == c) {
          if (j + 1 < scan.size() && scan[j + 1] == c) {
            ++j;
            continue;
          }
          break;
        }
      out += sql.substr(i, j + 1 - i);
      i = j + 1;
    } else if (c == ':' && i + 1 < scan.size() &&
               (std::isalpha(static_cast<unsigned char>(scan[i + 1])) || scan[i + 1] == '_')) {
      size_t j = i + 1;
      while (j < scan.size() && (std::isalnum(static_cast<unsigned char>(scan[j])) || scan[j] == '_')) ++j;
      const TParam* p = FParams.ParamByName(scan.substr(i + 1, j - i - 1));
      Values.push_back(p->Value());
      out += "$" + std::to_string(Values.size());
      i = j;
    } else {
      out += sql[i];
      ++i;
    }
  }
  return out;
}

void TPGQuery::InternalInitFieldDefs() {
  std::vector<Variant> values;
  const String sql = Translate(values);
  TResult r = Exec("SELECT * FROM (" + sql + ") AS q LIMIT 0", values);
  DefineFields(r.get(), {});
}

void TPGQuery::InternalOpen() {
  std::vector<Variant> values;
  const String sql = Translate(values);
  if (FieldDefs()->Count() == 0) InternalInitFieldDefs();
  // A scroll cursor that outlives the transaction; counted by moving to its end.
  FCursor = "qor_query_" + std::to_string(CursorNumber());
  Exec("DECLARE " + FCursor + " SCROLL CURSOR WITH HOLD FOR " + sql, values);
  TResult moved = Exec("MOVE FORWARD ALL IN " + FCursor, {});
  const char* n = PQcmdTuples(moved.get());
  FRowCount = n && *n ? std::atoi(n) : 0;
  InvalidatePage();
}

void TPGQuery::CloseCursor() const {
  if (FCursor.empty() || !Connection() || !Connection()->Handle()) return;
  PGresult* r = PQexec(Connection()->Handle(), ("CLOSE " + FCursor).c_str());
  PQclear(r);
}

void TPGQuery::InternalClose() {
  TPGDataSet::InternalClose();
  CloseCursor();
  FCursor.clear();
  FRowCount = 0;
}

void TPGQuery::FetchPage(int Start) const {
  const size_t width = FTypes.size();
  const int count = std::min(PageSize(), FRowCount - Start);
  FPage.assign(static_cast<size_t>(std::max(count, 0)) * width, Variant());
  FPageStart = Start;
  FPageCount = std::max(count, 0);
  if (count <= 0) return;
  Exec("MOVE ABSOLUTE " + std::to_string(Start) + " IN " + FCursor, {});
  TResult r = Exec("FETCH FORWARD " + std::to_string(count) + " FROM " + FCursor, {});
  const int rows = std::min(PQntuples(r.get()), count);
  for (int row = 0; row < rows; ++row)
    for (size_t c = 0; c < width; ++c)
      FPage[static_cast<size_t>(row) * width + c] = ReadValue(r.get(), row, static_cast<int>(c), FTypes[c]);
  FFetchedRows += rows;
}

int TPGQuery::InternalPost(bool, int, std::vector<Variant>&) { DatabaseError("A query is read-only", this); }
void TPGQuery::InternalDelete(int) { DatabaseError("A query is read-only", this); }

int TPGQuery::ExecSQL() {
  std::vector<Variant> values;
  const String sql = Translate(values);
  TResult r = Exec(sql, values);
  const char* n = PQcmdTuples(r.get());
  return n && *n ? std::atoi(n) : 0;
}

} // namespace vcl
