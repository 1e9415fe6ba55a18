// The mouse entry points a window system needs beside the scripted ones: the second press of a
// double click on its own, and the wheel (to the focused control, wherever the mouse is).
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

// Adds up the wheel deltas it receives.
class TWheelEdit : public TEdit {
public:
  using TEdit::TEdit;
  int Delta = 0;
  int Messages = 0;
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_MOUSEWHEEL) {
      ++Messages;
      Delta += static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
    }
    TEdit::WndProc(M);
  }
};

TEST(MouseEntryTest, TheWheelGoesToTheFocusedControlNotTheOneUnderTheMouse) {
  TFormFixture f;
  auto* a = f.Add<TWheelEdit>("A");
  auto* b = f.Add<TWheelEdit>("B");
  f.Show();
  f.Focus("A");
  MouseWheel(f.Form(), CenterInForm(b), -240);
  MouseWheel(f.Form(), CenterInForm(b), 120);
  EXPECT_EQ(a->Delta, -120);
  EXPECT_EQ(a->Messages, 2);
  EXPECT_EQ(b->Messages, 0);
}

TEST(MouseEntryTest, TheSecondPressOfADoubleClickIsADoubleClickNotAClick) {
  TFormFixture f;
  TEventLog log;
  auto* e = f.Add<TEdit>("E");
  log.WatchClicks(e);
  f.Show();
  const TPoint p = CenterInForm(e);
  MouseDown(f.Form(), p);
  MouseUp(f.Form(), p);
  MouseDoubleClick(f.Form(), p);
  MouseUp(f.Form(), p);
  EXPECT_EQ(log.Joined(), "E.Click, E.DblClick");
}

} // namespace
