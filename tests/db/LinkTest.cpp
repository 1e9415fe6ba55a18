// Data sources and links beyond the shared suite: fixed sources, disabling a source, the
// source's own events, right-to-left alignment.
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

enum TTestBiDi { bdLeftToRight, bdRightToLeft };

} // namespace

VCL_ENUM_TYPEINFO(TTestBiDi, "bdLeftToRight", "bdRightToLeft")

namespace {

class TBiDiThing : public TComponent {
  VCL_CLASS(TBiDiThing, TComponent)
public:
  using TComponent::TComponent;
  TTestBiDi BiDiMode() const { return FMode; }
  void SetBiDiMode(TTestBiDi V) { FMode = V; }
  TTestBiDi FMode = bdLeftToRight;
};

} // namespace

VCL_IMPLEMENT_CLASS(TBiDiThing, TComponent)
void TBiDiThing::DeclareProperties(TPropertyTable<TBiDiThing>& P) {
  P.Add("BiDiMode", &TBiDiThing::BiDiMode, &TBiDiThing::SetBiDiMode).Default(bdLeftToRight);
}

namespace {

class LinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    DS.FieldDefs()->Add("n", ftInteger);
    DS.FieldDefs()->Add("s", ftString, 5);
    DS.LoadFromCSVText("n,s\n1,a\n2,b\n");
    Source.SetDataSet(&DS);
    Link.SetDataSource(&Source);
    Link.SetFieldName("n");
  }
  void TearDown() override {
    Link.SetOnActiveChange(nullptr);
    Link.SetOnDataChange(nullptr);
    Link.SetDataSourceFixed(false);
    Link.SetDataSource(nullptr);
    Source.SetOnDataChange(nullptr);
    Source.SetOnStateChange(nullptr);
    ResetLocaleSettings();
  }
  TMemDataSet DS{nullptr};
  TDataSource Source{nullptr};
  TFieldDataLink Link;
};

TEST_F(LinkTest, AFixedDataSourceCannotBeChanged) {
  TDataSource other(nullptr);
  Link.SetDataSourceFixed(true);
  EXPECT_THROW(Link.SetDataSource(&other), EDatabaseError);
  EXPECT_EQ(Link.DataSource(), &Source);
  Link.SetDataSourceFixed(false);
  Link.SetDataSource(&other);
  EXPECT_EQ(Link.DataSource(), &other);
}

TEST_F(LinkTest, DisablingTheSourceDeactivatesItsLinks) {
  DS.Open();
  ASSERT_TRUE(Link.Active());
  int actives = 0;
  Link.SetOnActiveChange([&](TObject*) { ++actives; });
  Source.SetEnabled(false);
  EXPECT_FALSE(Link.Active());
  EXPECT_EQ(Link.Field(), nullptr);
  EXPECT_EQ(Source.State(), dsInactive);
  Source.SetEnabled(true);
  EXPECT_TRUE(Link.Active());
  EXPECT_EQ(Link.Field(), DS.FieldByName("n"));
  EXPECT_EQ(actives, 2);
}

TEST_F(LinkTest, TheSourceReportsStateChangesAndWhichFieldChanged) {
  std::vector<String> seen;
  Source.SetOnStateChange([&](TObject*) { seen.push_back("state " + std::to_string(Source.State())); });
  Source.SetOnDataChange([&](TObject*) {
    seen.push_back(Source.DataChangeField() ? "field " + Source.DataChangeField()->FieldName() : String("record"));
  });
  DS.Open();
  DS.Edit();
  DS.FieldByName("s")->SetAsString("x");
  DS.Post();
  EXPECT_EQ(seen, (std::vector<String>{"state 1", "state 2", "record", "field s", "state 1", "record"}));
}

TEST_F(LinkTest, RightToLeftAlignmentNeedsTheMiddleEastLocaleAndARightToLeftControl) {
  TBiDiThing rtl(nullptr);
  rtl.SetBiDiMode(bdRightToLeft);
  TBiDiThing ltr(nullptr);
  TComponent plain(nullptr);
  EXPECT_FALSE(DBUseRightToLeftAlignment(&rtl, nullptr));
  SysLocale.MiddleEast = true;
  EXPECT_TRUE(DBUseRightToLeftAlignment(&rtl, nullptr));
  EXPECT_FALSE(DBUseRightToLeftAlignment(&ltr, nullptr));
  EXPECT_FALSE(DBUseRightToLeftAlignment(&plain, nullptr));
  EXPECT_FALSE(DBUseRightToLeftAlignment(nullptr, nullptr));
}

TEST_F(LinkTest, EditFromBrowsingReloadsAndClearsTheMarkWhileEditAgainKeepsIt) {
  DS.Open();
  Link.Modified();
  ASSERT_TRUE(Link.Edit());   // from browse: DataChange reloads the value and clears the mark
  EXPECT_FALSE(Link.IsModified());
  Link.Modified();
  EXPECT_TRUE(Link.Edit());   // already editing: nothing happens, the mark stays for the retry
  EXPECT_TRUE(Link.IsModified());
}

TEST_F(LinkTest, InsertGoesBeforeTheCurrentRecordAndAppendAtTheEnd) {
  DS.Open();
  DS.Last();   // on "b"
  DS.Insert();
  DS.FieldByName("s")->SetAsString("mid");
  DS.Post();
  DS.Append();
  DS.FieldByName("s")->SetAsString("end");
  DS.Post();
  String order;
  for (DS.First(); !DS.Eof(); DS.Next()) order += DS.FieldByName("s")->AsString() + " ";
  EXPECT_EQ(order, "a mid b end ");
  // A failing OnNewRecord leaves the dataset browsing where it was.
  DS.SetOnNewRecord([](TDataSet*) { throw EDatabaseError("no new records today"); });
  DS.First();
  EXPECT_THROW(DS.Insert(), EDatabaseError);
  EXPECT_EQ(DS.State(), dsBrowse);
  EXPECT_EQ(DS.FieldByName("s")->AsString(), "a");
  EXPECT_EQ(DS.RecordCount(), 4);
}

} // namespace
