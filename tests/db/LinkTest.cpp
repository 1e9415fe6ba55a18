// Data sources and links beyond the shared suite: fixed sources, disabling a source, the
// source's own events, right-to-left alignment.
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <functional>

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
  EXPECT_EQ(seen, (std::vector<String>{"state 1", "record", "state 2", "record", "field s", "state 1", "record"}));
}

/// A link that writes down what it is told.
class TRecordingLink : public TDataLink {
public:
  std::vector<String>* Log = nullptr;

protected:
  void ActiveChanged() override { Log->push_back("link active"); }
  void EditingChanged() override { Log->push_back(String("link editing ") + (Editing() ? "on" : "off")); }
  void RecordChanged(TField* F) override { Log->push_back(F ? "link field" : "link record"); }
  void DataSetChanged() override { Log->push_back("link dataset"); }
  void UpdateData() override { Log->push_back("link update"); }
};

TEST_F(LinkTest, DisabledControlsHearNoStateChangeAndEnablingSendsOneEditingChangeThenOneDataChange) {
  std::vector<String> seen;
  TRecordingLink rec;
  rec.Log = &seen;
  rec.SetDataSource(&Source);
  Source.SetOnStateChange([&](TObject*) { seen.push_back("source state " + std::to_string(Source.State())); });
  Source.SetOnDataChange([&](TObject*) { seen.push_back("source data"); });
  // A value typed into a control while the controls are disabled still reaches the post.
  Link.SetOnUpdateData([&](TObject*) { Link.Field()->SetAsInteger(42); });
  DS.Open();
  seen.clear();
  struct Case {
    const char* Name;
    std::function<void()> Work;
    std::vector<String> Inside;   // what is heard while disabled
    std::vector<String> After;    // what the last EnableControls sends
  };
  const std::vector<Case> cases = {
      {"edit and post",
       [&] {
         DS.Edit();
         Link.Modified();
         DS.FieldByName("s")->SetAsString("x");
         DS.Post();
       },
       {"link update"},
       {"link editing off", "source state 1", "link dataset", "source data"}},
      {"edit left in edit state",
       [&] { DS.Edit(); },
       {},
       {"link editing on", "source state 2", "link dataset", "source data"}},
      {"cancel and scroll", [&] {
         DS.Cancel();
         DS.Next();
       },
       {},
       {"link editing off", "source state 1", "link dataset", "source data"}},
      {"scroll only", [&] { DS.First(); }, {}, {"link dataset", "source data"}},
      {"nothing", [] {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    seen.clear();
    DS.DisableControls();
    DS.DisableControls();
    c.Work();
    EXPECT_EQ(seen, c.Inside);
    DS.EnableControls();
    EXPECT_EQ(seen, c.Inside) << "the inner EnableControls sends nothing";
    seen.erase(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(c.Inside.size()));
    DS.EnableControls();
    EXPECT_EQ(seen, c.After);
  }
  EXPECT_EQ(Link.Editing(), false);
  DS.First();
  EXPECT_EQ(DS.FieldByName("n")->AsInteger(), 42);
  EXPECT_EQ(DS.FieldByName("s")->AsString(), "x");
  Link.SetOnUpdateData(nullptr);
  rec.SetDataSource(nullptr);
}

TEST_F(LinkTest, OpeningSendsTheStateThenTheDataAndScrollsOnlyOntoARecord) {
  struct Case {
    const char* Name;
    const char* Csv;
    std::vector<String> Events;
  };
  const std::vector<Case> cases = {
      {"rows", "n,s\n1,a\n", {"state 1", "data", "after open", "after scroll"}},
      {"no rows", "n,s\n", {"state 1", "data", "after open"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemDataSet d(nullptr);
    d.FieldDefs()->Add("n", ftInteger);
    d.FieldDefs()->Add("s", ftString, 5);
    d.LoadFromCSVText(c.Csv);
    d.Close();
    TDataSource src(nullptr);
    src.SetDataSet(&d);
    std::vector<String> seen;
    src.SetOnStateChange([&](TObject*) { seen.push_back("state " + std::to_string(src.State())); });
    src.SetOnDataChange([&](TObject*) { seen.push_back("data"); });
    d.SetAfterOpen([&](TDataSet*) { seen.push_back("after open"); });
    d.SetAfterScroll([&](TDataSet*) { seen.push_back("after scroll"); });
    d.Open();
    EXPECT_EQ(seen, c.Events);
    src.SetDataSet(nullptr);
  }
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
