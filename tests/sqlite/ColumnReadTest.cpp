// The SQLite table's bulk read of one column against the record-by-record walk: the same values,
// nulls and conversion errors for the same records, and the cursor left where the walk leaves it;
// and the cases where the bulk read must leave the walk to the caller.
#include "sqlite/SQLiteFixture.h"

#include <functional>

using namespace vcl;

namespace {

/// What a statistic sees of one record: its number, whether null, its AsFloat or the error.
struct Seen {
  int64_t Record;
  bool Null;
  double Value;
  String Error;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const Seen& S) {
  return Out << "#" << S.Record << (S.Null ? " null" : "") << " " << S.Value << " " << S.Error;
}

Seen Look(int64_t Record, TField& F) {
  Seen s{Record, F.IsNull(), 0.0, ""};
  try {
    if (!s.Null) s.Value = F.AsFloat();
  } catch (const Exception& e) {
    s.Error = e.Message();
  }
  return s;
}

class Collect : public TColumnSink {
public:
  void Doubles(int64_t FirstRecord, const double* Values, const uint8_t* Nulls, size_t Count) override {
    for (size_t i = 0; i < Count; ++i) {
      const bool null = Nulls && Nulls[i];
      Out.push_back({FirstRecord + static_cast<int64_t>(i), null, null ? 0.0 : Values[i], ""});
    }
  }
  void Value(int64_t Record, TField& Field) override { Out.push_back(Look(Record, Field)); }
  std::vector<Seen> Out;
};

/// Where a dataset stands, as a caller sees it.
struct Place {
  bool Bof, Eof;
  int RecNo;
  String Shown;   // the field's text on the current record
  String Before;  // and on the record before it
};

Place Where(TDataSet* D, const String& Field) {
  Place p{D->Bof(), D->Eof(), D->RecNo(), D->IsEmpty() ? String() : D->FieldByName(Field)->AsString(), ""};
  if (!D->IsEmpty() && D->RecordCount() > 1) {
    D->Prior();
    p.Before = D->FieldByName(Field)->AsString();
    D->Next();
  }
  return p;
}

class ColumnReadTest : public sqltest::SQLiteFixture {
protected:
  TSQLiteTable* Fresh(const String& Name) {
    TSQLiteTable* t = Table(Name);
    t->SetPageSize(16);
    t->Open();
    return t;
  }
  static std::vector<Seen> Walk(TDataSet* D, const String& Field) {
    std::vector<Seen> out;
    int64_t record = 0;
    for (D->First(); !D->Eof(); D->Next()) out.push_back(Look(++record, *D->FieldByName(Field)));
    return out;
  }
};

TEST_F(ColumnReadTest, TheBulkReadGivesWhatTheWalkGivesAndEndsWhereItEnds) {
  struct Case {
    const char* Name;
    const char* Create;
    const char* Fill;   // rows from c(i), i = 1..Rows
    int Rows;
    const char* Field;
    std::function<void(TSQLiteTable*)> Before;   // done to both datasets before reading
  };
  const std::vector<Case> cases = {
      {"reals over many pages", "CREATE TABLE t (x REAL)", "INSERT INTO t SELECT i * 0.25 FROM c", 1000, "x", nullptr},
      {"integers with nulls and gaps in the rowids", "CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER)",
       "INSERT INTO t SELECT i * 3, CASE WHEN i % 5 = 0 THEN NULL ELSE i - 500 END FROM c", 700, "n", nullptr},
      {"integers in a REAL column, and a 32-bit column", "CREATE TABLE t (x REAL, k INT)",
       "INSERT INTO t SELECT i, i * 1000 FROM c", 100, "k", nullptr},
      {"a text among the reals", "CREATE TABLE t (x REAL)",
       "INSERT INTO t SELECT CASE WHEN i = 40 THEN 'abc' WHEN i = 41 THEN '  7.5 ' ELSE i END FROM c", 90, "x", nullptr},
      {"a real and a text in an integer column", "CREATE TABLE t (n BIGINT)",
       "INSERT INTO t SELECT CASE WHEN i = 3 THEN 2.5 WHEN i = 30 THEN 'x' ELSE i END FROM c", 50, "n", nullptr},
      {"an empty table", "CREATE TABLE t (x REAL)", "SELECT 1", 0, "x", nullptr},
      {"one row", "CREATE TABLE t (x REAL)", "INSERT INTO t SELECT 42 FROM c", 1, "x", nullptr},
      {"the cursor far on beforehand", "CREATE TABLE t (x REAL)", "INSERT INTO t SELECT i FROM c", 300, "x",
       [](TSQLiteTable* T) { T->SetRecNo(200); }},
      {"rows another connection removed and added among the keys read",
       "CREATE TABLE t (id INTEGER PRIMARY KEY, x REAL)", "INSERT INTO t SELECT i * 2, i FROM c", 200, "x",
       [](TSQLiteTable* T) { T->SetRecNo(40); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Conn->ExecSQL("DROP TABLE IF EXISTS t");
    Conn->ExecSQL(c.Create);
    if (c.Rows > 0)
      Conn->ExecSQL("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
                    std::to_string(c.Rows) + ") " + c.Fill);
    TSQLiteTable* walked = Fresh("t");
    TSQLiteTable* read = Fresh("t");
    if (c.Before) {
      c.Before(walked);
      c.Before(read);
    }
    if (String(c.Name).find("another connection") != String::npos) {
      TSQLiteConnection* other = sqltest::NewDatabase(Owner.get(), Db);
      other->ExecSQL("DELETE FROM t WHERE id IN (10, 20)");
      other->ExecSQL("INSERT INTO t VALUES (15, -1), (31, -2)");
      delete other;
    }
    const std::vector<Seen> expected = Walk(walked, c.Field);
    Collect sink;
    ASSERT_TRUE(read->ReadColumn(*read->FieldByName(c.Field), sink));
    EXPECT_EQ(sink.Out, expected);
    EXPECT_EQ(read->Eof(), walked->Eof());
    EXPECT_EQ(read->Bof(), walked->Bof());
    EXPECT_EQ(read->RecNo(), walked->RecNo());
    EXPECT_EQ(read->RecordCount(), walked->RecordCount());
    if (!walked->IsEmpty()) {
      EXPECT_EQ(read->GetBookmark(), walked->GetBookmark());
      const Place w = Where(walked, c.Field), r = Where(read, c.Field);
      EXPECT_EQ(r.Shown, w.Shown);
      EXPECT_EQ(r.Before, w.Before);
      EXPECT_EQ(r.RecNo, w.RecNo);
    }
    delete walked;
    delete read;
  }
}

TEST_F(ColumnReadTest, WhenAnythingCanObserveTheWalkTheCallerWalks) {
  Conn->ExecSQL("CREATE TABLE t (x REAL, s TEXT)");
  Conn->ExecSQL("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')");
  Conn->ExecSQL("CREATE TABLE k (code TEXT PRIMARY KEY, x REAL) WITHOUT ROWID");
  Conn->ExecSQL("INSERT INTO k VALUES ('a', 1), ('b', 2)");
  struct Case {
    const char* Name;
    const char* Table;
    const char* Field;
    std::function<void(TSQLiteTable*)> Arrange;
  };
  TFieldDataLink link;
  const std::vector<Case> cases = {
      {"a field link that shows every record", "t", "x",
       [&](TSQLiteTable* T) {
         auto* source = new TDataSource(Owner.get());
         source->SetDataSet(T);
         link.SetOnDataChange([](TObject*) {});
         link.SetDataSource(source);
         link.SetFieldName("x");
       }},
      {"an active filter", "t", "x",
       [](TSQLiteTable* T) {
         T->SetOnFilterRecord([](TDataSet*, bool& Accept) { Accept = true; });
         T->SetFiltered(true);
       }},
      {"an after-scroll handler", "t", "x", [](TSQLiteTable* T) { T->SetAfterScroll([](TDataSet*) {}); }},
      {"editing", "t", "x", [](TSQLiteTable* T) { T->Edit(); }},
      {"a text field", "t", "s", nullptr},
      {"a table named by its primary key", "k", "x", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TSQLiteTable* t = Fresh(c.Table);
    t->Next();
    if (c.Arrange) c.Arrange(t);
    const int at = t->RecNo();
    Collect sink;
    EXPECT_FALSE(t->ReadColumn(*t->FieldByName(c.Field), sink));
    EXPECT_TRUE(sink.Out.empty());
    EXPECT_EQ(t->RecNo(), at);
    EXPECT_FALSE(t->Eof());
    if (t->State() == dsEdit) t->Cancel();
    link.SetDataSource(nullptr);
    delete t;
  }
}

} // namespace
