// PostgreSQL datasets against a real server: field types, paging, lost updates between two
// connections, hostile names, refused posts, a connection killed in the middle, and queries.
#include "postgres/PGFixture.h"

#include <memory>

using namespace vcl;

namespace {

class PG : public ::testing::Test {
protected:
  void SetUp() override {
    Owner = std::make_unique<TComponent>(nullptr);
    Conn = pgtest::NewConnection(Owner.get());
  }
  void TearDown() override { Owner.reset(); }
  /// A second, independent session, as another user's program would have.
  TPGConnection* Other() {
    TPGConnection* c = pgtest::NewConnection(Owner.get());
    c->Open();
    return c;
  }
  /// One value read by a fresh connection.
  String Fresh(const String& Sql) {
    TComponent owner(nullptr);
    auto* q = new TPGQuery(&owner);
    q->SetConnection(pgtest::NewConnection(&owner));
    q->SQL()->SetText(Sql);
    q->Open();
    return q->Fields(0)->IsNull() ? String("NULL") : q->Fields(0)->AsString();
  }
  std::unique_ptr<TComponent> Owner;
  TPGConnection* Conn = nullptr;
};

TEST_F(PG, ColumnTypesBecomeTheirFieldTypes) {
  Conn->ExecSQL("DROP TABLE IF EXISTS kinds");
  Conn->ExecSQL("CREATE TABLE kinds (id int8 PRIMARY KEY, s int2, i int4 NOT NULL, r float4, d float8, n numeric(12,4), "
                "m money, b bool, dt date, t time, ts timestamp, tz timestamptz, v varchar(7), c char(3), x text, "
                "y bytea)");
  Conn->ExecSQL("INSERT INTO kinds VALUES (1, -2, 7, 1.5, 2.25, 12.3456, 9.99, true, '2024-02-29', '13:05:00', "
                "'2024-02-29 13:05:00', '2024-02-29 13:05:00+02', 'seven', 'abc', 'long text', '\\x00ff41')");
  TPGTable* t = pgtest::NewTable(Owner.get(), Conn, "kinds");
  t->Open();
  struct Row {
    const char* Name;
    TFieldType Type;
    const char* Text;
  } rows[] = {{"id", ftLargeint, "1"},      {"s", ftSmallint, "-2"},  {"i", ftInteger, "7"},
              {"r", ftFloat, "1.5"},        {"d", ftFloat, "2.25"},   {"n", ftBCD, "12.3456"},
              {"m", ftCurrency, "9.99"},    {"b", ftBoolean, "True"}, {"v", ftString, "seven"},
              {"c", ftString, "abc"},       {"x", ftMemo, "long text"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    TField* f = t->FieldByName(r.Name);
    EXPECT_EQ(f->DataType(), r.Type);
    EXPECT_EQ(f->AsString(), r.Text);
  }
  EXPECT_EQ(t->FieldByName("v")->Size(), 7);
  EXPECT_TRUE(t->FieldByName("i")->Required());
  EXPECT_EQ(t->FieldByName("dt")->DataType(), ftDate);
  EXPECT_EQ(t->FieldByName("t")->DataType(), ftTime);
  EXPECT_EQ(t->FieldByName("ts")->DataType(), ftDateTime);
  EXPECT_EQ(DateTimeToISO(t->FieldByName("tz")->AsDateTime()), "2024-02-29 11:05:00");   // in UTC
  EXPECT_EQ(t->FieldByName("y")->DataType(), ftBlob);
  EXPECT_EQ(t->FieldByName("y")->AsString(), String("\x00\xff" "A", 3));
  // Written back through the fields, read back by a fresh connection.
  t->Edit();
  t->FieldByName("m")->SetAsFloat(1234.5);
  t->FieldByName("n")->SetAsString("-0.0001");
  t->FieldByName("y")->SetAsString(String("\x01\x00\x02", 3));
  t->FieldByName("ts")->SetAsDateTime(EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 58, 0));
  t->Post();
  EXPECT_EQ(Fresh("SELECT m::numeric::text FROM kinds"), "1234.50");
  EXPECT_EQ(Fresh("SELECT n::text FROM kinds"), "-0.0001");
  EXPECT_EQ(Fresh("SELECT encode(y, 'hex') FROM kinds"), "010002");
  EXPECT_EQ(Fresh("SELECT ts::text FROM kinds"), "1999-12-31 23:59:58");
}

TEST_F(PG, OpeningAWideTableReadsOnePageOfValues) {
  Conn->ExecSQL("DROP TABLE IF EXISTS many");
  Conn->ExecSQL("CREATE TABLE many (id int PRIMARY KEY, v float8)");
  Conn->ExecSQL("INSERT INTO many SELECT g, g * 0.5 FROM generate_series(1, 3000) g");
  TPGTable* t = pgtest::NewTable(Owner.get(), Conn, "many");
  t->SetPageSize(100);
  t->Open();
  EXPECT_EQ(t->RecordCount(), 3000);
  EXPECT_EQ(t->FieldByName("v")->AsFloat(), 0.5);
  EXPECT_EQ(t->FetchedRows(), 100);
  double sum = 0;
  for (t->First(); !t->Eof(); t->Next()) sum += t->FieldByName("v")->AsFloat();
  EXPECT_EQ(sum, 0.5 * 3000 * 3001 / 2);
  t->Last();
  EXPECT_EQ(t->FieldByName("id")->AsInteger(), 3000);
}

struct TwoUsers {
  TPGTable* Mine;
  TPGTable* Theirs;
};

TwoUsers OpenTwice(TComponent* Owner, TPGConnection* Mine, TPGConnection* Theirs) {
  Mine->ExecSQL("DROP TABLE IF EXISTS stock");
  Mine->ExecSQL("CREATE TABLE stock (id int PRIMARY KEY, qty int, note text)");
  Mine->ExecSQL("INSERT INTO stock VALUES (1, 10, 'first')");
  TwoUsers u{pgtest::NewTable(Owner, Mine, "stock"), pgtest::NewTable(Owner, Theirs, "stock")};
  u.Mine->Open();
  u.Theirs->Open();
  return u;
}

TEST_F(PG, AChangeToTheSameColumnByAnotherUserIsNeverOverwrittenUnseen) {
  TwoUsers u = OpenTwice(Owner.get(), Conn, Other());
  u.Theirs->Edit();
  u.Theirs->FieldByName("qty")->SetAsInteger(7);
  u.Theirs->Post();
  u.Mine->Edit();
  u.Mine->FieldByName("qty")->SetAsInteger(12);
  try {
    u.Mine->Post();
    FAIL() << "the post overwrote another user's change";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(String(e.Message()).find("the record was changed by another user"), String::npos) << e.Message();
  }
  EXPECT_EQ(u.Mine->State(), dsEdit);
  EXPECT_EQ(u.Mine->FieldByName("qty")->AsInteger(), 12);   // the user's value is kept
  EXPECT_EQ(Fresh("SELECT qty FROM stock"), "7");
  u.Mine->Cancel();
}

TEST_F(PG, ChangesToDifferentColumnsAreBothKept) {
  TwoUsers u = OpenTwice(Owner.get(), Conn, Other());
  u.Theirs->Edit();
  u.Theirs->FieldByName("note")->SetAsString("theirs");
  u.Theirs->Post();
  u.Mine->Edit();
  u.Mine->FieldByName("qty")->SetAsInteger(12);
  u.Mine->Post();
  EXPECT_EQ(Fresh("SELECT qty || ' ' || note FROM stock"), "12 theirs");
}

TEST_F(PG, UpdateModesDecideWhatMustStillMatch) {
  struct Case {
    const char* Name;
    TUpdateMode Mode;
    bool Refused;
  } cases[] = {{"all fields: another column changed", upWhereAll, true},
               {"key only: the last writer wins", upWhereKeyOnly, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TwoUsers u = OpenTwice(Owner.get(), Conn, Other());
    u.Mine->SetUpdateMode(c.Mode);
    u.Theirs->Edit();
    u.Theirs->FieldByName("note")->SetAsString("theirs");
    u.Theirs->Post();
    u.Mine->Edit();
    u.Mine->FieldByName("qty")->SetAsInteger(12);
    if (c.Refused) {
      EXPECT_THROW(u.Mine->Post(), EDatabaseError);
      EXPECT_EQ(Fresh("SELECT qty FROM stock"), "10");
      u.Mine->Cancel();
    } else {
      u.Mine->Post();
      EXPECT_EQ(Fresh("SELECT qty || ' ' || note FROM stock"), "12 theirs");
    }
    u.Mine->Close();
    u.Theirs->Close();
  }
}

TEST_F(PG, ADeleteOfARowAnotherUserRemovedIsReported) {
  TwoUsers u = OpenTwice(Owner.get(), Conn, Other());
  u.Theirs->Delete();
  EXPECT_THROW(u.Mine->Delete(), EDatabaseError);
  EXPECT_EQ(u.Mine->RecordCount(), 1);
}

TEST_F(PG, HostileNamesAndValuesStayNamesAndValues) {
  const String table = "people\"; DROP TABLE victim; --";
  Conn->ExecSQL("DROP TABLE IF EXISTS victim");
  Conn->ExecSQL("CREATE TABLE victim (id int PRIMARY KEY)");
  Conn->ExecSQL("DROP TABLE IF EXISTS " + TPGConnection::QuoteIdent(table));
  Conn->ExecSQL("CREATE TABLE " + TPGConnection::QuoteIdent(table) + " (\"i'd\" int PRIMARY KEY, \"na\"\"me\" text)");
  TPGTable* t = pgtest::NewTable(Owner.get(), Conn, table);
  t->Open();
  t->Append();
  t->FieldByName("i'd")->SetAsInteger(1);
  t->FieldByName("na\"me")->SetAsString("'); DELETE FROM victim; --");
  t->Post();
  t->Edit();
  t->FieldByName("na\"me")->SetAsString("x' OR '1'='1");
  t->Post();
  EXPECT_EQ(Fresh("SELECT count(*) FROM victim"), "0");   // the table is still there
  EXPECT_EQ(Fresh("SELECT \"na\"\"me\" FROM " + TPGConnection::QuoteIdent(table)), "x' OR '1'='1");
}

TEST_F(PG, ARefusedPostLeavesTheRecordInEditWithTheUsersValues) {
  Conn->ExecSQL("DROP TABLE IF EXISTS checked");
  Conn->ExecSQL("CREATE TABLE checked (id int PRIMARY KEY, qty int CHECK (qty >= 0))");
  Conn->ExecSQL("INSERT INTO checked VALUES (1, 5)");
  TPGTable* t = pgtest::NewTable(Owner.get(), Conn, "checked");
  t->Open();
  t->Edit();
  t->FieldByName("qty")->SetAsInteger(-3);
  try {
    t->Post();
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(String(e.Message()).find("checked_qty_check"), String::npos) << e.Message();
  }
  EXPECT_EQ(t->State(), dsEdit);
  EXPECT_EQ(t->FieldByName("qty")->AsInteger(), -3);
  EXPECT_EQ(Fresh("SELECT qty FROM checked"), "5");
  t->FieldByName("qty")->SetAsInteger(4);
  t->Post();
  EXPECT_EQ(Fresh("SELECT qty FROM checked"), "4");
}

TEST_F(PG, ASessionKilledBeforeThePostLosesNothing) {
  Conn->ExecSQL("DROP TABLE IF EXISTS killed");
  Conn->ExecSQL("CREATE TABLE killed (id int PRIMARY KEY, qty int)");
  Conn->ExecSQL("INSERT INTO killed VALUES (1, 5)");
  TPGTable* t = pgtest::NewTable(Owner.get(), Conn, "killed");
  t->Open();
  t->Edit();
  t->FieldByName("qty")->SetAsInteger(6);
  // The server process of this session goes away, as in a server restart.
  auto* pid = new TPGQuery(Owner.get());
  pid->SetConnection(Conn);
  pid->SQL()->SetText("SELECT pg_backend_pid()");
  pid->Open();
  const String backend = pid->Fields(0)->AsString();
  pid->Close();
  Other()->ExecSQL("SELECT pg_terminate_backend(" + backend + ")");
  // The post either reconnects and writes, or fails clearly; the record is never half-written.
  try {
    t->Post();
  } catch (const EDatabaseError&) {
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(t->FieldByName("qty")->AsInteger(), 6);
    t->Post();   // the connection comes back on the next attempt
  }
  EXPECT_EQ(Fresh("SELECT qty FROM killed"), "6");
}

TEST_F(PG, AConnectionFreedFirstLeavesItsTablesWithoutOne) {
  auto* other = new TComponent(nullptr);   // another owner: no shared-owner notification helps
  auto* c = pgtest::NewConnection(other);
  TPGTable* t = pgtest::NewTable(Owner.get(), c, "anything");
  delete other;
  EXPECT_EQ(t->Connection(), nullptr);
  EXPECT_THROW(t->Open(), EDatabaseError);
}

TEST_F(PG, ATableWithoutAPrimaryKeyIsRefusedClearly) {
  Conn->ExecSQL("DROP TABLE IF EXISTS loose");
  Conn->ExecSQL("CREATE TABLE loose (a int)");
  TPGTable* t = pgtest::NewTable(Owner.get(), Conn, "loose");
  try {
    t->Open();
    FAIL() << "opened";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(String(e.Message()).find("no primary key"), String::npos) << e.Message();
  }
  TPGTable* missing = pgtest::NewTable(Owner.get(), Conn, "no such table");
  EXPECT_THROW(missing->Open(), EDatabaseError);
}

TEST_F(PG, APasswordNeverGoesIntoTheConnectionSettings) {
  auto* c = new TPGConnection(Owner.get());
  EXPECT_THROW(c->SetParams("host=/tmp password=secret"), EDatabaseError);
  EXPECT_EQ(c->Params(), "");
  EXPECT_THROW(c->SetParams("host='unterminated"), EDatabaseError);
  c->SetParams("connect_timeout=5");
  EXPECT_EQ(c->ConnectionString().find("password"), String::npos);
}

TEST_F(PG, QueriesTakeNamedParametersAndPageThroughACursor) {
  Conn->ExecSQL("DROP TABLE IF EXISTS nums");
  Conn->ExecSQL("CREATE TABLE nums (id int PRIMARY KEY, v int)");
  Conn->ExecSQL("INSERT INTO nums SELECT g, g % 7 FROM generate_series(1, 1000) g");
  auto* q = new TPGQuery(Owner.get());
  q->SetConnection(Conn);
  q->SetPageSize(64);
  q->SQL()->SetText("SELECT id, v::float8 AS f FROM nums WHERE v = :v AND id > :low ORDER BY id");
  q->ParamByName("v")->SetAsInteger(3);
  q->ParamByName("low")->SetAsInteger(0);
  q->Open();
  EXPECT_EQ(q->RecordCount(), 143);
  EXPECT_EQ(q->FieldByName("f")->DataType(), ftFloat);
  int n = 0;
  int64_t last = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    EXPECT_GT(q->FieldByName("id")->AsLargeInt(), last);
    last = q->FieldByName("id")->AsLargeInt();
    ++n;
  }
  EXPECT_EQ(n, 143);
  EXPECT_FALSE(q->CanModify());
  EXPECT_THROW(q->Edit(), EDatabaseError);
  EXPECT_THROW(q->ParamByName("nope"), EDatabaseError);
}

} // namespace
