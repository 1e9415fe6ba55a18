// The auto-repeat speed button held down with the test clock advanced: the click on the press,
// the first repeat after 400 ms, then one per RepeatInterval, none on release, a pause while the
// mouse is off the button; and the plain button clicking on release.
#include "base/QORSpeedBtn.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;
using qor::TQORSpeedBtn;

class SpeedBtnTest : public ::testing::Test {
protected:
  SpeedBtnTest() {
    B = F.Add<TQORSpeedBtn>("B");
    B->SetOnClick([this](TObject*) { ++Clicks; });
    F.Show();
  }
  void Press() { MouseDown(F.Form(), CenterInForm(B)); }
  void Release() { MouseUp(F.Form(), CenterInForm(B)); }

  qortest::TFormFixture F;
  TQORSpeedBtn* B = nullptr;
  int Clicks = 0;
};

TEST_F(SpeedBtnTest, DefaultsArePlainButtonWithAHundredMillisecondInterval) {
  EXPECT_FALSE(B->AutoRepeat());
  EXPECT_EQ(B->RepeatInterval(), 100u);
}

TEST_F(SpeedBtnTest, WithoutAutoRepeatTheClickComesOnReleaseOnly) {
  Press();
  F.AdvanceMs(2000);
  EXPECT_EQ(Clicks, 0);
  Release();
  EXPECT_EQ(Clicks, 1);
}

struct HoldCase {
  const char* Name;
  unsigned Interval;
  uint64_t HeldMs;
  int Clicks;
};

class HeldButton : public SpeedBtnTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldButton, ClicksOnPressThenAfterTheFirstDelayThenEveryInterval) {
  B->SetAutoRepeat(true);
  B->SetRepeatInterval(GetParam().Interval);
  Press();
  EXPECT_EQ(Clicks, 1) << "the press itself clicks";
  F.AdvanceMs(GetParam().HeldMs);
  EXPECT_EQ(Clicks, GetParam().Clicks);
  Release();
  EXPECT_EQ(Clicks, GetParam().Clicks) << "the release clicks nothing";
  F.AdvanceMs(3000);
  EXPECT_EQ(Clicks, GetParam().Clicks) << "nothing repeats after the release";
}

const HoldCase kHolds[] = {
    {"JustBeforeTheFirstRepeat", 100, 399, 1},
    {"AtTheFirstRepeat", 100, 400, 2},
    {"OneSecondAtTheDefaultInterval", 100, 1000, 8},  // 0, 400, 500, ..., 1000
    {"OneSecondAtASpinInterval", 400, 1000, 3},       // 0, 400, 800
};
INSTANTIATE_TEST_SUITE_P(Intervals, HeldButton, ::testing::ValuesIn(kHolds),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(SpeedBtnTest, RepeatsPauseWhileTheMouseIsOffTheButtonAndResumeWhenItComesBack) {
  B->SetAutoRepeat(true);
  Press();
  const TPoint outside{B->Left() + B->Width() + 30, B->Top() + B->Height() + 30};
  MouseMove(F.Form(), outside, TShiftState{ssLeft});
  F.AdvanceMs(1000);
  EXPECT_EQ(Clicks, 1);
  MouseMove(F.Form(), CenterInForm(B), TShiftState{ssLeft});
  F.AdvanceMs(100);
  EXPECT_EQ(Clicks, 2);
  MouseUp(F.Form(), outside);
  EXPECT_EQ(Clicks, 2);
}

TEST_F(SpeedBtnTest, ADisabledButtonNeitherClicksNorRepeats) {
  B->SetAutoRepeat(true);
  B->SetEnabled(false);
  Press();
  F.AdvanceMs(1000);
  Release();
  EXPECT_EQ(Clicks, 0);
}

TEST_F(SpeedBtnTest, AHandlerThatFreesTheButtonOnThePressIsSafe) {
  B->SetAutoRepeat(true);
  B->SetOnClick([this](TObject*) {
    // The handler lives in the button: nothing of it is touched after the delete.
    ++Clicks;
    TQORSpeedBtn* b = B;
    B = nullptr;
    delete b;
  });
  const TPoint p = CenterInForm(B);
  MouseDown(F.Form(), p);
  F.AdvanceMs(1000);
  MouseUp(F.Form(), p);
  EXPECT_EQ(Clicks, 1);
}

} // namespace
