// TRadioButton through the real input paths: one checked button per parent, Space checking once
// per press and release, the arrow keys moving and checking within the group only (skipping
// disabled buttons, wrapping), clicks, and Click firing once per user choice.
#include "platform/controls/RadioButton.h"

#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

class RadioButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    Box = F.Add<TGroupBox>("Box");
    Box->SetHeight(120);
    for (const char* n : {"R1", "R2", "R3"}) {
      TRadioButton* r = F.Add<TRadioButton>(n, Box);
      r->SetTabStop(true);
      Log.WatchClicks(r);
    }
    Other = F.Add<TRadioButton>("Other");
    Other->SetChecked(true);
    F.Show();
  }
  bool IsChecked(const char* N) const { return F.Get<TRadioButton>(N)->Checked(); }

  TFormFixture F;
  TEventLog Log;
  TGroupBox* Box = nullptr;
  TRadioButton* Other = nullptr;
};

TEST_F(RadioButtonTest, SpaceChecksOncePerPressAndRelease) {
  F.Focus("R2");
  F.Press(VK_SPACE);
  EXPECT_TRUE(IsChecked("R2"));
  EXPECT_EQ(Log.Joined(), "R2.Click");
  F.Press(VK_SPACE);
  EXPECT_TRUE(IsChecked("R2")) << "a checked button stays checked";
  EXPECT_EQ(Log.Joined(), "R2.Click");
}

TEST_F(RadioButtonTest, CheckingOneUnchecksTheOthersOfItsParentOnly) {
  F.Get<TRadioButton>("R1")->SetChecked(true);
  F.Click("R3");
  EXPECT_FALSE(IsChecked("R1"));
  EXPECT_TRUE(IsChecked("R3"));
  EXPECT_TRUE(Other->Checked()) << "another parent is another group";
}

TEST_F(RadioButtonTest, ArrowKeysMoveAndCheckWithinTheGroupSkippingDisabledAndWrapping) {
  F.Get<TRadioButton>("R2")->SetEnabled(false);
  F.Focus("R1");
  F.Press(VK_DOWN);
  EXPECT_EQ(F.FocusedName(), "R3");
  EXPECT_TRUE(IsChecked("R3"));
  F.Press(VK_RIGHT);
  EXPECT_EQ(F.FocusedName(), "R1") << "wraps around, never leaves the group";
  F.Press(VK_UP);
  EXPECT_EQ(F.FocusedName(), "R3");
  EXPECT_EQ(Log.Joined(), "R3.Click, R1.Click, R3.Click");
  EXPECT_TRUE(Other->Checked());
}

} // namespace
