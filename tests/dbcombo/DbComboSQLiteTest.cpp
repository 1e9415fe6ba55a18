// The combo boxes over an SQLite table, read back through a connection of its own: a category,
// a month and a country chosen through the keys and the list reach the file; bytes that are not
// UTF-8 are painted with U+FFFD and stay byte for byte when nobody edits them; a read-only link
// refuses every user path.
#include "base/QORSettings.h"
#include "dbcombo/DbComboBox.h"
#include "dbcombo/DbCountryComboBox.h"
#include "dbcombo/DbMonthComboBox.h"
#include "platform/sqlite/SQLite.h"
#include "sqlite/SQLiteFixture.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

class ComboSQLiteTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLocaleSettings();
    Conn = sqltest::NewDatabase(F.Form(), Db);
    Conn->ExecSQL("CREATE TABLE orders (id INTEGER PRIMARY KEY, category VARCHAR(20), mon INT, country VARCHAR(2))");
    Conn->ExecSQL("INSERT INTO orders (category, mon, country) VALUES ('Tools', 3, 'fr'), "
                  "(CAST(X'436166E9' AS TEXT), 14, CAST(X'46FF' AS TEXT))");
    Table = new TSQLiteTable(F.Form());
    Table->SetConnection(Conn);
    Table->SetTableName("orders");
    Src = new TDataSource(F.Form());
    Src->SetDataSet(Table);
    Category = Bind<qor::TQORDBComboBox>("Category", "category");
    Category->Items()->SetText("Books\nGarden\nTools");
    Month = Bind<qor::TQORDBMonthComboBox>("Month", "mon");
    Country = Bind<qor::TQORDbCountryComboBox>("Country", "country");
    F.Add<TEdit>("Other");
    Table->Open();
    F.Show();
  }
  template <class T> T* Bind(const std::string& Name, const std::string& Field) {
    T* c = F.Add<T>(Name);
    c->SetDataSource(Src);
    c->SetDataField(Field);
    return c;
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

  qor::TQORSettingsSaver Settings;
  qortest::TFormFixture F;
  sqltest::TempDb Db;
  TSQLiteConnection* Conn = nullptr;
  TSQLiteTable* Table = nullptr;
  TDataSource* Src = nullptr;
  qor::TQORDBComboBox* Category = nullptr;
  qor::TQORDBMonthComboBox* Month = nullptr;
  qor::TQORDbCountryComboBox* Country = nullptr;
};

TEST_F(ComboSQLiteTest, ChoicesMadeThroughKeysAndListReachTheFile) {
  EXPECT_EQ(Category->Text(), "Tools");
  EXPECT_EQ(Month->Text(), "March");
  EXPECT_EQ(Country->Text(), "France");
  F.Focus("Category");
  F.Press(VK_UP);   // Garden
  F.Tab();
  F.Press(VK_DOWN, TShiftState{ssAlt});
  F.Press(VK_DOWN);
  F.Press(VK_RETURN);   // April
  F.Tab();
  Country->SelectAll();
  F.Type("Jap");   // Japan
  F.Tab();
  EXPECT_EQ(F.MessagesShown(), "");
  Table->Post();
  EXPECT_EQ(Stored("SELECT category || '|' || mon || '|' || country FROM orders WHERE id = 1"), "Garden|4|JP");
}

TEST_F(ComboSQLiteTest, BytesThatAreNotUTF8ArePaintedReplacedAndKeptWhenNobodyEdits) {
  Table->Next();
  EXPECT_EQ(Category->ItemIndex(), -1);
  EXPECT_EQ(Month->ItemIndex(), -1);
  EXPECT_EQ(Country->ItemIndex(), -1);
  F.ClearPaint();
  RenderWindow(F.Form());
  bool replaced = false;
  for (const TPaintOp& op : F.Paint().Ops())
    if (op.Kind == TPaintOpKind::Text && op.Text == "Caf\xEF\xBF\xBD") replaced = true;
  EXPECT_TRUE(replaced);
  F.Focus("Category");
  F.Tab(3);
  Table->Edit();
  Table->Post();
  EXPECT_EQ(Stored("SELECT hex(category) || '|' || mon || '|' || hex(country) FROM orders WHERE id = 2"),
            "436166E9|14|46FF");
  // A month chosen on that record rewrites the month only.
  F.Focus("Month");
  F.Press(VK_DOWN);
  F.Tab();
  Table->Post();
  EXPECT_EQ(Stored("SELECT hex(category) || '|' || mon || '|' || hex(country) FROM orders WHERE id = 2"),
            "436166E9|1|46FF");
}

TEST_F(ComboSQLiteTest, AReadOnlyLinkRefusesTypingAndTheListAndLeavesTheTabOrder) {
  for (qor::TQORDbCustomComboBox* c : {static_cast<qor::TQORDbCustomComboBox*>(Category),
                                       static_cast<qor::TQORDbCustomComboBox*>(Month),
                                       static_cast<qor::TQORDbCustomComboBox*>(Country)}) {
    c->SetReadOnly(true);
    EXPECT_FALSE(c->TabStop());
    c->SetFocus();
    const String before = c->Text();
    for (Word key : {Word('G'), Word(VK_DOWN), Word(VK_F4), Word(VK_BACK)}) {
      const int beeps = F.Beeps();
      F.Press(key, TShiftState{ssShift});
      EXPECT_EQ(F.Beeps() - beeps, 1) << c->Name() << " " << key;
      EXPECT_FALSE(c->DroppedDown());
      EXPECT_EQ(c->Text(), before);
    }
  }
  EXPECT_EQ(Table->State(), dsBrowse);
}

} // namespace
