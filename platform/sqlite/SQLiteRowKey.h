// How the rows of an SQLite table are identified, and the index of those identities.
//
// A table's rows are named by the rowid, through the first of its names (rowid, oid, _rowid_)
// that no column of the table takes for itself; a user column called rowid is just a column. A
// table without a rowid (WITHOUT ROWID), or whose columns take all three names, is identified by
// its primary key; a table that has neither cannot be opened. Every statement of the table
// dataset that names one row (the page reads, UPDATE, DELETE, the read-back after a post) takes
// its key text and its bindings from TSQLiteRowKey, and nothing else knows how rows are named.
//
// The index holds one identity a row in the order of the key ("ORDER BY" the key list), for the
// first rows of the table: the table dataset reads it on as the cursor goes further. By rowid
// the identity is the rowid itself, held in runs of consecutive rowids and searched by bisection. By primary key each row holds its key
// values (read exactly as stored) and a number that stands for them in bookmarks; the number
// stays the same for a key across a refresh while the table is open.
#pragma once

#include "platform/db/UpdateMode.h"
#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vcl {

/// "name" with inner quotes doubled: the only way a name ever enters SQL text.
String SQLiteQuoteIdent(std::string_view Name);

/// Rowids in increasing order held as runs of consecutive numbers: a table nobody deleted from is
/// one run, and a run costs 16 bytes however long it is (so a row costs 16 bytes at most).
class TRowIdRuns {
public:
  int Count() const { return FCount; }
  /// The rowid at Position (0 <= Position < Count()).
  int64_t At(int Position) const;
  /// The first position whose rowid is Id or more (Count() when none).
  int LowerBound(int64_t Id) const;
  void PushBack(int64_t Id);
  /// Inserts Id at Position; the caller keeps the order.
  void Insert(int Position, int64_t Id);
  void Erase(int Position);
  void Clear();
  void Release();

private:
  struct Run {
    int64_t First;   // the rowid at Start, then one more a position up to the next run
    int Start;
  };
  size_t RunAt(int Position) const;
  int Length(size_t R) const { return (R + 1 < FRuns.size() ? FRuns[R + 1].Start : FCount) - FRuns[R].Start; }
  std::vector<Run> FRuns;
  int FCount = 0;
};

class TSQLiteRowKey {
public:
  /// Works out how the rows of Table are named from its columns (PkOrdinals: 1-based position
  /// in the primary key, 0 for none). Raises EDatabaseError when the rows cannot be named.
  void Describe(sqlite3* Db, const String& Table, const std::vector<String>& Columns,
                const std::vector<int>& PkOrdinals);
  void Clear();

  bool ByRowId() const { return !FRowId.empty(); }
  /// True when no two rows can share a key: the rowid, or the primary key of a table WITHOUT
  /// ROWID (never null there). A rowid table's other primary key may hold several nulls.
  bool Unique() const { return ByRowId() || FWithoutRowId; }
  /// Columns the key takes in a statement's result.
  int Width() const { return static_cast<int>(FParts.size()); }
  /// The key expressions, comma-separated, for a select list or an ORDER BY.
  const String& List() const { return FList; }
  /// "key = ?N" (primary-key parts compared with IS) with parameters from FirstParam on.
  String Match(int FirstParam) const;
  /// The keys from ?FirstParam.. up to ?FirstParam+Width().. inclusive, in key order.
  String Range(int FirstParam) const;
  /// The keys after the one bound from ?FirstParam on, in key order.
  String After(int FirstParam) const;

  /// The key held by the columns of Stmt's current row from Col on, as comparable text.
  String Read(sqlite3_stmt* Stmt, int Col) const;
  /// Binds a key from Read to the parameters from FirstParam on; returns SQLite's result code.
  int Bind(sqlite3_stmt* Stmt, int FirstParam, const String& Key) const;

  // ---- the index of the open table's rows
  int Count() const { return ByRowId() ? FRowIds.Count() : static_cast<int>(FIds.size()); }
  int64_t Id(int Index) const { return ByRowId() ? FRowIds.At(Index) : FIds[static_cast<size_t>(Index)]; }
  /// The key of row Index, as Read gives it.
  String KeyAt(int Index) const;
  /// The row of a key, or -1 (searched from Hint on, then before it).
  int IndexOfKey(const String& Key, int Hint) const;
  /// The row holding identity Id, or -1; Hint is tried first.
  int Find(int64_t Id, int Hint) const;
  /// Starts a fresh load of the index (identities kept for keys that come back).
  void BeginLoad(size_t Expected);
  /// Appends a key read in key order.
  void Append(const String& Key);
  /// The same for a rowid (only when ByRowId).
  void AppendRowId(int64_t RowId) { FRowIds.PushBack(RowId); }
  /// Room for N rows' identities (a walk that goes on past its first pages, a bulk read).
  void Reserve(size_t N) {
    if (!ByRowId()) FIds.reserve(N);
  }
  /// Inserts a key at Position (the caller has worked out where it belongs).
  void Insert(int Position, const String& Key);
  void Erase(int Index);
  /// Where a key goes among the table's rows: by bisection among the rows held for rowids, by
  /// counting the smaller keys in the table otherwise (may be past the rows held).
  int PositionFor(sqlite3* Db, const String& Table, const String& Key) const;
  void ReleaseMemory();

  static String FromRowId(int64_t RowId);
  static int64_t RowIdOf(const String& Key);

private:
  int64_t IdFor(const String& Key);
  String FRowId;                    // the rowid name used, or empty for the primary key
  bool FWithoutRowId = false;
  std::vector<String> FParts;       // quoted key expressions
  String FList;
  TRowIdRuns FRowIds;               // rowid: the rows' rowids
  std::vector<int64_t> FIds;        // primary key: one identity a row, in key order
  std::vector<String> FKeys;        // primary key only: the key of each row
  std::unordered_map<String, int64_t> FIdOf;   // primary key only
  int64_t FNextId = 1;
};

} // namespace vcl
