// The typed edits over an SQLite table: what the keyboard types reaches the database file in the
// column's own representation (fractions for percentages, signed INT for addresses, hundredths
// for the library currency), and an untouched currency amount is not rewritten.
#include "base/QORSettings.h"
#include "dbnum/DbCurrEdit.h"
#include "dbnum/DbNumEdit.h"
#include "sqlite/SQLiteFixture.h"
#include "support/FormFixture.h"

using namespace vcl;
using namespace qor;

namespace {

class SQLiteNum : public ::testing::Test {
protected:
  void SetUp() override {
    Conn = sqltest::NewDatabase(F.Form(), Db);
    Conn->ExecSQL("CREATE TABLE items (id INTEGER PRIMARY KEY, qty INT, price REAL, share REAL, "
                  "addr INT, mask INT, cost CURRENCY, cents INT, big BIGINT, sci DOUBLE)");
    Conn->ExecSQL("INSERT INTO items (qty, price, share, addr, mask, cost, cents, big, sci) "
                  "VALUES (3, 9.5, 0.25, 167772161, 255, 12.3456, 1999, 7, 1e-9)");
    Table = new TSQLiteTable(F.Form());
    Table->SetConnection(Conn);
    Table->SetTableName("items");
    Source = new TDataSource(F.Form());
    Source->SetDataSet(Table);
    Bind<TQORDbIntEdit>("qty");
    Bind<TQORDbFloatEdit>("price");
    Bind<TQORDbPercentEdit>("share");
    Bind<TQORDbIPEdit>("addr");
    Bind<TQORDbHexEdit>("mask");
    Bind<TQORDbCurrencyEdit>("cost");
    Bind<TQORDbCurrEdit>("cents");
    Bind<TQORDbIntEdit>("big");
    Bind<TQORDbSciFloatEdit>("sci");
    Table->Open();
    F.Show();
  }
  template <class T> void Bind(const std::string& Field) {
    auto* e = F.Add<T>(Field);
    e->SetDataSource(Source);
    e->SetDataField(Field);
  }
  /// Replaces the whole text of a control by typing.
  void Retype(const std::string& Name, const std::string& Keys) {
    F.Focus(Name);
    F.Press('A', {ssCtrl});
    F.Type(Keys);
  }
  /// One value read through a connection of its own.
  String Stored(const String& Column) {
    TSQLiteConnection other(nullptr);
    other.SetDatabaseName(Db.Path());
    TSQLiteQuery q(nullptr);
    q.SetConnection(&other);
    q.SQL()->SetText("SELECT " + Column + " FROM items WHERE id = 1");
    q.Open();
    return q.Fields(0)->IsNull() ? String("NULL") : q.Fields(0)->AsString();
  }
  String Shown(const std::string& Name) { return F.Get<TCustomEdit>(Name)->Text(); }

  TQORSettingsSaver Settings;
  TLocaleSettingsSaver Locale;
  qortest::TFormFixture F;
  sqltest::TempDb Db;
  TSQLiteConnection* Conn = nullptr;
  TSQLiteTable* Table = nullptr;
  TDataSource* Source = nullptr;
};

TEST_F(SQLiteNum, EachEditShowsItsColumnInItsOwnForm) {
  const std::pair<const char*, const char*> expected[] = {
      {"qty", "3"},           {"price", "9.5000"}, {"share", "25.00"},  {"addr", "10.0.0.1"},  {"mask", "000000FF"},
      {"cost", "12.35"},      {"cents", "19.99"},  {"big", "7"},        {"sci", "1.0000E-09"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(Shown(name), text) << name;
}

struct TypedCase {
  const char* Control;
  const char* Keys;
  const char* Stored;
};

class SQLiteTyped : public SQLiteNum, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(SQLiteTyped, ReachesTheDatabaseFileWhenPosted) {
  Retype(GetParam().Control, GetParam().Keys);
  F.Tab();
  Table->Post();
  EXPECT_EQ(Stored(GetParam().Control), GetParam().Stored);
}

const TypedCase kTyped[] = {
    {"qty", "-42", "-42"},
    {"price", "1234.5", "1234.5"},
    {"share", "12.5", "0.125"},
    {"addr", "192.168.0.1", "-1062731775"},
    {"mask", "ABCDEF01", "-1412567295"},
    {"cost", "1.5", "1.5"},
    {"cents", "100.25", "10025"},
    {"big", "9000000000", "9000000000"},
    {"sci", "1.5E3", "1500"},
};
INSTANTIATE_TEST_SUITE_P(Table, SQLiteTyped, ::testing::ValuesIn(kTyped),
                         [](const auto& I) { return std::string(I.param.Control); });

TEST_F(SQLiteNum, TabbingThroughEveryEditChangesNothing) {
  F.Focus("qty");
  F.Tab(9);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Stored("cost"), "12.3456");
  EXPECT_EQ(Stored("sci"), "1E-9");
}

} // namespace
