// What a record walk relies on: field look-up by name that follows renames and reopening, names
// compared without regard to case (ASCII and beyond), and links removed while an event is being
// sent never being called, however many links a source has.
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vcl;

namespace {

TEST(WalkEvents, FieldLookUpFollowsRenamesAndReopening) {
  TMemDataSet d(nullptr);
  d.FieldDefs()->Add("Amount", ftFloat);
  d.FieldDefs()->Add("Name", ftString, 10);
  d.LoadFromCSVText("Amount,Name\n1.5,a\n");
  d.Open();
  TField* amount = d.FieldByName("Amount");
  EXPECT_EQ(d.FieldByName("AMOUNT"), amount);
  EXPECT_EQ(d.FieldByName("Amount"), amount);
  amount->SetFieldName("Total");
  EXPECT_EQ(d.FindField("Amount"), nullptr);
  EXPECT_THROW(d.FieldByName("amount"), EDatabaseError);
  EXPECT_EQ(d.FieldByName("total"), amount);
  // Closing frees the fields; the next ones are found, never the freed ones.
  d.Close();
  EXPECT_EQ(d.FindField("total"), nullptr);
  d.FieldDefs()->Clear();
  d.FieldDefs()->Add("Name", ftString, 10);
  d.FieldDefs()->Add("Total", ftInteger);
  d.LoadFromCSVText("Name,Total\nb,7\n");
  d.Open();
  EXPECT_EQ(d.FieldByName("Total")->DataType(), ftInteger);
  EXPECT_EQ(d.FieldByName("Total")->AsInteger(), 7);
  EXPECT_EQ(d.FieldByName("Total")->Index(), 1);
}

TEST(WalkEvents, NamesCompareWithoutRegardToCase) {
  ResetLocaleSettings();
  struct Case {
    const char* A;
    const char* B;
    int Sign;
  };
  const Case cases[] = {
      {"CustomerAddress1", "customeraddress1", 0},
      {"a", "B", -1},
      {"B", "a", 1},
      {"ab", "ABC", -1},
      {"ABC", "ab", 1},
      {"[", "A", -1},
      {"", "", 0},
      {"Stra\u00dfe", "STRA\u00dfE", 0},
      {"\u00c9t\u00e9", "\u00e9T\u00c9", 0},
      {"a", "\u00e1", -1},
      {"Zeta\u00e9", "zETA\u00c9a", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.A) + " / " + c.B);
    const int r = AnsiCompareText(c.A, c.B);
    EXPECT_EQ((r > 0) - (r < 0), c.Sign);
    EXPECT_EQ(SameText(c.A, c.B), c.Sign == 0);
  }
}

/// A link that counts its data changes and may run something when told.
class TCountingLink : public TDataLink {
public:
  int Changes = 0;
  std::function<void()> OnChange;

protected:
  void DataSetChanged() override {
    ++Changes;
    if (OnChange) OnChange();
  }
};

TEST(WalkEvents, ALinkRemovedDuringAnEventIsNeverCalled) {
  for (const int count : {3, 12}) {
    SCOPED_TRACE(std::to_string(count) + " links");
    TMemDataSet d(nullptr);
    d.FieldDefs()->Add("n", ftInteger);
    d.LoadFromCSVText("n\n1\n2\n3\n");
    d.Open();
    TDataSource source(nullptr);
    source.SetDataSet(&d);
    std::vector<std::unique_ptr<TCountingLink>> links;
    for (int i = 0; i < count; ++i) {
      links.push_back(std::make_unique<TCountingLink>());
      links.back()->SetDataSource(&source);
    }
    // The first link takes the second off the source and frees the last one.
    links[0]->OnChange = [&] {
      links[1]->SetDataSource(nullptr);
      links.back().reset();
    };
    d.Last();
    EXPECT_EQ(links[0]->Changes, 1);
    EXPECT_EQ(links[1]->Changes, 0);
    for (int i = 2; i < count - 1; ++i) EXPECT_EQ(links[static_cast<size_t>(i)]->Changes, 1) << i;
    links[0]->OnChange = nullptr;
    d.First();
    EXPECT_EQ(links[0]->Changes, 2);
    EXPECT_EQ(links[1]->Changes, 0);
    source.SetDataSet(nullptr);
  }
}

} // namespace
