// Timers: due after Interval on the tick counter (never on the date clock), fired only from the
// message loop and never inside their own handler; Enabled, Interval and freeing stop or restart
// them; a speed button's repeat hook driven by a timer while it is held.
#include "platform/controls/Timers.h"

#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TFormFixture;

namespace {

class TimerTest : public ::testing::Test {
protected:
  // A timer owned by the form that counts its firings.
  TTimer* Counting(unsigned Interval, int& Count) {
    auto* t = new TTimer(F.Form());
    t->SetInterval(Interval);
    t->SetOnTimer([&Count](TObject*) { ++Count; });
    return t;
  }
  TFormFixture F;
};

TEST_F(TimerTest, ATimerIsDueWhenItsIntervalHasElapsedAndNotBefore) {
  int n = 0;
  Counting(100, n);
  F.AdvanceMs(99);
  EXPECT_EQ(n, 0);
  F.AdvanceMs(1);
  EXPECT_EQ(n, 1);
  F.AdvanceMs(99);
  EXPECT_EQ(n, 1) << "the next interval counts from the firing";
  F.AdvanceMs(1);
  EXPECT_EQ(n, 2);
}

TEST_F(TimerTest, ATimerFiresOnlyFromTheMessageLoop) {
  int n = 0;
  Counting(50, n);
  F.Show();
  F.Ticks().AdvanceMs(500);
  F.Type("x");
  F.Press(VK_TAB);
  EXPECT_EQ(n, 0) << "input does not run timers";
  Application->ProcessMessages();
  EXPECT_EQ(n, 1) << "a timer that fell behind fires once, not once per missed interval";
  Application->ProcessMessages();
  EXPECT_EQ(n, 1);
}

TEST_F(TimerTest, AdvancingTheFixtureStopsAtEveryDueMoment) {
  int fast = 0, slow = 0;
  Counting(100, fast);
  Counting(250, slow);
  F.AdvanceMs(1000);
  EXPECT_EQ(fast, 10);
  EXPECT_EQ(slow, 4);
}

TEST_F(TimerTest, TheDateClockDoesNotMoveTimers) {
  int n = 0;
  Counting(100, n);
  TFixedClock clock(46000.5);
  TServiceOverride<TClockService> guard(&clock, &Clock, &SetClock);
  clock.Advance(1.0);
  Application->ProcessMessages();
  EXPECT_EQ(n, 0);
}

TEST_F(TimerTest, DisablingStopsATimerAndEnablingCountsAgainFromThen) {
  int n = 0;
  TTimer* t = Counting(100, n);
  F.AdvanceMs(60);
  t->SetEnabled(false);
  F.AdvanceMs(500);
  EXPECT_EQ(n, 0);
  t->SetEnabled(true);
  F.AdvanceMs(99);
  EXPECT_EQ(n, 0);
  F.AdvanceMs(1);
  EXPECT_EQ(n, 1);
}

TEST_F(TimerTest, ChangingTheIntervalRestartsTheTimer) {
  int n = 0;
  TTimer* t = Counting(100, n);
  F.AdvanceMs(80);
  t->SetInterval(50);
  F.AdvanceMs(49);
  EXPECT_EQ(n, 0) << "the new interval counts from the change, not from the start";
  F.AdvanceMs(1);
  EXPECT_EQ(n, 1);
}

TEST_F(TimerTest, ATimerWithoutIntervalOrHandlerNeverFires) {
  int n = 0;
  TTimer* zero = Counting(0, n);
  auto* bare = new TTimer(F.Form());
  bare->SetInterval(10);
  EXPECT_FALSE(zero->Running());
  EXPECT_FALSE(bare->Running());
  EXPECT_FALSE(MsUntilNextTimer().has_value());
  F.AdvanceMs(1000);
  EXPECT_EQ(n, 0);
}

TEST_F(TimerTest, AFreedTimerNeverFiresEvenWhenFreedByAnotherDueTimer) {
  int first = 0, second = 0;
  TTimer* victim = nullptr;
  auto* killer = new TTimer(F.Form());
  killer->SetInterval(100);
  killer->SetOnTimer([&](TObject*) {
    ++first;
    FreeAndNil(victim);
  });
  victim = Counting(100, second);
  F.AdvanceMs(100);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "both were due in the same round; the freed one must not run";
  EXPECT_EQ(victim, nullptr);
  F.AdvanceMs(1000);
  EXPECT_EQ(second, 0);
}

TEST_F(TimerTest, AHandlerThatFreesItsOwnTimerEndsCleanly) {
  int n = 0;
  auto* t = new TTimer(F.Form());
  t->SetInterval(10);
  t->SetOnTimer([&](TObject* Sender) {
    ++n;
    static_cast<TTimer*>(Sender)->Free();
  });
  F.AdvanceMs(100);
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(MsUntilNextTimer().has_value());
}

TEST_F(TimerTest, AHandlerThatPumpsMessagesDoesNotReenterItself) {
  int outer = 0, other = 0, depth = 0, maxDepth = 0;
  auto* t = new TTimer(F.Form());
  t->SetInterval(100);
  t->SetOnTimer([&](TObject*) {
    ++outer;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    // A nested loop (a modal dialog opened from the handler) with time passing.
    for (int i = 0; i < 5; ++i) {
      F.Ticks().AdvanceMs(100);
      Application->ProcessMessages();
    }
    --depth;
  });
  Counting(100, other);
  F.AdvanceMs(100);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_GE(other, 5) << "other timers keep firing inside the nested loop";
}

TEST_F(TimerTest, AnExceptionFromAHandlerIsReportedAndTheOtherTimersStillFire) {
  int n = 0;
  auto* bad = new TTimer(F.Form());
  bad->SetInterval(100);
  bad->SetOnTimer([](TObject*) { throw EInvalidOperation("Timer failed"); });
  Counting(100, n);
  F.AdvanceMs(100);
  EXPECT_EQ(F.MessagesShown(), "Timer failed");
  EXPECT_EQ(n, 1);
  F.AdvanceMs(100);
  EXPECT_EQ(F.MessagesShown(), "Timer failed | Timer failed") << "a failing timer keeps running";
}

TEST_F(TimerTest, WithPropagationTheHandlersExceptionReachesTheCaller) {
  auto* bad = new TTimer(F.Form());
  bad->SetInterval(10);
  bad->SetOnTimer([](TObject*) { throw EInvalidOperation("Timer failed"); });
  F.PropagateExceptions(true);
  F.Ticks().AdvanceMs(10);
  EXPECT_THROW(Application->ProcessMessages(), EInvalidOperation);
  F.Ticks().AdvanceMs(10);
  EXPECT_THROW(Application->ProcessMessages(), EInvalidOperation) << "the timer is not left marked as firing";
}

TEST_F(TimerTest, ATimerDrivesASpeedButtonsRepeatOnlyWhileItIsHeld) {
  auto* speed = F.Add<TSpeedButton>("Speed");
  int repeats = 0;
  speed->OnRepeat = [&](TObject*) { ++repeats; };
  auto* t = new TTimer(F.Form());
  t->SetInterval(100);
  t->SetOnTimer([speed](TObject*) { speed->RepeatTick(); });
  F.Show();
  const TPoint p = CenterInForm(speed);
  MouseDown(F.Form(), p);
  F.AdvanceMs(300);
  EXPECT_EQ(repeats, 3);
  MouseUp(F.Form(), p);
  F.AdvanceMs(300);
  EXPECT_EQ(repeats, 3);
}

TEST_F(TimerTest, ATimerReadFromAFormFileRunsItsStreamedHandler) {
  int n = 0;
  auto* form = new TForm(nullptr);
  form->RegisterMethod("Tick", TNotifyEvent([&](TObject*) { ++n; }));
  ReadFormInto(form, "object Form2: TForm\n  object Timer1: TTimer\n    Interval = 250\n    OnTimer = Tick\n  end\nend\n");
  auto* t = dynamic_cast<TTimer*>(form->FindComponent("Timer1"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Interval(), 250u);
  F.AdvanceMs(500);
  EXPECT_EQ(n, 2);
  form->Free();
  F.AdvanceMs(500);
  EXPECT_EQ(n, 2);
}

} // namespace
