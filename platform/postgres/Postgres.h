// PostgreSQL storage: a connection, a table dataset and a query dataset over libpq.
//
// This is a library of its own (qor_platform_pg, CMake target qorlib::pg, pkg-config qorlib-pg), so
// programs that do not use PostgreSQL need no libpq.
//
// Connecting. TPGConnection takes the host (a name, an address or a socket folder), port,
// database, user, service and sslmode as properties, or a whole libpq connection string. A
// password is never a property and a connection string holding one is refused: the password
// comes from where libpq looks for it (PGPASSWORD, the password file ~/.pgpass or PGPASSFILE, or a
// service file), so it is never stored in a form file, shown or logged. The session works in UTC
// with ISO dates, so values read the same whatever the server's settings.
//
// Reading. Column types map to fields by their PostgreSQL type:
//   int2 -> ftSmallint, int4 -> ftInteger, int8 -> ftLargeint, float4/float8 -> ftFloat,
//   numeric -> ftBCD (four decimals exact), money -> ftCurrency, bool -> ftBoolean,
//   date -> ftDate, time -> ftTime, timestamp/timestamptz -> ftDateTime (timestamptz in UTC),
//   varchar(n)/char(n) -> ftString of Size n (no n: unlimited), text -> ftMemo, bytea -> ftBlob;
//   anything else is read as its text (ftMemo). NOT NULL makes a field Required.
// A table is read through its primary key: the keys are fetched through a server-side cursor in
// pages at open (the only thing held for every row), and row values a page at a time as the
// cursor needs them (keyset paging: WHERE key >= first key of the page ORDER BY key LIMIT n). A
// table without a primary key cannot be opened. A query runs as a server-side scroll cursor and is
// fetched in pages; it is read-only.
//
// Writing (tables). Post runs one UPDATE of the changed columns or one INSERT, Delete one
// DELETE, each in its own transaction unless the application started one. Statements are built
// from quoted identifiers and bound parameters only. UpdateMode decides what the WHERE clause
// compares besides the key, so that a post never overwrites another user's change unseen:
//   upWhereChanged (default)  the values read of the columns this post changes
//   upWhereAll                the values read of every column
//   upWhereKeyOnly            the key alone (the last writer wins)
// When no row matches, the post raises "the record was changed by another user", writes nothing
// and leaves the record in edit state with the user's values. Any refused statement raises
// EDatabaseError with the server's message, in the same way.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/db/DB.h"
#include "platform/db/UpdateMode.h"
#include "platform/sqlite/SQLite.h"   // TParams

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vcl {

class TPGDataSet;

/// One PostgreSQL database.
class TPGConnection : public TCustomSQLConnection {
  VCL_CLASS(TPGConnection, TCustomSQLConnection)
public:
  explicit TPGConnection(TComponent* AOwner);
  ~TPGConnection() override;

  const String& Host() const { return FHost; }
  void SetHost(const String& V) { SetParam(FHost, V); }
  int Port() const { return FPort; }
  void SetPort(int V);
  const String& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const String& V) { SetParam(FDatabaseName, V); }
  const String& UserName() const { return FUserName; }
  void SetUserName(const String& V) { SetParam(FUserName, V); }
  /// A service of the service file (PGSERVICEFILE or ~/.pg_service.conf).
  const String& Service() const { return FService; }
  void SetService(const String& V) { SetParam(FService, V); }
  /// Passed to libpq as it is (disable, prefer, require, verify-ca, verify-full); empty: libpq's default.
  const String& SSLMode() const { return FSSLMode; }
  void SetSSLMode(const String& V) { SetParam(FSSLMode, V); }
  /// Further settings as a libpq connection string ("host=... dbname=..."); the properties above
  /// win where both say something. EDatabaseError for a string that does not parse or holds a
  /// password. Raises while connected.
  const String& Params() const { return FParams; }
  void SetParams(const String& ConnInfo);
  /// The connection string used to connect (never holding a password).
  String ConnectionString() const;

  bool Connected() const override { return FConn != nullptr; }

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return FInTransaction; }
  /// Runs one statement with $1, $2 ... bound from Params in order; returns the rows changed.
  int ExecSQL(const String& SQL, const std::vector<Variant>& Params = {});

  pg_conn* Handle() const { return FConn; }
  /// The connection, opened when needed.
  pg_conn* CheckHandle();
  /// Raises EDatabaseError "What: <the server's message>".
  [[noreturn]] void RaiseError(const String& What, const pg_result* Result = nullptr) const;
  /// A name as an SQL identifier ("name" with inner quotes doubled).
  static String QuoteIdent(std::string_view Name);

protected:
  void DoOpen() override;
  void DoClose() override;

private:
  friend class TPGDataSet;
  void SetParam(String& Field, const String& Value);
  String FHost, FDatabaseName, FUserName, FService, FSSLMode, FParams;
  int FPort = 0;
  pg_conn* FConn = nullptr;
  bool FInTransaction = false;
};

/// What tables and queries share: the connection, the paged values and the value conversions.
class TPGDataSet : public TDataSet {
  VCL_CLASS(TPGDataSet, TDataSet)
public:
  explicit TPGDataSet(TComponent* AOwner);
  ~TPGDataSet() override;
  TPGConnection* Connection() const { return FConnection; }
  /// Raises while open.
  void SetConnection(TPGConnection* Value);
  /// Rows a page holds (default 512, at least 1).
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);
  /// Rows whose values were read from the server since the dataset was created.
  int64_t FetchedRows() const { return FFetchedRows; }
  void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
  const Variant* InternalGetValues(int Index) const override;
  void InternalClose() override;
  /// Fills the page with the rows from Start.
  virtual void FetchPage(int Start) const = 0;
  TPGConnection* CheckConnection() const;
  /// Runs a statement with text parameters (nullptr: NULL); raises on failure. The result is
  /// owned by the caller.
  std::unique_ptr<pg_result, void (*)(pg_result*)> Exec(const String& Sql, const std::vector<Variant>& Params,
                                                        const std::vector<TFieldType>& Types = {}) const;
  /// Field definitions from a result's columns (NotNull: per column, may be empty).
  void DefineFields(const pg_result* Result, const std::vector<bool>& NotNull);
  /// A value of a result cell as the field type stores it.
  static Variant ReadValue(const pg_result* Result, int Row, int Col, TFieldType T);
  /// A field value as the text parameter PostgreSQL reads for type T (empty optional: NULL).
  static bool ParamText(const Variant& V, TFieldType T, String& Out);
  void InvalidatePage() const { FPageCount = 0; }

  mutable std::vector<Variant> FPage;   // FPageCount rows of FieldCount values
  mutable int FPageStart = 0;
  mutable int FPageCount = 0;
  mutable int64_t FFetchedRows = 0;
  std::vector<TFieldType> FTypes;
  std::vector<unsigned> FTypeOids;

private:
  TPGConnection* FConnection = nullptr;
  int FPageSize = 512;
};

/// A table, editable through its primary key.
class TPGTable : public TPGDataSet {
  VCL_CLASS(TPGTable, TPGDataSet)
public:
  explicit TPGTable(TComponent* AOwner);
  ~TPGTable() override;
  const String& TableName() const { return FTableName; }
  /// Any text: it is only ever used as a quoted identifier. Raises while open.
  void SetTableName(const String& Value);
  TUpdateMode UpdateMode() const { return FUpdateMode; }
  void SetUpdateMode(TUpdateMode V) { FUpdateMode = V; }

protected:
  void InternalInitFieldDefs() override;
  void InternalOpen() override;
  void InternalClose() override;
  int InternalRecordCount() const override { return static_cast<int>(FKeys.size()); }
  int64_t InternalGetKey(int Index) const override { return FIds[static_cast<size_t>(Index)]; }
  int InternalFindKey(int64_t Key, int Hint) const override;
  int InternalPost(bool Inserting, int Index, std::vector<Variant>& Values) override;
  void InternalDelete(int Index) override;
  void InternalRefresh() override;
  void FetchPage(int Start) const override;

private:
  /// The key of a row: the key columns' text values, each followed by a NUL (a text value never
  /// holds one), so a key is one string to store, hash and compare.
  using TKey = String;
  static std::vector<String> KeyParts(const TKey& Key);
  void Describe();
  void LoadKeys();
  String Columns() const;            // the select list, every column
  String KeyList() const;            // "k1", "k2"
  String KeyParams(int First) const; // ($n, $n+1)
  TKey KeyOfRow(const pg_result* R, int Row, int FirstCol) const;
  int64_t IdFor(const TKey& Key);
  int PositionFor(const TKey& Key) const;
  /// Runs Body in a transaction of its own unless the application holds one.
  template <typename F> void InTransaction(F&& Body);
  String FTableName;
  TUpdateMode FUpdateMode = upWhereChanged;
  std::vector<String> FColumnNames;
  std::vector<int> FKeyCols;      // field indexes of the primary key, in key order
  std::vector<TKey> FKeys;        // in key order
  std::vector<int64_t> FIds;      // bookmark number of each key
  // The bookmark number of each key stays with the key while the table is open (a refresh or a
  // post that moves a row keeps it). The key -> number index is built when first needed; a fresh
  // open numbers the rows in order without it.
  std::unordered_map<TKey, int64_t> FIdOf;
  bool FIdIndexed = false;
  void IndexIds();
  int64_t FNextId = 1;
  mutable std::vector<int> FPositionOfId;   // cache: id -> index (rebuilt when stale)
  mutable bool FPositionsStale = true;
};

/// A SELECT with :name parameters; read-only.
class TPGQuery : public TPGDataSet {
  VCL_CLASS(TPGQuery, TPGDataSet)
public:
  explicit TPGQuery(TComponent* AOwner);
  ~TPGQuery() override;
  TStrings* SQL() const { return FSQL.get(); }
  void SetSQL(TStrings* Value);
  TParams& Params() { return FParams; }
  TParam* ParamByName(std::string_view Name) { return FParams.ParamByName(Name); }
  /// Runs a statement that returns no rows; returns the rows changed.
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
  void FetchPage(int Start) const override;

private:
  /// The SQL with :name turned into $n, and the values in $ order.
  String Translate(std::vector<Variant>& Values) const;
  void CloseCursor() const;
  std::unique_ptr<TStringList> FSQL;
  TParams FParams;
  String FCursor;          // the open cursor's name, or empty
  int FRowCount = 0;
};

} // namespace vcl
