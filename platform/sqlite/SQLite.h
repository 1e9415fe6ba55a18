// SQLite storage: a connection, a table dataset and a query dataset over libsqlite3.
//
// Every statement these classes build quotes identifiers ("name" with inner quotes doubled) and
// binds values as parameters; no table name, column name or value is ever pasted into SQL text.
//
// Reading. A table counts its rows when it opens and pages through them by key (keyset paging):
// each page is the rows after the last key read, in key order, so opening reads one page and a
// walk reads every row once. The key index (the identity of each row, see SQLiteRowKey.h: its
// rowid, 8 bytes a row, or its primary key) holds the rows the cursor has reached, and grows by
// keys alone when the cursor jumps ahead (Last, RecNo, a bookmark or a position far on), so RecNo
// and bookmarks stay exact. A table whose key may repeat (a primary key with nulls) reads its
// whole key index at open. A query addresses rows by position and counts them by stepping
// without reading values. Only one page of values is held. FetchedRows() counts the rows whose
// values were read, so tests can prove that opening a large table reads one page. Rows another
// connection adds or removes beyond the part of the key index read are seen as they are when the
// cursor gets there; Refresh counts again.
//
// Column types map to fields by the declared type of each column (case-insensitive; the name up
// to its first parenthesis decides):
//   INT, MEDIUMINT                 -> ftInteger  (32-bit; a stored value outside raises on AsInteger)
//   INTEGER, BIGINT                -> ftLargeint
//   SMALLINT, TINYINT              -> ftSmallint
//   BOOLEAN, BOOL                  -> ftBoolean  (stored as 0 / 1)
//   REAL, DOUBLE, DOUBLE PRECISION, FLOAT -> ftFloat
//   CURRENCY, MONEY                -> ftCurrency (stored as REAL)
//   DECIMAL(p,s), NUMERIC(p,s)     -> ftBCD with Precision p and Size s (s at most 4 is exact)
//   DATE, TIME, DATETIME, TIMESTAMP -> ftDate, ftTime, ftDateTime (ISO 8601 text)
//   VARCHAR(n), CHAR(n), CHARACTER(n), NVARCHAR(n), NCHAR(n) -> ftString of Size n (no n: unlimited)
//   TEXT, CLOB                     -> ftMemo
//   BLOB, or no declared type      -> ftBlob
//   anything else by SQLite's affinity rules: containing INT -> ftLargeint; CHAR, CLOB or TEXT
//   -> ftMemo; REAL, FLOA or DOUB -> ftFloat; otherwise ftFloat.
// NOT NULL makes a field Required. A query column that is an expression (no declared type) takes
// the type of its first value (integer -> ftLargeint, real -> ftFloat, blob -> ftBlob, else an
// unlimited ftString).
//
// Any step of a read that gives neither a row nor the end (a lock held past BusyTimeout, a
// corrupt page, an I/O error) raises EDatabaseError with SQLite's message; no row is ever shown
// as nulls because its page could not be read.
//
// Writing (tables only; queries are read-only). Post runs one UPDATE of the changed columns
// (keyed by the row's identity) or one INSERT of the non-null columns, Delete one DELETE, each in
// its own transaction unless the application opened one with StartTransaction (then inside a
// savepoint of its own). UpdateMode decides what must still hold the values read besides the key,
// so that a post never overwrites another user's change unseen (also one made by another process):
//   upWhereChanged (default)  the columns this post changes
//   upWhereAll                every column (a DELETE too)
//   upWhereKeyOnly            nothing (the last writer wins)
// Columns whose values read back exactly as stored (integers, reals, texts) are compared in the
// statement's WHERE with IS; the others (dates and times, decimals, Booleans, blobs and untyped
// columns, whose stored form may differ from the form this dataset writes) are read again inside
// the write transaction and compared as the fields read them. An UPDATE or DELETE must change
// exactly one row: otherwise it is undone and raises EDatabaseError "... the record was changed by
// another user", and nothing is written. A refused statement
// (constraint, lock, full disk) raises EDatabaseError with SQLite's message; the dataset stays in
// its editing state with the user's values, and nothing was written. After an insert the row is
// read back, so an INTEGER PRIMARY KEY, defaults and triggers show their values; a post that
// changes the key moves the record to its place in key order.
//
// The connection opens an existing file only, unless CreateIfMissing is set; a file that is not a
// database raises on Open. BusyTimeout (milliseconds, default 5000) is how long a statement waits
// for another connection's lock.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/db/DB.h"
#include "platform/db/SQLConnection.h"
#include "platform/sqlite/SQLiteRowKey.h"

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vcl {

class TSQLiteDataSet;

/// A named parameter of a query (":name" in its SQL).
class TParam {
public:
  explicit TParam(String Name) : FName(std::move(Name)) {}
  const String& Name() const { return FName; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& V) { FValue = V; }
  void SetAsString(const String& V) { FValue = Variant(V); }
  void SetAsInteger(int64_t V) { FValue = Variant(V); }
  void SetAsFloat(double V) { FValue = Variant(V); }
  void Clear() { FValue = Variant(); }
  bool IsNull() const { return FValue.IsNull(); }

private:
  String FName;
  Variant FValue;
};

/// The parameters of a query, in order of first appearance.
class TParams {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TParam* Items(int Index) const;
  TParam* FindParam(std::string_view Name) const;
  /// EDatabaseError naming the parameter when the SQL has none of that name.
  TParam* ParamByName(std::string_view Name) const;
  /// Rebuilds the list from SQL text, keeping the values of names that stay.
  void ParseSQL(std::string_view SQL);

private:
  std::vector<std::unique_ptr<TParam>> FItems;
};

/// One SQLite database file.
class TSQLiteConnection : public TCustomSQLConnection {
  VCL_CLASS(TSQLiteConnection, TCustomSQLConnection)
public:
  explicit TSQLiteConnection(TComponent* AOwner);
  ~TSQLiteConnection() override;

  const String& DatabaseName() const { return FDatabaseName; }
  /// The file path; raises while connected.
  void SetDatabaseName(const String& Value);
  bool Connected() const override { return FDb != nullptr; }
  /// False (default): opening a file that does not exist raises.
  bool CreateIfMissing() const { return FCreateIfMissing; }
  void SetCreateIfMissing(bool Value) { FCreateIfMissing = Value; }
  int BusyTimeout() const { return FBusyTimeout; }
  void SetBusyTimeout(int Milliseconds);

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;
  /// Runs one statement with positional (?N) or named (:name) parameters bound from Params in
  /// order; returns the number of rows changed.
  int ExecSQL(const String& SQL, const std::vector<Variant>& Params = {});

  sqlite3* Handle() const { return FDb; }
  /// Raises EDatabaseError with SQLite's message for the last failure.
  [[noreturn]] void RaiseError(const String& What) const;

protected:
  void DoOpen() override;
  void DoClose() override;

private:
  friend class TSQLiteDataSet;
  String FDatabaseName;
  sqlite3* FDb = nullptr;
  bool FCreateIfMissing = false;
  int FBusyTimeout = 5000;
  bool FOwnTransaction = false;
};

/// What tables and queries share: the connection, the paged reading and the fetch counter.
class TSQLiteDataSet : public TDataSet {
  VCL_CLASS(TSQLiteDataSet, TDataSet)
public:
  explicit TSQLiteDataSet(TComponent* AOwner);
  ~TSQLiteDataSet() override;

  TSQLiteConnection* Connection() const { return FConnection; }
  /// Raises while open.
  void SetConnection(TSQLiteConnection* Value);
  /// Rows a page holds (default 512, at least 1).
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);
  /// Rows whose values were read from the database since the dataset was created.
  int64_t FetchedRows() const { return FFetchedRows; }
  void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
  const Variant* InternalGetValues(int Index) const override;
  void InternalClose() override;
  /// Fills the page from Start; returns the rows read.
  virtual int FetchPage(int Start) const = 0;
  sqlite3* Db() const;
  /// The connection, opened when needed; raises when there is none.
  TSQLiteConnection* CheckConnection() const;
  /// Reads column Col of the current row of Stmt into the stored kind of field type T.
  static Variant ReadValue(sqlite3_stmt* Stmt, int Col, TFieldType T);
  /// The same into an existing value (the paging loop's path).
  static void ReadInto(Variant& Out, sqlite3_stmt* Stmt, int Col, TFieldType T);
  /// Binds a field value of type T to parameter Index.
  void BindValue(sqlite3_stmt* Stmt, int Index, TFieldType T, const Variant& V) const;
  void InvalidatePage() const { FPageCount = 0; }
  void CountFetched(int64_t N) const { FFetchedRows += N; }
  uint8_t* InternalColumnState() const override { return FLazy ? FColState.data() : nullptr; }
  void InternalLoadColumn(int Index, int Column) override;
  /// Starts the column demand of a freshly opened dataset (Lazy: columns fetched on demand).
  void ResetColumns(bool Lazy);
  /// Fetches the page from Start with the columns of Mask and records their states.
  void LoadPage(int Start, uint64_t Mask) const;

  mutable std::vector<Variant> FPage;   // FPageCount rows of FieldCount values
  mutable int FPageStart = 0;
  mutable int FPageCount = 0;
  std::vector<TFieldType> FTypes;       // field types of the open dataset
  // Column demand (tables of up to 64 columns): a page holds the columns read on the page
  // before; a column read for the first time loads into the page it is read on.
  bool FLazy = false;
  mutable std::vector<uint8_t> FColState;   // a byte a column: 1 present, 2 read
  mutable uint64_t FFetchMask = ~uint64_t(0);   // the columns the page being fetched holds

private:
  TSQLiteConnection* FConnection = nullptr;
  int FPageSize = 512;
  mutable int64_t FFetchedRows = 0;
};

/// A table, editable through its rowid or its primary key.
class TSQLiteTable : public TSQLiteDataSet {
  VCL_CLASS(TSQLiteTable, TSQLiteDataSet)
public:
  explicit TSQLiteTable(TComponent* AOwner);
  ~TSQLiteTable() override;
  const String& TableName() const { return FTableName; }
  /// Any text: it is only ever used as a quoted identifier. Raises while open.
  void SetTableName(const String& Value);
  TUpdateMode UpdateMode() const { return FUpdateMode; }
  void SetUpdateMode(TUpdateMode Value) { FUpdateMode = Value; }
  /// One SELECT of the field's column in key order, for a numeric field of a rowid table when
  /// nothing observes the walk; the key index is read on with it, and the cursor ends where the
  /// walk would. Values that are not numbers go to the sink with the cursor on their record.
  bool ReadColumn(TField& Field, TColumnSink& Sink) override;

protected:
  void InternalInitFieldDefs() override;
  void InternalOpen() override;
  void InternalClose() override;
  int InternalRecordCount() const override { return FRowCount; }
  int64_t InternalGetKey(int Index) const override;
  int InternalFindKey(int64_t Key, int Hint) const override;
  int InternalPost(bool Inserting, int Index, std::vector<Variant>& Values) override;
  void InternalDelete(int Index) override;
  void InternalRefresh() override;
  int FetchPage(int Start) const override;

private:
  /// Counts the rows and starts the key index afresh (read on as the cursor needs it; whole for a
  /// key that may repeat, whose rows cannot be read on from the last key).
  void LoadKeys();
  /// Makes the key index hold the first UpTo rows, reading keys only.
  void ExtendKeys(int UpTo) const;
  /// Reads on up to N rows after the last key held, with their values into the page from Row 0
  /// (Values) or keys only; returns the rows read. Fewer than asked: the table ends there.
  int ReadOn(int N, bool Values) const;
  /// Puts the key of a row just written into the index; returns the row's position.
  int PlaceKey(const String& Key);
  void ReadRow(const String& Key, std::vector<Variant>& Values) const;
  /// Steps a write statement; raises unless it changed exactly one row. With Returning the
  /// statement returns the key of each row it changed, and the one row's key is given back
  /// (RETURNING costs a temporary table a run, so only posts that may change the key use it).
  String StepOneRow(sqlite3_stmt* Stmt, const char* What, bool Returning);
  /// Runs Body inside a transaction of its own unless the application holds one.
  /// Inside the application's transaction, a savepoint of its own when the statement could
  /// change more than one row (Several) and so may have to undo itself.
  template <typename F> void InTransaction(F&& Body, bool Several = false);
  enum TWriteScope { wsInside, wsOwnTransaction, wsSavepoint };
  TWriteScope Begin(bool Several);
  void End(TWriteScope Scope, bool Failed);
  /// A prepared statement kept for the dataset's lifetime while open (posting repeats the same
  /// few statements), reset and with its bindings cleared.
  sqlite3_stmt* Cached(const String& Sql);
  void FinalizeCache();
  /// Runs one of the savepoint statements, prepared once; returns SQLite's result code.
  int RunSavepointStatement(int Which);
  sqlite3_stmt* FSavepoints[3] = {nullptr, nullptr, nullptr};   // SAVEPOINT, RELEASE, ROLLBACK TO
  String FTableName;
  // How rows are named, and the first rows of the open table in key order (the key index grows
  // as the cursor goes further: opening reads no key).
  mutable TSQLiteRowKey FKey;
  mutable int FRowCount = 0;        // the table's rows (counted at open, kept by posts)
  mutable sqlite3_stmt* FKeysHead = nullptr;    // the first keys
  mutable sqlite3_stmt* FKeysAfter = nullptr;   // the keys after one
  std::vector<String> FColumns;
  std::vector<int> FPkOrdinals;     // position of each column in the primary key (0: none)
  std::vector<std::pair<String, sqlite3_stmt*>> FCache;
  struct CachedUpdate {
    uint64_t Mask;          // the changed columns
    TUpdateMode Mode;
    sqlite3_stmt* Stmt;
  };
  std::vector<CachedUpdate> FUpdates;                         // UPDATE by changed columns and mode
  TUpdateMode FUpdateMode = upWhereChanged;
  /// Splits the columns an update mode compares into those the WHERE compares (bound after the
  /// key from FirstParam on; returns the clause) and those read again (Verify).
  String CompareClause(const std::vector<size_t>& Columns, int FirstParam, std::vector<size_t>& Bound,
                       std::vector<size_t>& Verify) const;
  /// Raises "changed by another user" unless the row of Key still holds Old in the Verify columns.
  void VerifyUnchanged(const String& Key, const Variant* Old, const std::vector<size_t>& Verify, const char* What);
  std::vector<size_t> FChanged;                               // reused by every update
  struct PageQuery {
    uint64_t Mask;
    sqlite3_stmt* Stmt;     // the rows of a key range
    sqlite3_stmt* Point;    // one row by its key
    sqlite3_stmt* Head;     // the first rows
    sqlite3_stmt* After;    // the rows after a key
    std::vector<int> Columns;
  };
  mutable std::vector<PageQuery> FPageQueries;   // page SELECTs by column set
  const PageQuery& PageQueryFor(uint64_t Mask) const;
};

/// A SELECT with :name parameters; read-only.
class TSQLiteQuery : public TSQLiteDataSet {
  VCL_CLASS(TSQLiteQuery, TSQLiteDataSet)
public:
  explicit TSQLiteQuery(TComponent* AOwner);
  ~TSQLiteQuery() override;
  /// The statement text; changing it closes the query and re-reads the parameters.
  TStrings* SQL() const { return FSQL.get(); }
  void SetSQL(TStrings* Value);
  TParams& Params() { return FParams; }
  TParam* ParamByName(std::string_view Name) { return FParams.ParamByName(Name); }
  /// Runs a statement that returns no rows; returns the number of rows changed.
  int ExecSQL();

protected:
  void InternalInitFieldDefs() override;
  void InternalOpen() override;
  void InternalClose() override;
  int InternalRecordCount() const override { return FRowCount; }
  int64_t InternalGetKey(int Index) const override { return Index; }
  int InternalFindKey(int64_t Key, int) const override { return Key >= 0 && Key < FRowCount ? static_cast<int>(Key) : -1; }
  int InternalPost(bool, int, std::vector<Variant>&) override;
  void InternalDelete(int) override;
  bool InternalCanModify() const override { return false; }
  int FetchPage(int Start) const override;

private:
  void Prepare();
  void Finalize() const;
  std::unique_ptr<TStringList> FSQL;
  TParams FParams;
  mutable sqlite3_stmt* FStmt = nullptr;
  mutable int FStmtRow = 0;     // rows stepped since the last reset
  mutable bool FStmtDone = false;
  int FRowCount = 0;
};

} // namespace vcl
