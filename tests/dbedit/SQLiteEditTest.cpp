// The edits over an SQLite table: what the keyboard changes reaches the database file, NOT NULL
// columns refuse Ctrl+N, VARCHAR sizes limit typing, and a post the database refuses keeps the
// user's text.
#include "dbedit/DbEdit.h"
#include "sqlite/SQLiteFixture.h"
#include "support/FormFixture.h"

#include "base/QORSettings.h"

using namespace vcl;
using namespace qor;

namespace {

class SQLiteEdit : public ::testing::Test {
protected:
  void SetUp() override {
    Conn = sqltest::NewDatabase(F.Form(), Db);
    Conn->ExecSQL("CREATE TABLE products (id INTEGER PRIMARY KEY, name VARCHAR(12) NOT NULL, "
                  "note TEXT, stock INT CHECK (stock >= 0))");
    Conn->ExecSQL("INSERT INTO products (name, note, stock) VALUES ('Anvil', 'heavy', 12), ('Rope', NULL, 40)");
    Table = new TSQLiteTable(F.Form());
    Table->SetConnection(Conn);
    Table->SetTableName("products");
    Source = new TDataSource(F.Form());
    Source->SetDataSet(Table);
    Name = Bind("NameEdit", "name");
    Note = Bind("NoteEdit", "note");
    Stock = Bind("StockEdit", "stock");
    Table->Open();
    F.Show();
  }
  TQORLIBDbEdit* Bind(const std::string& N, const std::string& Field) {
    auto* e = F.Add<TQORLIBDbEdit>(N);
    e->SetDataSource(Source);
    e->SetDataField(Field);
    return e;
  }
  /// One value read through a connection of its own.
  String Stored(const String& Sql) {
    TSQLiteConnection other(nullptr);
    other.SetDatabaseName(Db.Path());
    TSQLiteQuery q(nullptr);
    q.SetConnection(&other);
    q.SQL()->SetText(Sql);
    q.Open();
    return q.Fields(0)->IsNull() ? String("NULL") : q.Fields(0)->AsString();
  }

  TQORSettingsSaver Settings;
  qortest::TFormFixture F;
  sqltest::TempDb Db;
  TSQLiteConnection* Conn = nullptr;
  TSQLiteTable* Table = nullptr;
  TDataSource* Source = nullptr;
  TQORLIBDbEdit *Name = nullptr, *Note = nullptr, *Stock = nullptr;
};

TEST_F(SQLiteEdit, TypedTextReachesTheDatabaseFileWhenTheRecordIsPosted) {
  F.Focus("NameEdit");
  F.Type("Big anvil");
  F.Tab();
  F.Press('N', {ssCtrl});  // the note becomes null
  F.Tab();
  F.Type("7");
  Table->Post();
  EXPECT_EQ(Stored("SELECT name || '|' || ifnull(note, 'NULL') || '|' || stock FROM products WHERE id = 1"),
            "Big anvil|NULL|7");
}

TEST_F(SQLiteEdit, ANotNullColumnRefusesCtrlN) {
  bool fired = false;
  Name->SetOnNull([&](TObject*) { fired = true; });
  F.Focus("NameEdit");
  F.Press('N', {ssCtrl});
  EXPECT_TRUE(fired);
  EXPECT_EQ(Name->Text(), "Anvil");
  EXPECT_EQ(Table->State(), dsBrowse);
}

TEST_F(SQLiteEdit, TheColumnSizeLimitsTyping) {
  EXPECT_EQ(Name->MaxLength(), 12);
  F.Focus("NameEdit");
  F.Type("A very long product name");
  EXPECT_EQ(Name->Text(), "A very long ");
}

TEST_F(SQLiteEdit, APostTheDatabaseRefusesKeepsWhatTheUserTyped) {
  F.Focus("StockEdit");
  F.Type("-5");
  F.Tab();
  F.PropagateExceptions(true);
  EXPECT_THROW(Table->Post(), EDatabaseError);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Stock->Text(), "-5");
  EXPECT_EQ(Stored("SELECT stock FROM products WHERE id = 1"), "12");
}

TEST_F(SQLiteEdit, MovingToTheNextRowShowsItAndPostsTheEditedOne) {
  F.Focus("NoteEdit");
  F.Type("very heavy");
  Table->Next();
  EXPECT_EQ(Name->Text(), "Rope");
  EXPECT_EQ(Note->Text(), "(null)");
  EXPECT_EQ(Stored("SELECT note FROM products WHERE id = 1"), "very heavy");
}

} // namespace
