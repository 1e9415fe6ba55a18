// The data-aware labels on a form: the plain label follows the field's text and shows nothing
// without a field; the date-time label's forms, BlankWhenZero, the bias (its range, UseLocal, the
// stored one of the two), absurd formats, a field of the wrong type when the dataset opens and a
// DATETIME text that is not a date (over SQLite); the URL label launching through the safe launcher
// only, on a click or a double click, and refusing unsafe texts; form files.
#include "dbother/DbDateTimeLabel.h"
#include "dbother/DbLabel.h"

#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"
#include "platform/sqlite/SQLite.h"
#include "sqlite/SQLiteFixture.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

class DbLabelTest : public ::testing::Test {
protected:
  DbLabelTest() : F(D.F), Data(D.Data) {
    Data->FieldDefs()->Add("name", ftString, 20);
    Data->FieldDefs()->Add("at", ftDateTime);
    Data->FieldDefs()->Add("qty", ftInteger);
    Data->FieldDefs()->Add("url", ftString, 200);
    Data->LoadFromCSVText("name,at,qty,url\nAda,2026-12-24 13:05:00,3,example.com/a\nBob,,4,javascript:alert(1)\n");
    Name = D.Bind<TQORDBLabel>("NameLabel", "name");
    At = D.Bind<TQORDbDateTimeLabel>("AtLabel", "at");
    Url = D.Bind<TQORDbUrlLabel>("UrlLabel", "url");
    F.PropagateExceptions(true);
  }

  TQORSettingsSaver Settings;
  TLocaleSettingsSaver Locale;
  TFixedClock Clock{46380.5};
  TServiceOverride<TClockService> UseClock{&Clock, &vcl::Clock, &SetClock};
  TFixedTimeZone Zone{"CET-1"};
  TServiceOverride<TTimeZoneService> UseZone{&Zone, &TimeZone, &SetTimeZone};
  TRecordingLauncher Launched;
  TServiceOverride<TLaunchService> UseLauncher{&Launched, &Launcher, &SetLauncher};
  qortest::TDataFormFixture D;
  qortest::TFormFixture& F;
  TMemDataSet* Data;
  TQORDBLabel* Name = nullptr;
  TQORDbDateTimeLabel* At = nullptr;
  TQORDbUrlLabel* Url = nullptr;
};

TEST_F(DbLabelTest, ThePlainLabelFollowsTheFieldAndShowsNothingWithoutOne) {
  D.Start();
  EXPECT_EQ(Name->Caption(), "Ada");
  Data->Next();
  EXPECT_EQ(Name->Caption(), "Bob");
  Data->Close();
  EXPECT_EQ(Name->Caption(), "");
  EXPECT_EQ(Data->State(), dsInactive);
}

struct FormCase {
  const char* Name;
  TQORDateTimeFormatType Type;
  const char* Format;  // for types 0 and 1
  const char* Shown;
  const char* FormatReads;
};

class DateTimeForms : public DbLabelTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(DateTimeForms, EachFormatTypeShowsItsForm) {
  D.Start();
  At->SetFormatType(GetParam().Type);
  if (GetParam().Format[0]) At->SetFormat(GetParam().Format);
  EXPECT_EQ(At->Caption(), GetParam().Shown);
  EXPECT_EQ(At->GetFormat(), GetParam().FormatReads);
}

INSTANTIATE_TEST_SUITE_P(
    Types, DateTimeForms,
    ::testing::Values(FormCase{"Custom", dtfCustom, "yyyy-mm-dd hh:nn", "2026-12-24 13:05", "yyyy-mm-dd hh:nn"},
                      FormCase{"CustomWithZone", dtfCustomRFC822Diff, "hh:nn", "13:05 +0100", "hh:nn"},
                      FormCase{"ShortShort", dtfShortDateShortTime, "", "12/24/2026 1:05 PM", "m/d/yyyy h:nn AMPM"},
                      FormCase{"LongLong", dtfLongDateLongTime, "", "Thursday, December 24, 2026 1:05:00 PM",
                               "dddd, mmmm d, yyyy h:nn:ss AMPM"},
                      FormCase{"RFC822", dtfRFC822, "", "24 Dec 26 12:05:00 GMT", "N/A"},
                      FormCase{"AbsurdFormatIsLiteral", dtfCustom, "\"unclosed", "unclosed", "\"unclosed"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DbLabelTest, ANullDateIsBlankUnlessBlankWhenZeroIsOff) {
  D.Start();
  Data->Next();
  EXPECT_EQ(At->Caption(), "");
  At->SetBlankWhenZero(false);
  At->SetFormatType(dtfCustom);
  At->SetFormat("yyyy-mm-dd");
  EXPECT_EQ(At->Caption(), "1899-12-30");
}

TEST_F(DbLabelTest, TheBiasSwitchesUseLocalOffAndABiasOutOfRangeIsRefused) {
  D.Start();
  EXPECT_TRUE(At->UseLocal());
  EXPECT_EQ(At->BIAS(), -60);
  At->SetFormatType(dtfRFC822);
  At->SetBias(600);
  EXPECT_FALSE(At->UseLocal());
  EXPECT_EQ(At->Caption(), "24 Dec 26 23:05:00 GMT");
  EXPECT_THROW(At->SetBias(1441), EConvertError);
  EXPECT_THROW(At->SetBias(-5000), EConvertError);
  EXPECT_EQ(At->BIAS(), 600);
  At->SetUseLocal(true);
  EXPECT_EQ(At->BIAS(), -60);
}

TEST_F(DbLabelTest, OnlyOneOfUseLocalAndBiasIsStoredAndBothComeBack) {
  At->SetBias(600);
  At->SetFormatType(dtfCustom);
  At->SetFormat("hh:nn");
  std::string text = WriteComponentText(F.Form());
  EXPECT_NE(text.find("BIAS = 600"), std::string::npos) << text;
  EXPECT_EQ(text.find("UseLocal"), std::string::npos);
  EXPECT_NE(text.find("Format = 'hh:nn'"), std::string::npos);
  TComponent* root = ReadComponentText(text, nullptr);
  auto* back = dynamic_cast<TQORDbDateTimeLabel*>(root->FindComponent("AtLabel"));
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->UseLocal());
  EXPECT_EQ(back->BIAS(), 600);
  EXPECT_EQ(back->GetFormat(), "hh:nn");
  EXPECT_EQ(F.MessagesShown(), "");
  root->Free();
  At->SetUseLocal(true);
  text = WriteComponentText(F.Form());
  EXPECT_NE(text.find("UseLocal = True"), std::string::npos);
  EXPECT_EQ(text.find("BIAS"), std::string::npos);
}

TEST_F(DbLabelTest, AFieldThatIsNotADateRaisesWhenBoundOnAnOpenDatasetOrWhenItOpens) {
  D.Start();
  EXPECT_THROW(At->SetDataField("qty"), EInvalidFieldType);
  EXPECT_EQ(At->GetDataField(), "at");
  Data->Close();
  At->SetDataField("qty");
  EXPECT_THROW(Data->Open(), EInvalidFieldType);
}

TEST_F(DbLabelTest, AClickLaunchesTheTextThroughTheSafeLauncherOnly) {
  D.Start();
  F.Click("UrlLabel");
  ASSERT_EQ(Launched.Launched.size(), 1u);
  EXPECT_EQ(Launched.Launched[0].back(), "http://example.com/a");
  Data->Next();  // another scheme: refused, nothing launched
  F.Click("UrlLabel");
  EXPECT_EQ(Launched.Launched.size(), 1u);
}

TEST_F(DbLabelTest, WithSingleClickOffOnlyADoubleClickLaunchesButOnClickStillFires) {
  int clicks = 0;
  Url->SetOnClick([&](TObject*) { ++clicks; });
  Url->SetSingleClick(false);
  D.Start();
  F.Click("UrlLabel");
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Launched.Launched.empty());
  F.DoubleClick("UrlLabel");
  EXPECT_EQ(Launched.Launched.size(), 1u);
}

TEST_F(DbLabelTest, UnsafeUrlTextsLaunchNothing) {
  D.Start();
  for (const std::string& bad : {std::string("example.com/\x01" "x"), std::string("file:///etc/passwd"),
                                 std::string("javascript:alert(1)"), std::string("example.com/\n-evil")}) {
    Data->Edit();
    D.FieldOf("url")->SetAsString(bad.substr(0, 200));
    Data->Post();
    EXPECT_FALSE(Url->DoURL()) << bad.substr(0, 30);
  }
  Url->SetCaption("example.com/" + std::string(100 * 1024, 'a'));
  EXPECT_FALSE(Url->DoURL()) << "100 kB";
  EXPECT_TRUE(Launched.Launched.empty());
}

TEST(DbDateTimeLabelSQLite, ADateTimeTextThatIsNotADateShowsTheFieldText) {
  TQORSettingsSaver settings;
  qortest::TFormFixture F;
  sqltest::TempDb db;
  TSQLiteConnection* conn = sqltest::NewDatabase(F.Form(), db);
  conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, at DATETIME)");
  conn->ExecSQL("INSERT INTO t (at) VALUES ('not a date'), ('2026-12-24 13:05:00')");
  auto* table = new TSQLiteTable(F.Form());
  table->SetConnection(conn);
  table->SetTableName("t");
  auto* src = new TDataSource(F.Form());
  src->SetDataSet(table);
  auto* label = F.Add<TQORDbDateTimeLabel>("L");
  label->SetDataSource(src);
  label->SetDataField("at");
  label->SetFormatType(dtfCustom);
  label->SetFormat("yyyy");
  EXPECT_NO_THROW(table->Open());
  EXPECT_EQ(label->Caption(), "not a date");
  table->Next();
  EXPECT_EQ(label->Caption(), "2026");
  EXPECT_EQ(table->State(), dsBrowse);
}

} // namespace
