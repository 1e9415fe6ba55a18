// Keyset paging of the SQLite table over tables many pages long: opening reads no more than a page,
// and navigation, RecNo, bookmarks, Locate, inserts, deletes and key-changing posts give the same
// records and positions as the table's key order, for rowid tables, WITHOUT ROWID tables and
// composite keys.
#include "sqlite/SQLiteFixture.h"

#include <sqlite3.h>

#include <functional>

using namespace vcl;

namespace {

constexpr int kRows = 600;

/// Prefix followed by N in Width digits with leading zeros.
String Padded(const char* Prefix, int N, int Width) {
  String digits = std::to_string(N);
  while (static_cast<int>(digits.size()) < Width) digits.insert(digits.begin(), '0');
  return Prefix + digits;
}
constexpr int kPage = 16;

/// A kind of table: how it is made and filled with kRows rows whose v is "v<position>" in key
/// order, and a key that sorts after every row.
struct Kind {
  const char* Name;
  const char* Create;
  const char* Fill;          // kRows rows from the recursive c(i), i = 1..kRows
  const char* KeyFields;     // the fields of the key, for Locate
  std::function<void(TDataSet*, int)> SetKeyBetween;   // a key just after the row at position i (1-based)
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"rowid through an INTEGER PRIMARY KEY with gaps", "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)",
       "INSERT INTO t SELECT i * 10, 'v' || i FROM c", "id",
       [](TDataSet* D, int I) { D->FieldByName("id")->SetAsLargeInt(int64_t(I) * 10 + 5); }},
      {"a hidden rowid", "CREATE TABLE t (n INT, v TEXT)", "INSERT INTO t SELECT kRows - i, 'v' || i FROM c", "n",
       nullptr},
      {"WITHOUT ROWID, a text key", "CREATE TABLE t (code TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID",
       "INSERT INTO t SELECT printf('k%05d', i * 10), 'v' || i FROM c", "code",
       [](TDataSet* D, int I) { D->FieldByName("code")->SetAsString(Padded("k", I * 10 + 5, 5)); }},
      {"WITHOUT ROWID, a composite key", "CREATE TABLE t (a INT, b TEXT, v TEXT, PRIMARY KEY (a, b)) WITHOUT ROWID",
       "INSERT INTO t SELECT i / 7, printf('b%03d', i % 7 * 2), 'v' || i FROM c", "a;b",
       [](TDataSet* D, int I) {
         D->FieldByName("a")->SetAsInteger(I / 7);
         D->FieldByName("b")->SetAsString(Padded("b", I % 7 * 2 + 1, 3));
       }},
  };
  return kinds;
}

/// Counts the rows every statement of a connection steps.
class RowCounter {
public:
  explicit RowCounter(sqlite3* Db) : FDb(Db) {
    sqlite3_trace_v2(Db, SQLITE_TRACE_ROW, [](unsigned, void* Self, void*, void*) {
      ++static_cast<RowCounter*>(Self)->Rows;
      return 0;
    }, this);
  }
  ~RowCounter() { sqlite3_trace_v2(FDb, 0, nullptr, nullptr); }
  int64_t Rows = 0;

private:
  sqlite3* FDb;
};

class PagingTest : public sqltest::SQLiteFixture {
protected:
  void Make(const Kind& K) {
    Conn->ExecSQL("DROP TABLE IF EXISTS t");
    Conn->ExecSQL(K.Create);
    String fill = K.Fill;
    const size_t at = fill.find("kRows");
    if (at != String::npos) fill.replace(at, 5, std::to_string(kRows + 1));
    Conn->ExecSQL("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " + std::to_string(kRows) +
                  ") " + fill);
  }
  /// A fresh table dataset on t with small pages, open.
  TSQLiteTable* Fresh() {
    TSQLiteTable* t = Table("t");
    t->SetPageSize(kPage);
    t->Open();
    return t;
  }
  static String V(TDataSet* D) { return D->FieldByName("v")->AsString(); }
  static String Expect(int Position) { return "v" + std::to_string(Position); }
};

TEST_F(PagingTest, OpeningALargeTableStepsOnePageAndNoKeyBeyondIt) {
  Conn->ExecSQL("CREATE TABLE big (id INTEGER PRIMARY KEY, x REAL)");
  Conn->ExecSQL("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 50000) "
                "INSERT INTO big SELECT i, i FROM c");
  TSQLiteTable* t = Table("big");
  t->SetPageSize(100);
  int64_t rows = 0;
  {
    RowCounter counter(Conn->Handle());
    t->Open();
    EXPECT_EQ(t->RecordCount(), 50000);
    EXPECT_EQ(t->FieldByName("x")->AsFloat(), 1.0);
    rows = counter.Rows;
  }
  EXPECT_LE(rows, 100 + 10) << "rows stepped to open";
  // Going to a record far ahead reads its keys, not the values on the way.
  const int64_t before = t->FetchedRows();
  t->SetRecNo(40000);
  EXPECT_EQ(t->FieldByName("id")->AsLargeInt(), 40000);
  EXPECT_LE(t->FetchedRows() - before, 2 * 100);   // its page, and again for a column read first there
}

TEST_F(PagingTest, NavigationAndRecNoFollowTheKeyOrderAcrossPages) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.Name);
    Make(k);
    TSQLiteTable* t = Fresh();
    int position = 0;
    for (t->First(); !t->Eof(); t->Next()) {
      ++position;
      ASSERT_EQ(t->RecNo(), position);
      ASSERT_EQ(V(t), Expect(position));
    }
    EXPECT_EQ(position, kRows);
    delete t;

    t = Fresh();   // from the end of a table whose keys were never read
    t->Last();
    EXPECT_EQ(t->RecNo(), kRows);
    EXPECT_EQ(V(t), Expect(kRows));
    for (position = kRows; !t->Bof(); t->Prior(), --position) {
      ASSERT_EQ(t->RecNo(), position);
      ASSERT_EQ(V(t), Expect(position));
    }
    EXPECT_EQ(position, 0);
    delete t;

    t = Fresh();   // jumps, both ways, onto and beside page borders
    for (const int to : {kPage + 1, 5 * kPage, 5 * kPage + 1, 3, kRows - 1, 2 * kPage, kRows, 1}) {
      t->SetRecNo(to);
      ASSERT_EQ(t->RecNo(), to);
      ASSERT_EQ(V(t), Expect(to));
    }
    EXPECT_EQ(t->MoveBy(3 * kPage), 3 * kPage);
    EXPECT_EQ(V(t), Expect(1 + 3 * kPage));
    delete t;
  }
}

TEST_F(PagingTest, BookmarksAndLocateFindRecordsInAnyPage) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.Name);
    Make(k);
    TSQLiteTable* t = Fresh();
    // Locate a record whose keys were not read yet, then come back to it by bookmark.
    ASSERT_TRUE(t->Locate("v", Variant(Expect(kRows - 20))));
    EXPECT_EQ(t->RecNo(), kRows - 20);
    const TBookmark far = t->GetBookmark();
    t->SetRecNo(kPage + 2);
    const TBookmark near = t->GetBookmark();
    t->First();
    t->GotoBookmark(far);
    EXPECT_EQ(t->RecNo(), kRows - 20);
    EXPECT_EQ(V(t), Expect(kRows - 20));
    t->GotoBookmark(near);
    EXPECT_EQ(V(t), Expect(kPage + 2));
    // Locate by the key's own fields.
    t->SetRecNo(kRows / 2);
    std::vector<Variant> key;
    for (const String& f : {String("id"), String("n"), String("code"), String("a"), String("b")})
      if (t->FindField(f) && String(k.KeyFields).find(f) != String::npos) key.push_back(t->FieldByName(f)->Value());
    t->First();
    ASSERT_TRUE(t->Locate(k.KeyFields, key));
    EXPECT_EQ(t->RecNo(), kRows / 2);
    delete t;

    // A bookmark survives a refresh of a dataset that has read only the first page since.
    t = Fresh();
    t->SetRecNo(kRows - 3);
    const TBookmark b = t->GetBookmark();
    t->First();
    t->Refresh();
    ASSERT_TRUE(t->BookmarkValid(b));
    t->GotoBookmark(b);
    EXPECT_EQ(V(t), Expect(kRows - 3));
    EXPECT_EQ(t->RecNo(), kRows - 3);
    delete t;
  }
}

TEST_F(PagingTest, InsertsAndDeletesWhilePagedKeepPositionsExact) {
  for (const Kind& k : Kinds()) {
    if (!k.SetKeyBetween) continue;
    SCOPED_TRACE(k.Name);
    struct Step {
      const char* Name;
      int Before;   // the row after which the new key sorts
    };
    for (const Step& s : {Step{"among the keys read", 5}, Step{"among the keys not read yet", kRows - 40},
                          Step{"after the last key", kRows}}) {
      SCOPED_TRACE(s.Name);
      Make(k);
      TSQLiteTable* t = Fresh();
      t->SetRecNo(kPage + 3);   // a second page read, the rest of the table not
      t->Append();
      k.SetKeyBetween(t, s.Before);
      t->FieldByName("v")->SetAsString("new");
      t->Post();
      EXPECT_EQ(t->RecNo(), s.Before + 1);
      EXPECT_EQ(V(t), "new");
      EXPECT_EQ(t->RecordCount(), kRows + 1);
      const TBookmark added = t->GetBookmark();
      // Delete a record read before the new one: positions after it move up by one.
      t->SetRecNo(2);
      t->Delete();
      EXPECT_EQ(t->RecordCount(), kRows);
      EXPECT_EQ(V(t), Expect(3));
      t->GotoBookmark(added);
      EXPECT_EQ(t->RecNo(), s.Before);
      // The whole walk shows the table as it is now.
      int position = 0;
      String seen;
      for (t->First(); !t->Eof(); t->Next()) {
        ++position;
        const String want = position == 1 ? Expect(1)
                            : position < s.Before ? Expect(position + 1)
                            : position == s.Before ? String("new")
                                                   : Expect(position);
        ASSERT_EQ(V(t), want) << position;
      }
      EXPECT_EQ(position, kRows);
      EXPECT_EQ(Count("SELECT count(*) FROM t"), kRows);
      delete t;
    }
  }
}

TEST_F(PagingTest, APostThatMovesTheKeyIntoTheUnreadPartFindsItsPosition) {
  for (const Kind& k : Kinds()) {
    if (!k.SetKeyBetween) continue;
    SCOPED_TRACE(k.Name);
    Make(k);
    TSQLiteTable* t = Fresh();
    t->SetRecNo(3);
    t->Edit();
    k.SetKeyBetween(t, kRows - 10);
    t->FieldByName("v")->SetAsString("moved");
    t->Post();
    EXPECT_EQ(t->RecNo(), kRows - 10);
    EXPECT_EQ(t->RecordCount(), kRows);
    t->Next();
    EXPECT_EQ(V(t), Expect(kRows - 9));
    t->SetRecNo(3);
    EXPECT_EQ(V(t), Expect(4));
    delete t;
  }
}

TEST_F(PagingTest, RunsOfConsecutiveRowidsSplitAndJoinAsRowsComeAndGo) {
  // A table nobody deleted from holds its rowids as one run; deleting and inserting inside the
  // run splits it, and every position stays exact.
  Conn->ExecSQL("CREATE TABLE d (id INTEGER PRIMARY KEY, v TEXT)");
  Conn->ExecSQL("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
                "INSERT INTO d SELECT i, 'v' || i FROM c");
  TSQLiteTable* t = Table("d");
  t->SetPageSize(kPage);
  t->Open();
  auto ids = [&] {
    String out;
    for (t->First(); !t->Eof(); t->Next()) out += t->FieldByName("id")->AsString() + " ";
    return out;
  };
  auto stored = [&] {
    TSQLiteQuery q(nullptr);
    q.SetConnection(Conn);
    q.SQL()->SetText("SELECT id FROM d ORDER BY id");
    q.Open();
    String out;
    for (; !q.Eof(); q.Next()) out += q.Fields(0)->AsString() + " ";
    return out;
  };
  struct Step {
    const char* Name;
    std::function<void()> Act;
    int64_t Id;   // then the record of this id is at RecNo
    int RecNo;
  };
  const std::vector<Step> steps = {
      {"delete from the middle of the run", [&] { t->SetRecNo(100); t->Delete(); }, 101, 100},
      {"delete the first row", [&] { t->First(); t->Delete(); }, 2, 1},
      {"delete the last row", [&] { t->Last(); t->Delete(); }, 299, 297},
      {"insert into the gap", [&] {
         t->SetRecNo(20);
         t->Insert();
         t->FieldByName("id")->SetAsLargeInt(100);
         t->Post();
       }, 100, 99},
      {"move a row to the freed first rowid", [&] {
         ASSERT_TRUE(t->Locate("id", Variant(int64_t(50))));
         t->Edit();
         t->FieldByName("id")->SetAsLargeInt(1);
         t->Post();
       }, 1, 1},
      {"append after the end", [&] {
         t->Append();
         t->FieldByName("id")->SetAsLargeInt(1000);
         t->Post();
       }, 1000, 299},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Act();
    ASSERT_TRUE(t->Locate("id", Variant(s.Id)));
    EXPECT_EQ(t->RecNo(), s.RecNo);
    const TBookmark b = t->GetBookmark();
    EXPECT_EQ(ids(), stored());
    t->GotoBookmark(b);
    EXPECT_EQ(t->FieldByName("id")->AsLargeInt(), s.Id);
    EXPECT_EQ(t->RecordCount(), Count("SELECT count(*) FROM d"));
  }
}

} // namespace
