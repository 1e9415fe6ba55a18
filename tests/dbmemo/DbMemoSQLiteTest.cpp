// The data-aware memo and rich edit over an SQLite table with a TEXT and a BLOB column, every value
// read back through a fresh connection byte for byte: line breaks of every kind, NUL bytes and
// bytes that are not UTF-8 kept, nothing written that the user did not change, rich text written
// with its formatting.
#include "design_db/DbRichEdit.h"
#include "dbother/DbMemo.h"

#include "base/QORSettings.h"
#include "sqlite/SQLiteFixture.h"
#include "support/FormFixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

struct TStored {
  std::string Type;  // "text", "blob" or "null"
  std::string Bytes;
  bool operator==(const TStored&) const = default;
};

std::ostream& operator<<(std::ostream& O, const TStored& S) { return O << S.Type << ":" << ::testing::PrintToString(S.Bytes); }

/// A column of one row, read through a connection of its own.
TStored ReadFresh(const std::string& Path, const char* Column, int Id) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(Path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::string sql = std::string("SELECT typeof(") + Column + "), " + Column + " FROM notes WHERE id = ?";
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
  sqlite3_bind_int(st, 1, Id);
  TStored out;
  if (sqlite3_step(st) == SQLITE_ROW) {
    out.Type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const void* p = sqlite3_column_blob(st, 1);
    out.Bytes.assign(static_cast<const char*>(p ? p : ""), static_cast<size_t>(sqlite3_column_bytes(st, 1)));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

void Insert(const std::string& Path, int Id, const std::string& Body, const std::string& Rich) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO notes VALUES (?, ?, ?)", -1, &st, nullptr), SQLITE_OK);
  sqlite3_bind_int(st, 1, Id);
  sqlite3_bind_text(st, 2, Body.data(), static_cast<int>(Body.size()), SQLITE_TRANSIENT);
  sqlite3_bind_blob(st, 3, Rich.data(), static_cast<int>(Rich.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

const std::string Mixed = "one\rtwo\r\nthree\nfour";
const std::string WithNul = std::string("nul\0inside\0", 11);
const std::string NotUtf8 = "caf\xE9 \xFF";
const std::string Rtf = "{\\rtf1{\\fonttbl{\\f0 Sans;}}\\f0\\fs20 plain \\b bold\\b0\\par}";
const std::string Binary = std::string("\x00\x01\x02\xFF\xFE", 5);

class DbMemoSQLiteTest : public ::testing::Test {
protected:
  void SetUp() override {
    TSQLiteConnection* c = sqltest::NewDatabase(F.Form(), Db);
    c->ExecSQL("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT, rich BLOB)");
    Insert(Db.Path(), 1, Mixed, Rtf);
    Insert(Db.Path(), 2, WithNul, Binary);
    Insert(Db.Path(), 3, NotUtf8, "plain text, not rich");
    Table = new TSQLiteTable(F.Form());
    Table->SetConnection(c);
    Table->SetTableName("notes");
    auto* source = new TDataSource(F.Form());
    source->SetDataSet(Table);
    Memo = F.Add<TQORDbMemo>("BodyMemo");
    Memo->SetDataSource(source);
    Memo->SetDataField("body");
    Rich = F.Add<TQORDbRichEdit>("RichEdit");
    Rich->SetDataSource(source);
    Rich->SetDataField("rich");
    F.Add<TEdit>("Other");
    F.PropagateExceptions(true);
    Table->Open();
    F.Show();
  }
  TStored Body(int Id) { return ReadFresh(Db.Path(), "body", Id); }
  TStored RichValue(int Id) { return ReadFresh(Db.Path(), "rich", Id); }

  TQORSettingsSaver Settings;
  sqltest::TempDb Db;
  qortest::TFormFixture F;
  TSQLiteTable* Table = nullptr;
  TQORDbMemo* Memo = nullptr;
  TQORDbRichEdit* Rich = nullptr;
};

TEST_F(DbMemoSQLiteTest, TabbingThroughEveryRecordWritesNothing) {
  for (int id = 1; id <= 3; ++id) {
    F.Focus("BodyMemo");
    F.Tab();
    F.Tab();
    Table->Next();
  }
  EXPECT_EQ(Body(1), (TStored{"text", Mixed}));
  EXPECT_EQ(Body(2), (TStored{"text", WithNul}));
  EXPECT_EQ(Body(3), (TStored{"text", NotUtf8}));
  EXPECT_EQ(RichValue(1), (TStored{"blob", Rtf}));
  EXPECT_EQ(RichValue(2), (TStored{"blob", Binary}));
}

TEST_F(DbMemoSQLiteTest, LoadedTextKeepsItsBytes) {
  EXPECT_EQ(Memo->Text(), Mixed);
  EXPECT_EQ(Memo->Lines()->Count(), 4);
  Table->Next();
  EXPECT_EQ(Memo->Text(), WithNul);
}

TEST_F(DbMemoSQLiteTest, AnEditWritesTheWholeTextWithItsOwnBreaks) {
  F.Focus("BodyMemo");
  F.Press(VK_END, TShiftState{ssCtrl});
  F.Press(VK_RETURN);  // the text's own first break: a lone CR
  F.Type("five");
  F.Tab();
  Table->Post();
  EXPECT_EQ(Body(1), (TStored{"text", Mixed + "\rfive"}));
  // NUL bytes survive an edit elsewhere in the text.
  Table->Next();
  F.Focus("BodyMemo");
  F.Press(VK_HOME, TShiftState{ssCtrl});
  F.Type(">");
  F.Tab();
  Table->Post();
  EXPECT_EQ(Body(2), (TStored{"text", ">" + WithNul}));
}

TEST_F(DbMemoSQLiteTest, BytesThatAreNotUtf8AreReplacedOnlyAfterCtrlN) {
  Table->Last();
  F.Focus("BodyMemo");
  F.Type("typed");
  F.Press(VK_DELETE);
  F.Tab();
  EXPECT_EQ(Body(3), (TStored{"text", NotUtf8}));
  F.Focus("BodyMemo");
  F.Press('N', TShiftState{ssCtrl});
  F.Type("new");
  F.Tab();
  Table->Post();
  EXPECT_EQ(Body(3), (TStored{"text", "new"}));
}

TEST_F(DbMemoSQLiteTest, RichTextKeepsItsFormattingThroughAnEdit) {
  EXPECT_EQ(Rich->Text(), "plain bold\n");
  F.Focus("RichEdit");
  Rich->SetSelStart(10);  // after "bold"
  F.Type("er");
  F.Tab();
  Table->Post();
  const TStored stored = RichValue(1);
  EXPECT_EQ(stored.Type, "blob");
  const TRichDocument back = ReadRtf(stored.Bytes, TCharAttributes{});
  EXPECT_EQ(back.Text, "plain bolder\n");
  ASSERT_GE(back.Runs.size(), 2u);
  EXPECT_FALSE(back.Runs[0].Attr.Style.Contains(fsBold));
  EXPECT_EQ(back.Runs[1].Length, 6);
  EXPECT_TRUE(back.Runs[1].Attr.Style.Contains(fsBold));
}

TEST_F(DbMemoSQLiteTest, ABinaryBlobIsShownReadOnlyAndKept) {
  Table->Next();
  F.Focus("RichEdit");
  F.Type("x");
  F.SetClipboardText("pasted");
  F.Press('V', TShiftState{ssCtrl});
  F.Tab();
  if (Table->State() != dsBrowse) Table->Post();
  EXPECT_EQ(RichValue(2), (TStored{"blob", Binary}));
}

TEST_F(DbMemoSQLiteTest, PlainTextInARichBlobIsWrittenAsRichTextOnceChanged) {
  Table->Last();
  EXPECT_EQ(Rich->Text(), "plain text, not rich");
  F.Focus("RichEdit");
  F.Press(VK_END, TShiftState{ssCtrl});
  F.Type("!");
  F.Tab();
  Table->Post();
  const TStored stored = RichValue(3);
  EXPECT_TRUE(LooksLikeRtf(stored.Bytes)) << stored;
  EXPECT_EQ(ReadRtf(stored.Bytes, TCharAttributes{}).Text, "plain text, not rich!");
}

} // namespace
