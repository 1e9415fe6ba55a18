// SQLite datasets: column types, paged reading, posting with hostile names and values, failed
// posts, transactions, bad input, a process killed inside a transaction.
#include "platform/classes/Streaming.h"
#include "platform/rtl/Locale.h"
#include "sqlite/SQLiteFixture.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace vcl;

namespace {

class SQLiteTest : public sqltest::SQLiteFixture {};

TEST_F(SQLiteTest, DeclaredColumnTypesMapToFields) {
  struct Case {
    const char* Decl;
    TFieldType Type;
    int Size;
    bool Required;
  };
  const std::vector<Case> cases = {
      {"INT", ftInteger, 0, false},           {"MEDIUMINT", ftInteger, 0, false},
      {"INTEGER", ftLargeint, 0, false},      {"BIGINT NOT NULL", ftLargeint, 0, true},
      {"SMALLINT", ftSmallint, 0, false},     {"BOOLEAN", ftBoolean, 0, false},
      {"REAL", ftFloat, 0, false},            {"DOUBLE", ftFloat, 0, false},
      {"FLOAT", ftFloat, 0, false},           {"CURRENCY", ftCurrency, 0, false},
      {"MONEY", ftCurrency, 0, false},        {"DECIMAL(10,2)", ftBCD, 2, false},
      {"NUMERIC(8, 3)", ftBCD, 3, false},     {"DATE", ftDate, 0, false},
      {"TIME", ftTime, 0, false},             {"DATETIME", ftDateTime, 0, false},
      {"TIMESTAMP", ftDateTime, 0, false},    {"VARCHAR(20)", ftString, 20, false},
      {"char(3) not null", ftString, 3, true}, {"TEXT", ftMemo, 0, false},
      {"BLOB", ftBlob, 0, false},             {"", ftBlob, 0, false},
      {"UNSIGNED BIG INT", ftLargeint, 0, false},
  };
  String ddl = "CREATE TABLE types (";
  for (size_t i = 0; i < cases.size(); ++i) ddl += (i ? ", c" : "c") + std::to_string(i) + " " + cases[i].Decl;
  Conn->ExecSQL(ddl + ")");
  TSQLiteTable* t = Table("types");
  t->Open();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].Decl);
    TField* f = t->FieldByName("c" + std::to_string(i));
    EXPECT_EQ(f->DataType(), cases[i].Type);
    if (cases[i].Type == ftString || cases[i].Type == ftBCD) {
      EXPECT_EQ(f->Size(), cases[i].Size);
    }
    EXPECT_EQ(f->Required(), cases[i].Required);
  }
  EXPECT_EQ(static_cast<TBCDField*>(t->FieldByName("c11"))->Precision(), 10);
}

TEST_F(SQLiteTest, EveryFieldTypeRoundTrips) {
  Conn->ExecSQL("CREATE TABLE t (i INT, li INTEGER, si SMALLINT, b BOOLEAN, f REAL, c CURRENCY, d DECIMAL(10,4),"
                " dt DATE, tm TIME, ts DATETIME, s VARCHAR(10), m TEXT, bl BLOB)");
  const String bytes("\x00\x01\xfe\xff", 4);
  {
    TSQLiteTable* t = Table("t");
    t->Open();
    t->Append();
    t->FieldByName("i")->SetAsInteger(INT32_MIN);
    t->FieldByName("li")->SetAsLargeInt(INT64_MAX);
    t->FieldByName("si")->SetAsInteger(-32768);
    t->FieldByName("b")->SetAsBoolean(true);
    t->FieldByName("f")->SetAsFloat(0.1);
    t->FieldByName("c")->SetAsCurrency(Currency::FromRaw(123456789));
    t->FieldByName("d")->SetAsString("-1234.5678");
    t->FieldByName("dt")->SetAsDateTime(45351.0);
    t->FieldByName("tm")->SetAsDateTime(0.5);
    t->FieldByName("ts")->SetAsDateTime(45351.75);
    t->FieldByName("s")->SetAsString("zwölf€");
    t->FieldByName("m")->SetAsString("line1\nline2");
    static_cast<TBlobField*>(t->FieldByName("bl"))->SetAsBytes(bytes);
    t->Post();
    t->Append();   // a row of nulls
    t->Post();
    t->Free();
  }
  TSQLiteTable* t = Table("t");
  t->Open();
  EXPECT_EQ(t->RecordCount(), 2);
  EXPECT_EQ(t->FieldByName("i")->AsInteger(), INT32_MIN);
  EXPECT_EQ(t->FieldByName("li")->AsLargeInt(), INT64_MAX);
  EXPECT_EQ(t->FieldByName("si")->AsInteger(), -32768);
  EXPECT_TRUE(t->FieldByName("b")->AsBoolean());
  EXPECT_EQ(t->FieldByName("f")->AsFloat(), 0.1);
  EXPECT_EQ(t->FieldByName("c")->AsCurrency().Raw(), 123456789);
  EXPECT_EQ(t->FieldByName("d")->AsCurrency().Raw(), -12345678);
  EXPECT_EQ(t->FieldByName("dt")->AsDateTime(), 45351.0);
  EXPECT_EQ(t->FieldByName("tm")->AsDateTime(), 0.5);
  EXPECT_EQ(t->FieldByName("ts")->AsDateTime(), 45351.75);
  EXPECT_EQ(t->FieldByName("s")->AsString(), "zwölf€");
  EXPECT_EQ(t->FieldByName("m")->AsString(), "line1\nline2");
  EXPECT_EQ(static_cast<TBlobField*>(t->FieldByName("bl"))->AsBytes(), bytes);
  t->Next();
  for (int i = 0; i < t->FieldCount(); ++i) EXPECT_TRUE(t->Fields(i)->IsNull()) << t->Fields(i)->FieldName();
  EXPECT_EQ(Count("SELECT typeof(dt) = 'text' AND dt = '2024-02-29' FROM t LIMIT 1"), 1);
}

TEST_F(SQLiteTest, AStoredValueOutsideA32BitColumnRaisesWhenReadAsInteger) {
  Conn->ExecSQL("CREATE TABLE t (n INT)");
  Conn->ExecSQL("INSERT INTO t VALUES (?1)", {Variant(int64_t(1) << 33)});
  TSQLiteTable* t = Table("t");
  t->Open();
  EXPECT_THROW(t->FieldByName("n")->AsInteger(), EConvertError);
  EXPECT_EQ(t->FieldByName("n")->AsLargeInt(), int64_t(1) << 33);
}

TEST_F(SQLiteTest, OpeningALargeTableReadsOnePageOfValues) {
  Conn->ExecSQL("CREATE TABLE big (id INTEGER PRIMARY KEY, x REAL, name VARCHAR(20))");
  Conn->ExecSQL("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 100000) "
                "INSERT INTO big SELECT i, i * 0.5, 'n' || i FROM c");
  TSQLiteTable* t = Table("big");
  t->Open();
  EXPECT_EQ(t->FieldByName("id")->AsLargeInt(), 1);
  EXPECT_EQ(t->RecordCount(), 100000);
  EXPECT_LE(t->FetchedRows(), t->PageSize());
  EXPECT_GT(t->FetchedRows(), 0);
  // Elsewhere in the table: a few more pages (a column read for the first time on a page is
  // loaded into it), never the table.
  t->Last();
  EXPECT_EQ(t->FieldByName("name")->AsString(), "n100000");
  t->Prior();
  EXPECT_EQ(t->FieldByName("x")->AsFloat(), 49999.5);
  EXPECT_EQ(t->FieldByName("id")->AsLargeInt(), 99999);
  EXPECT_LE(t->FetchedRows(), 8 * t->PageSize());
}

TEST_F(SQLiteTest, ColumnsReadForTheFirstTimeLoadIntoTheirPage) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b TEXT)");
  Conn->ExecSQL("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 20) "
                "INSERT INTO t SELECT i, 'a' || i, 'b' || i FROM c");
  TSQLiteTable* t = Table("t");
  t->SetPageSize(4);
  t->Open();
  // Walk reading only a; later pages hold only a; then b is read on record 10, an edit copies
  // the whole row, and a filter and a lookup read columns the page lacks.
  for (t->First(); !t->Eof(); t->Next()) {
    const int i = t->RecNo();
    EXPECT_EQ(t->FieldByName("a")->AsString(), "a" + std::to_string(i));
    if (i == 10) {
      EXPECT_EQ(t->FieldByName("b")->AsString(), "b10");
    }
    if (i == 15) {
      t->Edit();
      t->FieldByName("a")->SetAsString("changed");
      t->Post();
      EXPECT_EQ(t->FieldByName("b")->AsString(), "b15");
      EXPECT_THROW(t->FieldByName("a")->SetText("a15"), EDatabaseError);   // outside edit state
    }
  }
  EXPECT_EQ(t->Lookup("b", Variant("b18"), "id").AsInt64(), 18);
  t->SetOnFilterRecord([](TDataSet* D, bool& Accept) { Accept = D->FieldByName("b")->AsString() == "b7"; });
  t->SetFiltered(true);
  EXPECT_EQ(t->RecordCount(), 1);
  EXPECT_EQ(t->FieldByName("a")->AsString(), "a7");
  EXPECT_EQ(Count("SELECT count(*) FROM t WHERE a = 'changed' AND b = 'b15'"), 1);
}

TEST_F(SQLiteTest, HostileNamesAndValuesCannotChangeTheStatements) {
  const String table = "t\"; DROP TABLE keep; --";
  const String column = "na\"me'); DELETE FROM keep; --";
  auto quote = [](const String& S) { return "\"" + StringReplaceAll(S, "\"", "\"\"") + "\""; };
  Conn->ExecSQL("CREATE TABLE keep (k INT)");
  Conn->ExecSQL("INSERT INTO keep VALUES (1)");
  Conn->ExecSQL("CREATE TABLE " + quote(table) + " (id INTEGER PRIMARY KEY, " + quote(column) + " TEXT)");
  const std::vector<String> values = {"'); DROP TABLE keep; --", "\"", "' OR 1=1 --", "SELECT * FROM keep;", String("a\0b", 3)};
  TSQLiteTable* t = Table(table);
  t->Open();
  for (const String& v : values) {
    t->Append();
    t->FieldByName(column)->SetAsString(v);
    t->Post();
  }
  t->First();
  t->Edit();
  t->FieldByName(column)->SetAsString("'; UPDATE keep SET k = 2; --");
  t->Post();
  t->Last();
  t->Delete();
  t->Close();
  t->Open();
  EXPECT_EQ(t->RecordCount(), 4);
  EXPECT_EQ(t->FieldByName(column)->AsString(), "'; UPDATE keep SET k = 2; --");
  t->Next();
  EXPECT_EQ(t->FieldByName(column)->AsString(), "\"");
  EXPECT_EQ(Count("SELECT k FROM keep"), 1);
  t->Next();
  EXPECT_EQ(t->FieldByName(column)->AsString(), "' OR 1=1 --");
}

TEST_F(SQLiteTest, AFailedPostKeepsTheUsersValuesAndStateAndWritesNothing) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(10) UNIQUE, n INT CHECK (n >= 0))");
  Conn->ExecSQL("INSERT INTO t (name, n) VALUES ('a', 1), ('b', 2)");
  TSQLiteTable* t = Table("t");
  t->Open();
  struct Case {
    const char* Name;
    std::function<void()> Change;
    const char* Message;
  };
  const std::vector<Case> cases = {
      {"unique constraint", [&] { t->FieldByName("name")->SetAsString("b"); }, "UNIQUE"},
      {"check constraint", [&] { t->FieldByName("n")->SetAsInteger(-5); }, "CHECK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    t->First();
    t->Edit();
    c.Change();
    const String name = t->FieldByName("name")->AsString();
    const int n = t->FieldByName("n")->AsInteger();
    try {
      t->Post();
      ADD_FAILURE() << "posted";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(c.Message), String::npos) << e.Message();
    }
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(t->FieldByName("name")->AsString(), name);
    EXPECT_EQ(t->FieldByName("n")->AsInteger(), n);
    t->Cancel();
    EXPECT_EQ(t->FieldByName("name")->AsString(), "a");
  }
  // An insert refused the same way stays an insert.
  t->Append();
  t->FieldByName("name")->SetAsString("a");
  EXPECT_THROW(t->Post(), EDatabaseError);
  EXPECT_EQ(t->State(), dsInsert);
  EXPECT_EQ(t->FieldByName("name")->AsString(), "a");
  t->FieldByName("name")->SetAsString("c");
  t->Post();
  EXPECT_EQ(Count("SELECT count(*) FROM t"), 3);
}

TEST_F(SQLiteTest, APostBlockedByAnotherConnectionsLockSucceedsOnceTheLockIsGone) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
  Conn->ExecSQL("INSERT INTO t (name) VALUES ('a')");
  TSQLiteConnection other(nullptr);
  other.SetDatabaseName(Db.Path());
  other.Open();
  other.StartTransaction();
  other.ExecSQL("UPDATE t SET name = 'locked'");
  Conn->SetBusyTimeout(0);
  TSQLiteTable* t = Table("t");
  t->Open();
  t->Edit();
  t->FieldByName("name")->SetAsString("mine");
  try {
    t->Post();
    FAIL() << "posted through a lock";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("locked"), String::npos) << e.Message();
  }
  EXPECT_EQ(t->State(), dsEdit);
  EXPECT_EQ(t->FieldByName("name")->AsString(), "mine");
  other.Rollback();
  t->Post();
  EXPECT_EQ(Count("SELECT name = 'mine' FROM t"), 1);
}

TEST_F(SQLiteTest, AnAutoIncrementKeyAndDefaultsAreReadBackAfterInsert) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, state TEXT DEFAULT 'new')");
  Conn->ExecSQL("INSERT INTO t (id, name) VALUES (41, 'x')");
  TSQLiteTable* t = Table("t");
  t->Open();
  t->Append();
  t->FieldByName("name")->SetAsString("y");
  t->Post();
  EXPECT_EQ(t->FieldByName("id")->AsInteger(), 42);
  EXPECT_EQ(t->FieldByName("state")->AsString(), "new");
  EXPECT_EQ(t->RecNo(), 2);
}

TEST_F(SQLiteTest, ApplicationTransactionsHoldTheDatasetsWrites) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
  TSQLiteTable* t = Table("t");
  t->Open();
  Conn->StartTransaction();
  for (const char* n : {"a", "b"}) {
    t->Append();
    t->FieldByName("name")->SetAsString(n);
    t->Post();
  }
  EXPECT_TRUE(Conn->InTransaction());
  Conn->Rollback();
  t->Refresh();
  EXPECT_EQ(t->RecordCount(), 0);
  Conn->StartTransaction();
  t->Append();
  t->FieldByName("name")->SetAsString("c");
  t->Post();
  Conn->Commit();
  t->Refresh();
  EXPECT_EQ(t->RecordCount(), 1);
}

TEST_F(SQLiteTest, QueriesBindNamedParametersAndAreReadOnly) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, price REAL)");
  Conn->ExecSQL("INSERT INTO t (name, price) VALUES ('a', 1), ('b', 2), ('c', 3), (':min', 4)");
  TSQLiteQuery q(nullptr);
  q.SetConnection(Conn);
  q.SQL()->SetText("SELECT name, price * 2 AS twice FROM t -- :ignored\nWHERE price >= :min AND name <> ':min' ORDER BY id");
  ASSERT_EQ(q.Params().Count(), 1);
  q.ParamByName("min")->SetAsFloat(2);
  q.SetPageSize(1);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FetchedRows(), 1);
  EXPECT_EQ(q.FieldByName("twice")->DataType(), ftFloat);
  String names;
  for (q.First(); !q.Eof(); q.Next()) names += q.FieldByName("name")->AsString();
  EXPECT_EQ(names, "bc");
  EXPECT_FALSE(q.CanModify());
  EXPECT_THROW(q.Edit(), EDatabaseError);
  EXPECT_THROW(q.ParamByName("max"), EDatabaseError);
  q.Close();
  q.SQL()->SetText("UPDATE t SET price = price + :by");
  q.ParamByName("by")->SetAsInteger(10);
  EXPECT_EQ(q.ExecSQL(), 4);
  EXPECT_EQ(Count("SELECT sum(price) FROM t"), 50);
}

TEST_F(SQLiteTest, BadInputRaisesClearDatabaseErrors) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
  const String notADb = Db.Path() + ".txt";
  {
    std::ofstream f(notADb);
    f << "this is not a database, just some text that is long enough to have a header......\n";
  }
  struct Case {
    const char* Name;
    std::function<void()> Do;
    const char* Mentions;
  };
  const std::vector<Case> cases = {
      {"invalid SQL", [&] {
         TSQLiteQuery q(nullptr);
         q.SetConnection(Conn);
         q.SQL()->SetText("SELEC name FROM t");
         q.Open();
       }, "syntax error"},
      {"a missing table", [&] { Table("nope")->Open(); }, "'nope' not found"},
      {"a missing column", [&] {
         TSQLiteQuery q(nullptr);
         q.SetConnection(Conn);
         q.SQL()->SetText("SELECT colour FROM t");
         q.Open();
       }, "colour"},
      {"a wrong parameter name", [&] {
         TSQLiteQuery q(nullptr);
         q.SQL()->SetText("SELECT * FROM t WHERE id = :id");
         q.ParamByName("ident");
       }, "'ident'"},
      {"two statements in one query", [&] {
         TSQLiteQuery q(nullptr);
         q.SetConnection(Conn);
         q.SQL()->SetText("SELECT 1; DROP TABLE t");
         q.Open();
       }, "more than one statement"},
      {"a file that is not a database", [&] {
         TSQLiteConnection c(nullptr);
         c.SetDatabaseName(notADb);
         c.Open();
       }, "not a database"},
      {"a missing file without CreateIfMissing", [&] {
         TSQLiteConnection c(nullptr);
         c.SetDatabaseName(Db.Path() + ".missing");
         c.Open();
       }, "does not exist"},
      {"a table without a connection", [&] {
         TSQLiteTable t(nullptr);
         t.SetTableName("t");
         t.Open();
       }, "No connection"},
      {"a statement with a wrong number of parameters", [&] { Conn->ExecSQL("INSERT INTO t (name) VALUES (?1)"); }, "parameters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      c.Do();
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(c.Mentions), String::npos) << e.Message();
    }
  }
  std::ifstream missing(Db.Path() + ".missing");
  EXPECT_FALSE(missing.good());   // nothing was created
  std::remove(notADb.c_str());
  EXPECT_EQ(Count("SELECT count(*) FROM sqlite_schema WHERE name = 't'"), 1);
}

TEST_F(SQLiteTest, AProcessKilledInsideATransactionLeavesTheDatabaseConsistent) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
  Conn->ExecSQL("INSERT INTO t (name) VALUES ('before')");
  Conn->Close();
  int ready[2], hold[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(hold), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child writes half a transaction, says so, and waits to be killed.
    close(ready[0]);
    close(hold[1]);
    TSQLiteConnection c(nullptr);
    c.SetDatabaseName(Db.Path());
    c.Open();
    c.StartTransaction();
    TSQLiteTable t(nullptr);
    t.SetConnection(&c);
    t.SetTableName("t");
    t.Open();
    for (int i = 0; i < 500; ++i) {
      t.Append();
      t.FieldByName("name")->SetAsString("half " + std::to_string(i));
      t.Post();
    }
    t.First();
    t.Edit();
    t.FieldByName("name")->SetAsString("changed");
    t.Post();
    char c1 = 'r';
    if (write(ready[1], &c1, 1) != 1) _exit(2);
    char c2;
    while (read(hold[0], &c2, 1) != 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(hold[0]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(hold[1]);
  ASSERT_TRUE(WIFSIGNALED(status));

  Conn->Open();
  TSQLiteQuery check(nullptr);
  check.SetConnection(Conn);
  check.SQL()->SetText("PRAGMA integrity_check");
  check.Open();
  EXPECT_EQ(check.Fields(0)->AsString(), "ok");
  check.Close();
  TSQLiteTable* t = Table("t");
  t->Open();
  EXPECT_EQ(t->RecordCount(), 1);
  EXPECT_EQ(t->FieldByName("name")->AsString(), "before");
}

TEST_F(SQLiteTest, AFormConnectsAndOpensAfterDeferredActivation) {
  Conn->ExecSQL("CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT)");
  Conn->ExecSQL("INSERT INTO people (name) VALUES ('Ann')");
  const String form =
      "object Holder: TComponent\n"
      "  object Db1: TSQLiteConnection\n"
      "    DatabaseName = 'placeholder.db'\n"
      "    Connected = True\n"
      "  end\n"
      "  object People: TSQLiteTable\n"
      "    Connection = Db1\n"
      "    TableName = 'people'\n"
      "    Active = True\n"
      "  end\n"
      "  object Source1: TDataSource\n"
      "    DataSet = People\n"
      "  end\n"
      "  object Named: TSQLiteQuery\n"
      "    Connection = Db1\n"
      "    SQL.Strings = (\n"
      "      'SELECT name FROM people'\n"
      "      'WHERE name = :who')\n"
      "  end\n"
      "end\n";
  TReaderOptions options;
  options.DeferActivation = true;
  TComponent* root = ReadComponentText(form, nullptr, options);
  auto* db = static_cast<TSQLiteConnection*>(root->FindComponent("Db1"));
  auto* people = static_cast<TSQLiteTable*>(root->FindComponent("People"));
  EXPECT_FALSE(db->Connected());
  EXPECT_FALSE(people->Active());
  db->SetDatabaseName(Db.Path());
  TComponent::ActivateDeferredTree(root);
  EXPECT_TRUE(people->Active());
  EXPECT_EQ(people->FieldByName("name")->AsString(), "Ann");
  auto* source = static_cast<TDataSource*>(root->FindComponent("Source1"));
  EXPECT_EQ(source->State(), dsBrowse);
  auto* named = static_cast<TSQLiteQuery*>(root->FindComponent("Named"));
  named->ParamByName("who")->SetAsString("Ann");
  TStringList names;
  named->GetFieldNames(&names);
  EXPECT_EQ(names.ToVector(), std::vector<String>{"name"});
  named->Open();
  EXPECT_EQ(named->RecordCount(), 1);
  EXPECT_NE(WriteComponentText(root).find("'WHERE name = :who'"), String::npos);
  db->Free();   // the table loses its connection and closes
  EXPECT_EQ(people->Connection(), nullptr);
  EXPECT_FALSE(people->Active());
  EXPECT_EQ(source->State(), dsInactive);
  root->Free();
}

TEST_F(SQLiteTest, OnPostErrorCanAbortQuietlyOrRetryAfterFixingTheValue) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT UNIQUE)");
  Conn->ExecSQL("INSERT INTO t (name) VALUES ('a'), ('b')");
  TSQLiteTable* t = Table("t");
  t->Open();
  int calls = 0;
  t->SetOnPostError([&](TDataSet*, EDatabaseError& E, TDataAction& Action) {
    ++calls;
    EXPECT_NE(E.Message().find("UNIQUE"), String::npos);
    Action = daAbort;
  });
  t->Edit();
  t->FieldByName("name")->SetAsString("b");
  EXPECT_NO_THROW(t->Post());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t->State(), dsEdit);
  EXPECT_EQ(t->FieldByName("name")->AsString(), "b");
  t->SetOnPostError([&](TDataSet* D, EDatabaseError&, TDataAction& Action) {
    ++calls;
    D->FieldByName("name")->SetAsString("c");
    Action = daRetry;
  });
  t->Post();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(t->State(), dsBrowse);
  EXPECT_EQ(Count("SELECT count(*) FROM t WHERE name = 'c'"), 1);
}

TEST_F(SQLiteTest, ADatabaseFileNameWithQuotesAndKeywordsIsJustAName) {
  const String path = Db.Path() + "'; DROP TABLE t; --\".db";
  {
    TSQLiteConnection c(nullptr);
    c.SetDatabaseName(path);
    c.SetCreateIfMissing(true);
    c.Open();
    c.ExecSQL("CREATE TABLE t (n TEXT)");
    c.ExecSQL("INSERT INTO t VALUES (?1)", {Variant("'); DROP TABLE t; --")});
  }
  TSQLiteConnection c(nullptr);
  c.SetDatabaseName(path);
  TSQLiteTable t(nullptr);
  t.SetConnection(&c);
  t.SetTableName("t");
  t.Open();
  EXPECT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(t.FieldByName("n")->AsString(), "'); DROP TABLE t; --");
  t.Close();
  c.Close();
  std::remove(path.c_str());
}

} // namespace
