// How a table's rows are identified: tables WITHOUT ROWID, user columns named rowid, oid and
// _rowid_, posts that change the key, the exactly-one-row check of every UPDATE and DELETE, and
// reads that meet a lock or a corrupt page.
#include "platform/rtl/Locale.h"
#include "sqlite/SQLiteFixture.h"

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

using namespace vcl;

namespace {

class RowIdentityTest : public sqltest::SQLiteFixture {
protected:
  static String Walk(TDataSet* D, const String& Field) {
    String out;
    for (D->First(); !D->Eof(); D->Next()) out += D->FieldByName(Field)->AsString();
    return out;
  }
};

TEST_F(RowIdentityTest, EveryKindOfTableIsReadEditedAndDeletedOneRowAtATime) {
  struct Case {
    const char* Name;
    const char* Create;
    const char* Rows;          // three rows whose v is a, b, c
    const char* Order;         // v of the rows in key order
    std::function<void(TDataSet*)> NewKey;   // sets the key columns of an appended row (v = d)
    const char* Final;         // v in key order after b became B, a was deleted and d appended
  };
  const std::vector<Case> cases = {
      {"a user column named rowid shared by two rows", "CREATE TABLE t (rowid INT, v TEXT)",
       "INSERT INTO t VALUES (7, 'a'), (7, 'b'), (8, 'c')", "abc", [](TDataSet* D) { D->FieldByName("rowid")->SetAsInteger(7); },
       "Bcd"},
      {"user columns named rowid and oid", "CREATE TABLE t (rowid INT, oid INT, v TEXT)",
       "INSERT INTO t VALUES (1, 1, 'a'), (1, 1, 'b'), (1, 1, 'c')", "abc", [](TDataSet*) {}, "Bcd"},
      {"an INTEGER PRIMARY KEY named rowid", "CREATE TABLE t (rowid INTEGER PRIMARY KEY, v TEXT)",
       "INSERT INTO t VALUES (30, 'a'), (10, 'b'), (20, 'c')", "bca", [](TDataSet* D) { D->FieldByName("rowid")->SetAsInteger(15); },
       "Bdc"},
      {"WITHOUT ROWID with a text key", "CREATE TABLE t (code TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID",
       "INSERT INTO t VALUES ('m', 'a'), ('k', 'b'), ('z', 'c')", "bac",
       [](TDataSet* D) { D->FieldByName("code")->SetAsString("l"); }, "Bdc"},
      {"WITHOUT ROWID with a two-column key in declared order",
       "CREATE TABLE t (a INT, b TEXT, v TEXT, PRIMARY KEY (b, a)) WITHOUT ROWID",
       "INSERT INTO t VALUES (2, 'x', 'a'), (1, 'y', 'b'), (1, 'x', 'c')", "cab",
       [](TDataSet* D) {
         D->FieldByName("a")->SetAsInteger(0);
         D->FieldByName("b")->SetAsString("y");
       },
       "cdB"},
      {"all three rowid names taken, a primary key",
       "CREATE TABLE t (rowid INT, oid INT, _rowid_ INT, code TEXT PRIMARY KEY, v TEXT)",
       "INSERT INTO t VALUES (1, 1, 1, 'q', 'a'), (1, 1, 1, 'p', 'b'), (1, 1, 1, 'r', 'c')", "bac",
       [](TDataSet* D) { D->FieldByName("code")->SetAsString("s"); }, "Bcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Conn->ExecSQL("DROP TABLE IF EXISTS t");
    Conn->ExecSQL(c.Create);
    Conn->ExecSQL(c.Rows);
    TSQLiteTable* t = Table("t");
    t->SetPageSize(2);
    t->Open();
    EXPECT_EQ(Walk(t, "v"), c.Order);
    ASSERT_TRUE(t->Locate("v", Variant("b")));
    t->Edit();
    t->FieldByName("v")->SetAsString("B");
    t->Post();
    EXPECT_EQ(t->FieldByName("v")->AsString(), "B");
    EXPECT_EQ(Count("SELECT count(*) FROM t WHERE v = 'B'"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM t WHERE v = 'b'"), 0);
    ASSERT_TRUE(t->Locate("v", Variant("a")));
    t->Delete();
    EXPECT_EQ(Count("SELECT count(*) FROM t"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM t WHERE v = 'a'"), 0);
    t->Append();
    c.NewKey(t);
    t->FieldByName("v")->SetAsString("d");
    t->Post();
    EXPECT_EQ(t->FieldByName("v")->AsString(), "d");
    EXPECT_EQ(Walk(t, "v"), c.Final);
    t->Close();
    t->Open();
    EXPECT_EQ(Walk(t, "v"), c.Final);
    EXPECT_EQ(Count("SELECT count(*) FROM t"), 3);
    delete t;
  }
}

TEST_F(RowIdentityTest, APostThatChangesTheKeyMovesTheRecordToItsPlace) {
  struct Case {
    const char* Name;
    const char* Create;
    const char* KeyField;
    Variant NewKey;
  };
  const std::vector<Case> cases = {
      {"rowid through an INTEGER PRIMARY KEY", "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)", "id", Variant(int64_t(99))},
      {"WITHOUT ROWID", "CREATE TABLE t (id INT PRIMARY KEY, v TEXT) WITHOUT ROWID", "id", Variant(int64_t(99))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Conn->ExecSQL("DROP TABLE IF EXISTS t");
    Conn->ExecSQL(c.Create);
    Conn->ExecSQL("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e')");
    TSQLiteTable* t = Table("t");
    t->SetPageSize(2);
    t->Open();
    t->First();
    t->Edit();
    t->FieldByName(c.KeyField)->SetValue(c.NewKey);
    t->Post();
    EXPECT_EQ(t->RecNo(), 5);
    EXPECT_EQ(t->FieldByName("v")->AsString(), "a");
    const TBookmark moved = t->GetBookmark();
    EXPECT_EQ(Walk(t, "v"), "bcdea");
    t->GotoBookmark(moved);
    EXPECT_EQ(t->FieldByName("v")->AsString(), "a");
    t->Edit();
    t->FieldByName("v")->SetAsString("A");
    t->Post();
    EXPECT_EQ(Count("SELECT count(*) FROM t WHERE id = 99 AND v = 'A'"), 1);
    delete t;
  }
}

TEST_F(RowIdentityTest, AnUpdateOrDeleteThatFindsNoRowRaisesAndChangesNothing) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
  Conn->ExecSQL("INSERT INTO t VALUES (1, 'a'), (2, 'b')");
  TSQLiteTable* t = Table("t");
  t->Open();
  Conn->ExecSQL("DELETE FROM t WHERE id = 1");   // another user's change
  t->First();
  t->Edit();
  t->FieldByName("v")->SetAsString("mine");
  try {
    t->Post();
    ADD_FAILURE() << "posted";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("the record was changed by another user"), String::npos) << e.Message();
  }
  EXPECT_EQ(t->State(), dsEdit);
  EXPECT_EQ(t->FieldByName("v")->AsString(), "mine");
  t->Cancel();
  try {
    t->Delete();
    ADD_FAILURE() << "deleted";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("the record was changed by another user"), String::npos) << e.Message();
  }
  EXPECT_EQ(t->RecordCount(), 2);
  EXPECT_EQ(Count("SELECT count(*) FROM t WHERE v = 'b'"), 1);
}

TEST_F(RowIdentityTest, AStatementThatWouldChangeTwoRowsIsUndoneAlsoInsideTheApplicationsTransaction) {
  // A primary key of a rowid table may hold nulls, so two rows can share one: neither changes.
  Conn->ExecSQL("CREATE TABLE t (rowid INT, oid INT, _rowid_ INT, code TEXT PRIMARY KEY, v TEXT)");
  Conn->ExecSQL("INSERT INTO t VALUES (1, 1, 1, NULL, 'a'), (2, 2, 2, NULL, 'b'), (3, 3, 3, 'k', 'c')");
  TSQLiteTable* t = Table("t");
  t->SetUpdateMode(upWhereKeyOnly);   // the key alone names the row
  t->Open();
  for (const bool appTransaction : {false, true}) {
    SCOPED_TRACE(appTransaction ? "inside the application's transaction" : "in a transaction of its own");
    if (appTransaction) Conn->StartTransaction();
    t->First();
    t->Edit();
    t->FieldByName("v")->SetAsString("x");
    EXPECT_THROW(t->Post(), EDatabaseError);
    t->Cancel();
    EXPECT_THROW(t->Delete(), EDatabaseError);
    EXPECT_EQ(Count("SELECT count(*) FROM t"), 3);
    EXPECT_EQ(Count("SELECT count(*) FROM t WHERE v = 'x'"), 0);
    EXPECT_EQ(Conn->InTransaction(), appTransaction);
    // The row with a key of its own still posts.
    t->Last();
    t->Edit();
    t->FieldByName("v")->SetAsString(appTransaction ? "C2" : "C1");
    t->Post();
    if (appTransaction) Conn->Commit();
    EXPECT_EQ(Count(appTransaction ? "SELECT count(*) FROM t WHERE v = 'C2'" : "SELECT count(*) FROM t WHERE v = 'C1'"), 1);
  }
  // Comparing the value read as well tells the two rows apart: only the one shown changes.
  t->Close();
  t->SetUpdateMode(upWhereChanged);
  t->Open();
  t->First();
  t->Edit();
  t->FieldByName("v")->SetAsString("x");
  t->Post();
  EXPECT_EQ(Count("SELECT count(*) FROM t WHERE v = 'x' AND rowid = 1"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM t WHERE v = 'b'"), 1);
}

TEST_F(RowIdentityTest, ATableWithNoWayToNameItsRowsDoesNotOpen) {
  Conn->ExecSQL("CREATE TABLE t (rowid INT, OID INT, _ROWID_ INT, v TEXT)");
  TSQLiteTable* t = Table("t");
  try {
    t->Open();
    ADD_FAILURE() << "opened";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("no primary key"), String::npos) << e.Message();
  }
  EXPECT_FALSE(t->Active());
}

// ---- reads that meet a lock or a corrupt page

/// A second connection holding an exclusive lock on the file until it goes.
struct ExclusiveLock {
  sqlite3* Db = nullptr;
  explicit ExclusiveLock(const std::string& Path) {
    EXPECT_EQ(sqlite3_open_v2(Path.c_str(), &Db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(Db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(Db);
  }
  ~ExclusiveLock() {
    sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(Db);
  }
};

TEST_F(RowIdentityTest, APageThatCannotBeReadForALockRaisesInsteadOfShowingNulls) {
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
  Conn->ExecSQL("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')");
  Conn->SetBusyTimeout(0);
  TSQLiteTable* t = Table("t");
  t->SetPageSize(2);
  t->Open();
  EXPECT_EQ(t->FieldByName("v")->AsString(), "a");
  {
    ExclusiveLock lock(Db.Path());
    t->Next();
    EXPECT_EQ(t->FieldByName("v")->AsString(), "b");   // the page already read
    try {
      t->Next();
      ADD_FAILURE() << "read " << t->FieldByName("v")->AsString();
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find("locked"), String::npos) << e.Message();
    }
  }
  // Once the lock is gone the same page reads.
  t->First();
  EXPECT_EQ(Walk(t, "v"), "abcd");
}

TEST_F(RowIdentityTest, AQueryPageWhoseStepFailsRaisesWithTheDatabasesMessage) {
  // An open query holds its statement (and so its read lock) from page to page; a failing step
  // is injected by interrupting the statement through the progress handler.
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
  Conn->ExecSQL("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')");
  TSQLiteQuery q(nullptr);
  q.SetConnection(Conn);
  q.SetPageSize(2);
  q.SQL()->SetText("SELECT v FROM t ORDER BY id");
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsString(), "a");
  sqlite3_progress_handler(Conn->Handle(), 1, [](void*) { return 1; }, nullptr);
  q.Next();
  try {
    q.Next();
    ADD_FAILURE() << "read " << q.Fields(0)->AsString();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("interrupted"), String::npos) << e.Message();
  }
  sqlite3_progress_handler(Conn->Handle(), 0, nullptr, nullptr);
  q.Close();
  q.Open();
  EXPECT_EQ(Walk(&q, "v"), "abcd");
}

TEST_F(RowIdentityTest, ACorruptPageRaisesWithTheDatabasesMessage) {
  // Each row's text spills into overflow pages filled with its own letter; the first overflow
  // page of row 4 then gets a next-page number far past the end of the file.
  Conn->ExecSQL("PRAGMA page_size = 4096");
  Conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT)");
  for (int i = 1; i <= 6; ++i)
    Conn->ExecSQL("INSERT INTO t VALUES (?1, ?2)", {Variant(int64_t(i)), Variant(String(20000, static_cast<char>('a' + i)))});
  Conn->Close();
  {
    std::fstream f(Db.Path(), std::ios::in | std::ios::out | std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::string fill(4092, static_cast<char>('a' + 4));
    size_t page = std::string::npos;
    for (size_t p = 4096; p + 4096 <= bytes.size() && page == std::string::npos; p += 4096)
      if (bytes.compare(p + 4, 4092, fill) == 0) page = p;
    ASSERT_NE(page, std::string::npos);
    f.seekp(static_cast<std::streamoff>(page));
    f.write("\x7f\xff\xff\xff", 4);
  }
  Conn->Open();
  TSQLiteTable* t = Table("t");
  t->SetPageSize(2);
  t->Open();
  EXPECT_EQ(t->RecordCount(), 6);
  EXPECT_EQ(t->FieldByName("s")->AsString().substr(0, 3), "bbb");
  t->Next();
  try {
    t->Next();   // rows 3 and 4 share a page
    EXPECT_EQ(t->FieldByName("s")->AsString().size(), 20000u);
    ADD_FAILURE() << "read a corrupt row";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("malformed"), String::npos) << e.Message();
  }
}

} // namespace
