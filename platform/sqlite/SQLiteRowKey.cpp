// The identity of an SQLite table's rows: which key names them, the SQL text that names one row
// or a run of rows, the key's comparable text, and the index of the open table's rows.
#include "platform/sqlite/SQLiteRowKey.h"

#include "platform/db/DB.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace vcl {

String SQLiteQuoteIdent(std::string_view Name) {
  String out = "\"";
  for (char c : Name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

namespace {

// The comparable text of a key: for each part a type byte, then 8 bytes for an integer or a
// real, or a 4-byte length and the bytes for a text or a blob; nothing for a null.
enum : char { kNull = 'N', kInt = 'I', kReal = 'R', kText = 'T', kBlob = 'B' };

void PutBytes(String& Out, const void* P, size_t N) { Out.append(static_cast<const char*>(P), N); }

} // namespace

void TSQLiteRowKey::Clear() {
  FRowId.clear();
  FWithoutRowId = false;
  FParts.clear();
  FList.clear();
  ReleaseMemory();
}

void TSQLiteRowKey::Describe(sqlite3* Db, const String& Table, const std::vector<String>& Columns,
                             const std::vector<int>& PkOrdinals) {
  Clear();
  const String table = SQLiteQuoteIdent(Table);
  for (const char* alias : {"rowid", "oid", "_rowid_"}) {
    if (std::any_of(Columns.begin(), Columns.end(), [&](const String& c) { return SameText(c, alias); })) continue;
    // The first free name tells whether the table has a rowid at all (WITHOUT ROWID has none).
    const String probe = String("SELECT ") + alias + " FROM " + table + " LIMIT 0";
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(Db, probe.c_str(), static_cast<int>(probe.size()), &st, nullptr);
    sqlite3_finalize(st);
    if (rc == SQLITE_OK) {
      FRowId = alias;
      FParts.push_back(FRowId);
      FList = FRowId;
      return;
    }
    FWithoutRowId = true;
    break;
  }
  std::vector<std::pair<int, size_t>> pk;
  for (size_t i = 0; i < PkOrdinals.size() && i < Columns.size(); ++i)
    if (PkOrdinals[i] > 0) pk.emplace_back(PkOrdinals[i], i);
  if (pk.empty())
    DatabaseError("Table '" + Table +
                  "' cannot be opened: it has no primary key and its columns hide the rowid (rowid, oid and _rowid_)");
  std::sort(pk.begin(), pk.end());
  for (const auto& p : pk) {
    FParts.push_back(SQLiteQuoteIdent(Columns[p.second]));
    FList += (FList.empty() ? "" : ", ") + FParts.back();
  }
}

String TSQLiteRowKey::Match(int FirstParam) const {
  String out;
  for (size_t i = 0; i < FParts.size(); ++i)
    out += (i ? " AND " : "") + FParts[i] + (ByRowId() ? " = ?" : " IS ?") + std::to_string(FirstParam + static_cast<int>(i));
  return out;
}

String TSQLiteRowKey::Range(int FirstParam) const {
  auto params = [&](int From) {
    String p;
    for (int i = 0; i < Width(); ++i) p += (i ? ", ?" : "?") + std::to_string(From + i);
    return Width() == 1 ? p : "(" + p + ")";
  };
  const String keys = Width() == 1 ? FList : "(" + FList + ")";
  return keys + " >= " + params(FirstParam) + " AND " + keys + " <= " + params(FirstParam + Width());
}

String TSQLiteRowKey::After(int FirstParam) const {
  String p;
  for (int i = 0; i < Width(); ++i) p += (i ? ", ?" : "?") + std::to_string(FirstParam + i);
  return Width() == 1 ? FList + " > " + p : "(" + FList + ") > (" + p + ")";
}

String TSQLiteRowKey::Read(sqlite3_stmt* Stmt, int Col) const {
  String out;
  for (int i = 0; i < Width(); ++i) {
    const int c = Col + i;
    switch (sqlite3_column_type(Stmt, c)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(Stmt, c);
      out += kInt;
      PutBytes(out, &v, sizeof v);
      break;
    }
    case SQLITE_FLOAT: {
      const double v = sqlite3_column_double(Stmt, c);
      out += kReal;
      PutBytes(out, &v, sizeof v);
      break;
    }
    case SQLITE_NULL: out += kNull; break;
    default: {
      const bool text = sqlite3_column_type(Stmt, c) == SQLITE_TEXT;
      const void* p = text ? static_cast<const void*>(sqlite3_column_text(Stmt, c)) : sqlite3_column_blob(Stmt, c);
      const auto n = static_cast<uint32_t>(sqlite3_column_bytes(Stmt, c));
      out += text ? kText : kBlob;
      PutBytes(out, &n, sizeof n);
      if (n) PutBytes(out, p, n);
      break;
    }
    }
  }
  return out;
}

int TSQLiteRowKey::Bind(sqlite3_stmt* Stmt, int FirstParam, const String& Key) const {
  size_t at = 0;
  for (int i = 0; i < Width(); ++i) {
    if (at >= Key.size()) return SQLITE_MISUSE;
    const char kind = Key[at++];
    const int p = FirstParam + i;
    int rc = SQLITE_OK;
    if (kind == kInt || kind == kReal) {
      if (at + 8 > Key.size()) return SQLITE_MISUSE;
      if (kind == kInt) {
        sqlite3_int64 v;
        std::memcpy(&v, Key.data() + at, sizeof v);
        rc = sqlite3_bind_int64(Stmt, p, v);
      } else {
        double v;
        std::memcpy(&v, Key.data() + at, sizeof v);
        rc = sqlite3_bind_double(Stmt, p, v);
      }
      at += 8;
    } else if (kind == kText || kind == kBlob) {
      uint32_t n;
      if (at + sizeof n > Key.size()) return SQLITE_MISUSE;
      std::memcpy(&n, Key.data() + at, sizeof n);
      at += sizeof n;
      if (at + n > Key.size()) return SQLITE_MISUSE;
      rc = kind == kText ? sqlite3_bind_text(Stmt, p, Key.data() + at, static_cast<int>(n), SQLITE_TRANSIENT)
                         : sqlite3_bind_blob(Stmt, p, Key.data() + at, static_cast<int>(n), SQLITE_TRANSIENT);
      at += n;
    } else {
      rc = sqlite3_bind_null(Stmt, p);
    }
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

String TSQLiteRowKey::FromRowId(int64_t RowId) {
  String out(1, kInt);
  PutBytes(out, &RowId, sizeof RowId);
  return out;
}

int64_t TSQLiteRowKey::RowIdOf(const String& Key) {
  int64_t v = 0;
  if (Key.size() == 9 && Key[0] == kInt) std::memcpy(&v, Key.data() + 1, sizeof v);
  return v;
}

// ---- TRowIdRuns

size_t TRowIdRuns::RunAt(int Position) const {
  const auto it = std::upper_bound(FRuns.begin(), FRuns.end(), Position,
                                   [](int P, const Run& R) { return P < R.Start; });
  return static_cast<size_t>(it - FRuns.begin()) - 1;
}

int64_t TRowIdRuns::At(int Position) const {
  const Run& r = FRuns[RunAt(Position)];
  return r.First + (Position - r.Start);
}

int TRowIdRuns::LowerBound(int64_t Id) const {
  const auto it =
      std::upper_bound(FRuns.begin(), FRuns.end(), Id, [](int64_t V, const Run& R) { return V < R.First; });
  if (it == FRuns.begin()) return 0;
  const auto r = static_cast<size_t>(it - FRuns.begin()) - 1;
  const int64_t past = Id - FRuns[r].First;
  return past < Length(r) ? FRuns[r].Start + static_cast<int>(past) : FRuns[r].Start + Length(r);
}

void TRowIdRuns::PushBack(int64_t Id) {
  if (FRuns.empty() || FRuns.back().First + Length(FRuns.size() - 1) != Id) FRuns.push_back({Id, FCount});
  ++FCount;
}

void TRowIdRuns::Insert(int Position, int64_t Id) {
  if (Position >= FCount) {
    PushBack(Id);
    return;
  }
  size_t r = RunAt(Position);
  if (FRuns[r].Start < Position) {   // split the run: its rows from Position on start a run of their own
    const Run tail{FRuns[r].First + (Position - FRuns[r].Start), Position};
    FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(++r), tail);
  }
  FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(r), Run{Id, Position});
  for (size_t k = r + 1; k < FRuns.size(); ++k) ++FRuns[k].Start;
  ++FCount;
}

void TRowIdRuns::Erase(int Position) {
  size_t r = RunAt(Position);
  const int len = Length(r);
  if (len == 1) {
    FRuns.erase(FRuns.begin() + static_cast<std::ptrdiff_t>(r));
  } else if (Position == FRuns[r].Start) {
    ++FRuns[r].First;
    ++r;
  } else if (Position < FRuns[r].Start + len - 1) {   // from the middle: the rest starts a run at Position
    const Run tail{FRuns[r].First + (Position - FRuns[r].Start) + 1, Position + 1};
    FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(r + 1), tail);
    ++r;
  } else {
    ++r;
  }
  for (size_t k = r; k < FRuns.size(); ++k) --FRuns[k].Start;
  --FCount;
}

void TRowIdRuns::Clear() {
  FRuns.clear();
  FCount = 0;
}

void TRowIdRuns::Release() {
  Clear();
  FRuns.shrink_to_fit();
}

// ---- TSQLiteRowKey: the index

String TSQLiteRowKey::KeyAt(int Index) const {
  return ByRowId() ? FromRowId(FRowIds.At(Index)) : FKeys[static_cast<size_t>(Index)];
}

int TSQLiteRowKey::IndexOfKey(const String& Key, int Hint) const {
  if (ByRowId()) return Find(RowIdOf(Key), Hint);
  const int n = Count();
  for (int i = std::clamp(Hint, 0, n); i < n; ++i)
    if (FKeys[static_cast<size_t>(i)] == Key) return i;
  for (int i = std::min(Hint, n) - 1; i >= 0; --i)
    if (FKeys[static_cast<size_t>(i)] == Key) return i;
  return -1;
}

int TSQLiteRowKey::Find(int64_t Id, int Hint) const {
  if (ByRowId()) {
    const int at = FRowIds.LowerBound(Id);
    return at < FRowIds.Count() && FRowIds.At(at) == Id ? at : -1;
  }
  if (Hint >= 0 && Hint < Count() && FIds[static_cast<size_t>(Hint)] == Id) return Hint;
  const auto it = std::find(FIds.begin(), FIds.end(), Id);
  return it == FIds.end() ? -1 : static_cast<int>(it - FIds.begin());
}

int64_t TSQLiteRowKey::IdFor(const String& Key) {
  const auto [it, added] = FIdOf.try_emplace(Key, FNextId);
  if (added) ++FNextId;
  return it->second;
}

void TSQLiteRowKey::BeginLoad(size_t Expected) {
  FRowIds.Clear();
  FIds.clear();
  FKeys.clear();
  if (ByRowId()) return;
  FIds.reserve(Expected);
  FKeys.reserve(Expected);
}

void TSQLiteRowKey::Append(const String& Key) {
  if (ByRowId()) {
    FRowIds.PushBack(RowIdOf(Key));
    return;
  }
  FIds.push_back(IdFor(Key));
  FKeys.push_back(Key);
}

void TSQLiteRowKey::Insert(int Position, const String& Key) {
  const auto at = static_cast<size_t>(std::clamp(Position, 0, Count()));
  if (ByRowId()) {
    FRowIds.Insert(static_cast<int>(at), RowIdOf(Key));
    return;
  }
  FIds.insert(FIds.begin() + static_cast<std::ptrdiff_t>(at), IdFor(Key));
  FKeys.insert(FKeys.begin() + static_cast<std::ptrdiff_t>(at), Key);
}

void TSQLiteRowKey::Erase(int Index) {
  const auto at = static_cast<std::ptrdiff_t>(Index);
  if (ByRowId()) {
    FRowIds.Erase(Index);
  } else {
    FIds.erase(FIds.begin() + at);
    FIdOf.erase(FKeys[static_cast<size_t>(Index)]);
    FKeys.erase(FKeys.begin() + at);
  }
}

int TSQLiteRowKey::PositionFor(sqlite3* Db, const String& Table, const String& Key) const {
  if (ByRowId()) {
    return FRowIds.LowerBound(RowIdOf(Key));
  }
  String params;
  for (int i = 0; i < Width(); ++i) params += (i ? ", ?" : "?") + std::to_string(i + 1);
  const String sql = "SELECT count(*) FROM " + SQLiteQuoteIdent(Table) + " WHERE (" + FList + ") < (" + params + ")";
  sqlite3_stmt* st = nullptr;
  int at = Count();
  if (sqlite3_prepare_v2(Db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) == SQLITE_OK &&
      Bind(st, 1, Key) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    at = static_cast<int>(std::min<sqlite3_int64>(sqlite3_column_int64(st, 0), INT32_MAX));
  sqlite3_finalize(st);
  return at;
}

void TSQLiteRowKey::ReleaseMemory() {
  FRowIds.Release();
  FIds.clear();
  FIds.shrink_to_fit();
  FKeys.clear();
  FKeys.shrink_to_fit();
  FIdOf.clear();
  FNextId = 1;
}

} // namespace vcl
