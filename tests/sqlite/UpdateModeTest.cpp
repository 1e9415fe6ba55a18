// Update modes of the SQLite table: what another user's change between reading and posting does to
// this dataset's UPDATE and DELETE, with two connections on one file and with a second process.
#include "sqlite/SQLiteFixture.h"

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace vcl;

namespace {

const char* const kSchema =
    "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b TEXT, n REAL, d DATE, flag BOOLEAN, raw)";
const char* const kRow = "INSERT INTO t VALUES (1, 'a0', 'b0', 1.5, '2024-01-02', 1, x'0102')";

class UpdateModeTest : public sqltest::SQLiteFixture {
protected:
  void SetUp() override {
    SQLiteFixture::SetUp();
    Conn->ExecSQL(kSchema);
    Conn->ExecSQL(kRow);
    Other = sqltest::NewDatabase(Owner.get(), Db);
  }
  /// The table t on a connection, open on its first row.
  TSQLiteTable* Open(TSQLiteConnection* C, TUpdateMode Mode) {
    auto* t = new TSQLiteTable(Owner.get());
    t->SetConnection(C);
    t->SetTableName("t");
    t->SetUpdateMode(Mode);
    t->Open();
    return t;
  }
  String Text(const String& Sql) {
    TSQLiteQuery q(nullptr);
    q.SetConnection(Conn);
    q.SQL()->SetText(Sql);
    q.Open();
    return q.Fields(0)->AsString();
  }
  /// Posts and says whether the post was refused as another user's change; a refused post must
  /// leave the record in edit state.
  static bool RefusedAsChanged(const std::function<void()>& Action) {
    try {
      Action();
      return false;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(SRecordChangedByAnotherUser), String::npos) << e.Message();
      return true;
    }
  }
  TSQLiteConnection* Other = nullptr;
};

TEST_F(UpdateModeTest, AChangeByAnotherConnectionIsNeverOverwrittenUnseen) {
  struct Case {
    const char* Name;
    TUpdateMode Mode;
    const char* TheirField;   // the other user changes this field to Theirs and posts first
    Variant Theirs;
    const char* MyField;      // then this dataset, which read the row before, changes this one
    Variant Mine;
    bool Refused;
    const char* Check;        // a query of one number that is 1 afterwards
  };
  const std::vector<Case> cases = {
      {"changed fields, the same text column", upWhereChanged, "a", Variant("theirs"), "a", Variant("mine"), true,
       "SELECT count(*) FROM t WHERE a = 'theirs'"},
      {"changed fields, different columns: both kept", upWhereChanged, "a", Variant("theirs"), "b", Variant("mine"),
       false, "SELECT count(*) FROM t WHERE a = 'theirs' AND b = 'mine'"},
      {"changed fields, the same real column", upWhereChanged, "n", Variant(2.25), "n", Variant(3.5), true,
       "SELECT count(*) FROM t WHERE n = 2.25"},
      {"changed fields, the same date column", upWhereChanged, "d", Variant::FromDateTime(EncodeDate(2025, 5, 6)), "d",
       Variant::FromDateTime(EncodeDate(2026, 7, 8)), true, "SELECT count(*) FROM t WHERE d = '2025-05-06'"},
      {"changed fields, the same Boolean column", upWhereChanged, "flag", Variant(false), "flag", Variant(false), true,
       "SELECT count(*) FROM t WHERE flag = 0"},
      {"changed fields, the same untyped column", upWhereChanged, "raw", Variant("zz"), "raw", Variant("mine"), true,
       "SELECT count(*) FROM t WHERE raw = CAST('zz' AS BLOB)"},
      {"all fields, a column this post leaves alone", upWhereAll, "a", Variant("theirs"), "b", Variant("mine"), true,
       "SELECT count(*) FROM t WHERE a = 'theirs' AND b = 'b0'"},
      {"all fields, a date this post leaves alone", upWhereAll, "d", Variant::FromDateTime(EncodeDate(2025, 5, 6)), "b",
       Variant("mine"), true, "SELECT count(*) FROM t WHERE d = '2025-05-06' AND b = 'b0'"},
      {"key only: the last writer wins", upWhereKeyOnly, "a", Variant("theirs"), "a", Variant("mine"), false,
       "SELECT count(*) FROM t WHERE a = 'mine'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Conn->ExecSQL("DELETE FROM t");
    Conn->ExecSQL(kRow);
    TSQLiteTable* mine = Open(Conn, c.Mode);
    TSQLiteTable* theirs = Open(Other, upWhereChanged);
    mine->Edit();   // read before the other user's change
    theirs->Edit();
    theirs->FieldByName(c.TheirField)->SetValue(c.Theirs);
    theirs->Post();
    mine->FieldByName(c.MyField)->SetValue(c.Mine);
    EXPECT_EQ(RefusedAsChanged([&] { mine->Post(); }), c.Refused);
    if (c.Refused) {
      EXPECT_EQ(mine->State(), dsEdit);
      EXPECT_EQ(mine->FieldByName(c.MyField)->Value(), c.Mine);
      mine->Cancel();
    }
    EXPECT_EQ(Count(c.Check), 1);
    delete mine;
    delete theirs;
  }
}

TEST_F(UpdateModeTest, ValuesStoredInAnotherFormThanThisDatasetWritesDoNotCountAsChanges) {
  // A date written by another program with a space and seconds, a Boolean stored as 7, a decimal
  // with more digits than the field keeps, a number in an untyped column: nobody changed them.
  Conn->ExecSQL("CREATE TABLE f (id INTEGER PRIMARY KEY, at DATETIME, flag BOOLEAN, price DECIMAL(10,2), raw, v TEXT)");
  Conn->ExecSQL("INSERT INTO f VALUES (1, '2024-01-02 03:04:05', 7, 1.23456789, 42, 'x')");
  struct Case {
    const char* Name;
    TUpdateMode Mode;
    const char* Field;
  };
  const std::vector<Case> cases = {
      {"changed fields, the date time itself", upWhereChanged, "at"},
      {"changed fields, the Boolean itself", upWhereChanged, "flag"},
      {"changed fields, the decimal itself", upWhereChanged, "price"},
      {"changed fields, the untyped column itself", upWhereChanged, "raw"},
      {"all fields, another column", upWhereAll, "v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* t = new TSQLiteTable(Owner.get());
    t->SetConnection(Conn);
    t->SetTableName("f");
    t->SetUpdateMode(c.Mode);
    t->Open();
    t->Edit();
    TField* f = t->FieldByName(c.Field);
    const String field = c.Field;
    if (field == "at") f->SetAsDateTime(EncodeDate(2030, 1, 1));
    if (field == "flag") f->SetAsBoolean(false);
    if (field == "price") f->SetAsFloat(9.5);
    if (field == "raw" || field == "v") f->SetAsString("new");
    t->Post();
    EXPECT_EQ(t->State(), dsBrowse);
    delete t;
  }
  EXPECT_EQ(Count("SELECT count(*) FROM f WHERE flag = 0 AND price = 9.5 AND raw = CAST('new' AS BLOB) AND v = 'new'"), 1);
  EXPECT_EQ(Text("SELECT substr(at, 1, 10) FROM f"), "2030-01-01");
}

TEST_F(UpdateModeTest, ADeleteUnderAllFieldsRefusesARowAnotherUserChanged) {
  struct Case {
    const char* Name;
    TUpdateMode Mode;
    bool Refused;
  };
  const std::vector<Case> cases = {
      {"all fields", upWhereAll, true},
      {"changed fields: nothing of the row is compared", upWhereChanged, false},
      {"key only", upWhereKeyOnly, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Conn->ExecSQL("DELETE FROM t");
    Conn->ExecSQL(kRow);
    TSQLiteTable* mine = Open(Conn, c.Mode);
    Other->ExecSQL("UPDATE t SET d = '2025-01-01'");
    EXPECT_EQ(RefusedAsChanged([&] { mine->Delete(); }), c.Refused);
    EXPECT_EQ(Count("SELECT count(*) FROM t"), c.Refused ? 1 : 0);
    EXPECT_EQ(mine->RecordCount(), c.Refused ? 1 : 0);
    delete mine;
  }
}

TEST_F(UpdateModeTest, AChangeByAnotherProcessBetweenReadAndPostIsRefused) {
  TSQLiteTable* mine = Open(Conn, upWhereChanged);
  mine->Edit();
  EXPECT_EQ(mine->FieldByName("a")->AsString(), "a0");
  // Another process changes the row on its own connection and exits.
  const std::string path = Db.Path();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "UPDATE t SET a = 'other process' WHERE id = 1", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    ::_exit(rc == SQLITE_OK ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  mine->FieldByName("a")->SetAsString("mine");
  EXPECT_TRUE(RefusedAsChanged([&] { mine->Post(); }));
  EXPECT_EQ(mine->State(), dsEdit);
  EXPECT_EQ(mine->FieldByName("a")->AsString(), "mine");
  EXPECT_EQ(Text("SELECT a FROM t"), "other process");
  // Seen again after a refresh, the row takes the change.
  mine->Cancel();
  mine->Refresh();
  mine->Edit();
  mine->FieldByName("a")->SetAsString("mine");
  mine->Post();
  EXPECT_EQ(Text("SELECT a FROM t"), "mine");
}

TEST_F(UpdateModeTest, TheModeIsAPublishedPropertyStoredOnlyAwayFromChangedFields) {
  TSQLiteTable t(nullptr);
  EXPECT_EQ(t.UpdateMode(), upWhereChanged);
  const TPropInfo* p = GetPropInfo(&t, "UpdateMode");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(IsStoredProp(&t, *p));
  t.SetUpdateMode(upWhereKeyOnly);
  EXPECT_TRUE(IsStoredProp(&t, *p));
}

} // namespace
