// Backspace and Ctrl+Backspace in a numeric edit: both take the same path (the link's Edit, the
// refusal of a read-only dataset, the null text), Ctrl deleting the whole word before the caret.
#include "tests/dbnum/NumFixture.h"

#include <string>

namespace numtest {
namespace {

struct NumBackspaceCase {
  const char* Name;
  bool Ctrl;
  const char* Stored;
  bool ReadOnlyData;
  const char* Shown;
  TDataSetState State;
  bool Marked;
  const char* Written;   // "<null>" for null
};

class NumBackspace : public NumEditTest, public ::testing::WithParamInterface<NumBackspaceCase> {};

TEST_P(NumBackspace, TakesTheBackspacePath) {
  const NumBackspaceCase& c = GetParam();
  Record("i", c.Stored);
  if (c.ReadOnlyData) {
    DS->Close();
    DS->SetReadOnly(true);
    DS->Open();
  }
  auto* e = Make<TQORDbIntEdit>("i");
  Enter();
  const int beeps = F.Beeps();
  F.Press(VK_BACK, c.Ctrl ? TShiftState{ssCtrl} : TShiftState{});
  EXPECT_EQ(e->Text(), c.Shown);
  EXPECT_EQ(DS->State(), c.State);
  EXPECT_EQ(e->DataLink()->IsModified(), c.Marked);
  EXPECT_EQ(F.Beeps(), beeps);
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(Fld("i")->IsNull() ? std::string("<null>") : Fld("i")->AsString(), c.Written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumBackspace,
    ::testing::Values(NumBackspaceCase{"OneDigit", false, "-1234", false, "-123", dsEdit, true, "-123"},
                      NumBackspaceCase{"CtrlTheWholeNumber", true, "-1234", false, "", dsEdit, true, "0"},
                      NumBackspaceCase{"ReadOnlyDataset", false, "-1234", true, "-1234", dsBrowse, false, "-1234"},
                      NumBackspaceCase{"CtrlReadOnlyDataset", true, "-1234", true, "-1234", dsBrowse, false, "-1234"},
                      // Null is cleared: the empty text of an integer edit is written as 0.
                      NumBackspaceCase{"NullText", false, "", false, "", dsEdit, true, "0"},
                      NumBackspaceCase{"CtrlNullText", true, "", false, "", dsEdit, true, "0"}),
    [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace numtest
