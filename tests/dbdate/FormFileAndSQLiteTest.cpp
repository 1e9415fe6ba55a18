// The date-family edits in form files (a fresh control writes no defaulted property, a changed
// one comes back as saved, Format only with its own format type) and over an SQLite table whose
// DATE, TIME and DATETIME columns hold ISO-8601 text, read back through a fresh connection.
#include "platform/classes/Streaming.h"
#include "platform/sqlite/SQLite.h"
#include "sqlite/SQLiteFixture.h"
#include "tests/dbdate/DateFixture.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace datetest {
namespace {

/// The properties without a declared default (or whose default is today), always written.
const std::set<std::string> kAlwaysWritten = {"Left",       "Top",        "Width",          "Height",
                                              "TabOrder",   "BoundLower", "BoundUpper",     "BoundLowerYear",
                                              "BoundUpperYear", "MaxLength"};

std::vector<std::string> PropertyLinesOfE(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("  object E: ", 0) == 0)
      inside = true;
    else if (inside && line == "  end")
      break;
    else if (inside)
      lines.push_back(line.substr(line.find_first_not_of(' ')));
  }
  return lines;
}

struct RoundTripCase {
  const char* Name;
  std::function<TQORDbBaseEdit*(qortest::TFormFixture&)> Make;
  std::function<void(TQORDbBaseEdit*)> Change;
  std::vector<std::string> Written;
};

template <class T> std::function<TQORDbBaseEdit*(qortest::TFormFixture&)> Maker() {
  return [](qortest::TFormFixture& F) -> TQORDbBaseEdit* { return F.Add<T>("E"); };
}
template <class T> std::function<void(TQORDbBaseEdit*)> Changer(std::function<void(T*)> Set) {
  return [Set](TQORDbBaseEdit* E) { Set(dynamic_cast<T*>(E)); };
}

class FormFile : public DateEditTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(FormFile, AFreshControlWritesNoDefaultedProperty) {
  GetParam().Make(F);
  const std::vector<std::string> lines = PropertyLinesOfE(WriteComponentText(F.Form()));
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines)
    EXPECT_TRUE(kAlwaysWritten.count(l.substr(0, l.find(" = ")))) << "written although at its default: " << l;
}

TEST_P(FormFile, AChangedControlComesBackAsItWasSaved) {
  TQORDbBaseEdit* e = GetParam().Make(F);
  GetParam().Change(e);
  const std::string first = WriteComponentText(F.Form());
  const std::vector<std::string> lines = PropertyLinesOfE(first);
  for (const std::string& want : GetParam().Written)
    EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want << " missing in\n" << first;
  TComponent* root = ReadComponentText(first, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), first);
  EXPECT_EQ(F.MessagesShown(), "");
  root->Free();
}

const RoundTripCase kRoundTrips[] = {
    {"YearEdit", Maker<TQORDbYearEdit>(), Changer<TQORDbYearEdit>([](auto* x) {
       x->SetBlankWhenZero(true);
       x->SetYearCutoff(1950);
       x->SetYearDigitType(dyRelative);
       x->SetBoundsEnabledProp(true);
     }),
     {"BlankWhenZero = True", "YearCutoff = 1950", "YearDigitType = dyRelative", "BoundsEnabled = True"}},
    {"DateEditCustomFormat", Maker<TQORDbDateEdit>(), Changer<TQORDbDateEdit>([](auto* x) {
       x->SetFormatType(dfCustom);
       x->SetFormat("yyyy-mm-dd");
       x->SetYearValidation(true);
       x->SetBlankWhenFileTimeIsZero(true);
       x->SetIgnoreConvertError(true);
     }),
     {"FormatType = dfCustom", "Format = 'yyyy-mm-dd'", "BoundsYearEnable = True", "BlankWhenFileTimeIsZero = True",
      "IgnoreConvertError = True"}},
    {"DateEditLongFormat", Maker<TQORDbDateEdit>(), Changer<TQORDbDateEdit>([](auto* x) { x->SetFormatType(dfLong); }),
     {"FormatType = dfLong"}},
    {"TimeEdit", Maker<TQORDbTimeEdit>(), Changer<TQORDbTimeEdit>([](auto* x) {
       x->SetFormatType(tfCustom);
       x->SetFormat("hh.nn");
       x->SetNumericOnly(false);
       x->SetBlankWhenZero(true);
     }),
     {"FormatType = tfCustom", "Format = 'hh.nn'", "NumericOnly = False", "BlankWhenZero = True"}},
    {"MonthEdit", Maker<TQORDbMonthEdit>(), Changer<TQORDbMonthEdit>([](auto* x) {
       x->SetMonthFormat(mfShortName);
       x->SetBoundLower(2);
     }),
     {"MonthFormat = mfShortName", "BoundLower = 2"}},
    {"WeekdayEdit", Maker<TQORDbDOWEdit>(), Changer<TQORDbDOWEdit>([](auto* x) {
       x->SetISO8601(true);
       x->SetDOWFormat(dowLongName);
       x->SetBlankWhenZero(true);
     }),
     {"ISO8601 = True", "DOWFormat = dowLongName", "BlankWhenZero = True"}},
};
INSTANTIATE_TEST_SUITE_P(Table, FormFile, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, FormatIsWrittenOnlyWithTheOwnFormatTypeAndVersionNever) {
  auto* e = F.Add<TQORDbDateEdit>("E");
  e->SetFormatType(dfLong);
  const String text = WriteComponentText(F.Form());
  EXPECT_EQ(text.find("Format ="), String::npos) << text;
  EXPECT_EQ(text.find("Version"), String::npos) << text;
  EXPECT_EQ(e->Version(), "2.3.2");
  EXPECT_EQ(e->Format(), "dddd d mmmm yyyy");
}

// ---- SQLite ----------------------------------------------------------------------------------------

class SQLiteDates : public DateEditTest {
protected:
  void Open(const std::string& Row) {
    Conn = sqltest::NewDatabase(F.Form(), Db);
    Conn->ExecSQL("CREATE TABLE diary (id INTEGER PRIMARY KEY, day DATE, at TIME, stamp DATETIME, yr INT, "
                  "mon INT, dow INT)");
    Conn->ExecSQL("INSERT INTO diary (day, at, stamp, yr, mon, dow) VALUES " + Row);
    Table = new TSQLiteTable(F.Form());
    Table->SetConnection(Conn);
    Table->SetTableName("diary");
    Src->SetDataSet(Table);
  }
  template <class T> T* Bind(const std::string& Name, const std::string& Field) {
    T* e = F.Add<T>(Name);
    e->SetDataSource(Src);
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

  sqltest::TempDb Db;
  TSQLiteConnection* Conn = nullptr;
  TSQLiteTable* Table = nullptr;
};

TEST_F(SQLiteDates, TypedValuesReachTheFileAsISOText) {
  Open("('2024-02-28', '08:15:00', '2024-02-28 23:10:00', 1990, 5, 3)");
  Bind<TQORDbDateEdit>("E", "day");
  auto* at = Bind<TQORDbTimeEdit>("At", "at");
  auto* stamp = Bind<TQORDbDateEdit>("Stamp", "stamp");
  auto* stampTime = Bind<TQORDbTimeEdit>("StampTime", "stamp");
  Bind<TQORDbYearEdit>("Year", "yr");
  Bind<TQORDbMonthEdit>("Month", "mon");
  Bind<TQORDbDOWEdit>("Dow", "dow");
  Table->Open();
  F.Show();
  EXPECT_EQ(at->Text(), "08:15");
  EXPECT_EQ(stamp->Text(), "28/02/2024");
  EXPECT_EQ(stampTime->Text(), "23:10");
  F.Focus("E");
  F.Press('A', {ssCtrl});
  F.Type("29/02/2024");
  F.Tab();
  F.Press('A', {ssCtrl});
  F.Type("17:45");
  F.Tab(2);
  F.Press('A', {ssCtrl});
  F.Type("06:05");
  F.Tab();
  F.Press('A', {ssCtrl});
  F.Type("07");
  F.Tab();
  F.Press('A', {ssCtrl});
  F.Type("Dec");
  F.Tab();
  F.Press('A', {ssCtrl});
  F.Type("Fri");
  F.Tab();
  EXPECT_EQ(F.MessagesShown(), "");
  Table->Post();
  EXPECT_EQ(Stored("SELECT day || '|' || at || '|' || stamp || '|' || yr || '|' || mon || '|' || dow FROM diary"),
            "2024-02-29|17:45:00|2024-02-28 06:05:00|2007|12|6");
}

TEST_F(SQLiteDates, ValuesTheControlsCannotShowSurviveABrowseAndAnEdit) {
  Open("('not a date', '31:99', 9e999, 13, 257, -1)");
  auto* day = Bind<TQORDbDateEdit>("E", "day");
  auto* at = Bind<TQORDbTimeEdit>("At", "at");
  auto* stamp = Bind<TQORDbDateEdit>("Stamp", "stamp");
  auto* mon = Bind<TQORDbMonthEdit>("Month", "yr");
  Table->Open();
  F.Show();
  EXPECT_EQ(day->Text(), "not a date");
  EXPECT_EQ(at->Text(), "31:99");
  EXPECT_EQ(stamp->Text(), "Inf");
  EXPECT_EQ(mon->Text(), "13");
  F.Tab(4);
  EXPECT_EQ(F.MessagesShown(), "");
  Table->Edit();
  Table->Post();
  EXPECT_EQ(Stored("SELECT day || '|' || at || '|' || typeof(stamp) || '|' || yr FROM diary"),
            "not a date|31:99|real|13");
}

TEST_F(SQLiteDates, ANotNullDateRefusesCtrlN) {
  Conn = sqltest::NewDatabase(F.Form(), Db);
  Conn->ExecSQL("CREATE TABLE due (id INTEGER PRIMARY KEY, day DATE NOT NULL)");
  Conn->ExecSQL("INSERT INTO due (day) VALUES ('2024-05-01')");
  Table = new TSQLiteTable(F.Form());
  Table->SetConnection(Conn);
  Table->SetTableName("due");
  Src->SetDataSet(Table);
  auto* e = Bind<TQORDbDateEdit>("E", "day");
  Table->Open();
  F.Show();
  F.Focus("E");
  F.Press('N', {ssCtrl});
  EXPECT_EQ(e->Text(), "01/05/2024");
  EXPECT_EQ(Table->State(), dsBrowse);
}

} // namespace
} // namespace datetest
