// The focus sequence: exit and enter order through nested containers, a handler that refocuses the
// control being left (cancel), one that focuses a third control (retarget), enter handlers that
// move the focus on, an exception from an exit handler, a control that cannot take the focus asked
// for during a move, hiding and disabling the focused control, and the tab order with hidden,
// disabled and non-tab-stop controls.
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

// Form1
//   PanelA: EditA1, EditA2
//     PanelB (inside PanelA): EditB1
//   EditC
class FocusTest : public ::testing::Test {
protected:
  void SetUp() override {
    PanelA = F.Add<TPanel>("PanelA");
    PanelA->SetHeight(160);
    F.Add<TEdit>("EditA1", PanelA);
    F.Add<TEdit>("EditA2", PanelA);
    PanelB = F.Add<TPanel>("PanelB", PanelA);
    PanelB->SetHeight(60);
    F.Add<TEdit>("EditB1", PanelB);
    F.Add<TEdit>("EditC");
    for (const char* n : {"PanelA", "PanelB", "EditA1", "EditA2", "EditB1", "EditC"})
      Log.WatchFocus(F.Get<TWinControl>(n));
    F.Show();
    Log.Clear();
  }

  TFormFixture F;
  TEventLog Log;
  TPanel* PanelA = nullptr;
  TPanel* PanelB = nullptr;
};

TEST_F(FocusTest, ShowingTheFormEntersTheFirstTabStopThroughItsContainers) {
  TFormFixture g;
  auto* p = g.Add<TPanel>("P");
  auto* e = g.Add<TEdit>("E", p);
  TEventLog log;
  log.WatchFocus(p);
  log.WatchFocus(e);
  g.Show();
  EXPECT_EQ(log.Joined(), "P.Enter, E.Enter");
  EXPECT_EQ(g.FocusedName(), "E");
}

struct MoveCase {
  const char* Name;
  const char* From;
  const char* To;
  const char* Expected;
};

class FocusMoveTest : public FocusTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FocusMoveTest, ExitsInnermostFirstAndEntersOutermostFirst) {
  F.Focus(GetParam().From);
  Log.Clear();
  F.Focus(GetParam().To);
  EXPECT_EQ(Log.Joined(), GetParam().Expected);
  EXPECT_EQ(F.FocusedName(), GetParam().To);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FocusMoveTest,
    ::testing::Values(MoveCase{"SiblingsInOnePanel", "EditA1", "EditA2", "EditA1.Exit, EditA2.Enter"},
                      MoveCase{"IntoANestedPanel", "EditA1", "EditB1", "EditA1.Exit, PanelB.Enter, EditB1.Enter"},
                      MoveCase{"OutOfTwoPanels", "EditB1", "EditC",
                               "EditB1.Exit, PanelB.Exit, PanelA.Exit, EditC.Enter"},
                      MoveCase{"FromOutsideIntoTwoPanels", "EditC", "EditB1",
                               "EditC.Exit, PanelA.Enter, PanelB.Enter, EditB1.Enter"},
                      MoveCase{"OutOfTheInnerPanelOnly", "EditB1", "EditA2", "EditB1.Exit, PanelB.Exit, EditA2.Enter"},
                      MoveCase{"BackToTheContainerItself", "EditB1", "PanelA", "EditB1.Exit, PanelB.Exit, PanelA.Enter"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(FocusTest, TheControlBeingLeftStaysActiveWhileItsExitHandlerRuns) {
  F.Focus("EditA1");
  std::string activeDuringExit;
  bool focusedDuringExit = false;
  F.Get<TEdit>("EditA1")->SetOnExit([&](TObject*) {
    activeDuringExit = F.FocusedName();
    focusedDuringExit = F.Get<TEdit>("EditA1")->Focused();
  });
  F.Focus("EditC");
  EXPECT_EQ(activeDuringExit, "EditA1");
  EXPECT_TRUE(focusedDuringExit);
}

TEST_F(FocusTest, AnExitHandlerThatRefocusesTheControlBeingLeftCancelsTheMove) {
  F.Focus("EditB1");
  Log.Clear();
  auto* b1 = F.Get<TEdit>("EditB1");
  b1->SetOnExit([&](TObject*) {
    Log.Add("EditB1.Exit");
    b1->SetFocus();
    Log.Add("handler ran to its end");
  });
  F.Focus("EditC");
  EXPECT_EQ(Log.Joined(), "EditB1.Exit, handler ran to its end");
  EXPECT_EQ(F.FocusedName(), "EditB1");
}

TEST_F(FocusTest, AnAncestorsExitHandlerThatRefocusesTheControlBeingLeftCancelsTheRest) {
  F.Focus("EditB1");
  Log.Clear();
  PanelB->SetOnExit([&](TObject*) {
    Log.Add("PanelB.Exit");
    F.Get<TEdit>("EditB1")->SetFocus();
  });
  F.Focus("EditC");
  EXPECT_EQ(Log.Joined(), "EditB1.Exit, PanelB.Exit");
  EXPECT_EQ(F.FocusedName(), "EditB1");
}

TEST_F(FocusTest, AnExitHandlerThatFocusesAThirdControlRetargetsTheMoveWithoutASecondExit) {
  F.Focus("EditB1");
  Log.Clear();
  auto* b1 = F.Get<TEdit>("EditB1");
  b1->SetOnExit([&](TObject*) {
    Log.Add("EditB1.Exit");
    F.Get<TEdit>("EditA2")->SetFocus();
  });
  F.Focus("EditC");
  // The new target lies inside PanelA, so PanelA is no longer left.
  EXPECT_EQ(Log.Joined(), "EditB1.Exit, PanelB.Exit, EditA2.Enter");
  EXPECT_EQ(F.FocusedName(), "EditA2");
}

TEST_F(FocusTest, AnExceptionFromAnExitHandlerStopsTheMoveAndReachesTheCaller) {
  F.Focus("EditA1");
  Log.Clear();
  F.Get<TEdit>("EditA1")->SetOnExit([&](TObject*) {
    Log.Add("EditA1.Exit");
    throw EDatabaseError("Field 'X' must have a value");
  });
  EXPECT_THROW(F.Focus("EditC"), EDatabaseError);
  EXPECT_EQ(Log.Joined(), "EditA1.Exit");
  EXPECT_EQ(F.FocusedName(), "EditA1");
  EXPECT_FALSE(F.Form()->FocusMoving());
}

TEST_F(FocusTest, AnExceptionFromAnExitHandlerOnTabIsReportedAndTheFocusStays) {
  F.Focus("EditA1");
  F.Get<TEdit>("EditA1")->SetOnExit([&](TObject*) { throw EConvertError("'abc' is not a valid number"); });
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "EditA1");
  EXPECT_EQ(F.MessagesShown(), "'abc' is not a valid number");
}

TEST_F(FocusTest, AnExceptionFromAnExitHandlerPropagatesWhenTheTestAsksForIt) {
  F.Focus("EditA1");
  F.PropagateExceptions(true);
  F.Get<TEdit>("EditA1")->SetOnExit([&](TObject*) { throw EConvertError("bad"); });
  EXPECT_THROW(F.Tab(), EConvertError);
  EXPECT_EQ(F.FocusedName(), "EditA1");
}

TEST_F(FocusTest, SetFocusOnTheFocusedControlSendsNothing) {
  F.Focus("EditA1");
  Log.Clear();
  F.Focus("EditA1");
  EXPECT_EQ(Log.Joined(), "");
}

TEST_F(FocusTest, DisablingTheFocusedControlDoesNotMoveTheFocus) {
  F.Focus("EditA2");
  Log.Clear();
  F.Get<TEdit>("EditA2")->SetEnabled(false);
  EXPECT_EQ(F.FocusedName(), "EditA2");
  EXPECT_EQ(Log.Joined(), "");
}

TEST_F(FocusTest, FocusingADisabledOrHiddenControlRaisesANamedError) {
  F.Get<TEdit>("EditC")->SetEnabled(false);
  try {
    F.Focus("EditC");
    FAIL() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(e.Message().find("EditC"), std::string::npos);
  }
  PanelB->SetVisible(false);
  EXPECT_THROW(F.Focus("EditB1"), EInvalidOperation);
}

// ---- enter handlers that move the focus on ------------------------------------------------------------

struct EnterMoveCase {
  const char* Name;
  const char* From;
  const char* To;
  const char* Handler;   // whose OnEnter moves the focus
  const char* Target;    // where it sends it
  const char* Expected;
};

class EnterHandlerMoveTest : public FocusTest, public ::testing::WithParamInterface<EnterMoveCase> {};

TEST_P(EnterHandlerMoveTest, LeavesOnlyWhatWasEnteredAndEntersTheNewTarget) {
  const EnterMoveCase& c = GetParam();
  F.Focus(c.From);
  Log.Clear();
  auto* handler = F.Get<TWinControl>(c.Handler);
  handler->SetOnEnter([&](TObject*) {
    Log.Add(std::string(c.Handler) + ".Enter");
    F.Focus(c.Target);
    Log.Add("handler end");
  });
  F.Focus(c.To);
  EXPECT_EQ(Log.Joined(), c.Expected);
  EXPECT_EQ(F.FocusedName(), c.Target);
  EXPECT_FALSE(F.Form()->FocusMoving());
  // No control gets an exit it was not entered for: the From chain starts entered.
  std::set<std::string> entered;
  for (TControl* p = F.Find(c.From); p && p != F.Form(); p = p->Parent()) entered.insert(p->Name());
  for (const std::string& item : Log.Items()) {
    const auto dot = item.find('.');
    if (dot == std::string::npos) continue;
    const std::string name = item.substr(0, dot), what = item.substr(dot + 1);
    if (what == "Enter") entered.insert(name);
    if (what == "Exit") {
      EXPECT_EQ(entered.erase(name), 1u) << name << " exited without an enter";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EnterMoves, EnterHandlerMoveTest,
    ::testing::Values(
        // (a) an ancestor's handler: the original target gets nothing.
        EnterMoveCase{"AncestorSendsItOutsideItself", "EditC", "EditB1", "PanelB", "EditC",
                      "EditC.Exit, PanelA.Enter, PanelB.Enter, handler end, PanelB.Exit, PanelA.Exit, EditC.Enter"},
        EnterMoveCase{"AncestorSendsItToASiblingInside", "EditC", "EditB1", "PanelA", "EditA2",
                      "EditC.Exit, PanelA.Enter, handler end, EditA2.Enter"},
        EnterMoveCase{"InnerAncestorSendsItIntoTheOuterOne", "EditC", "EditB1", "PanelB", "EditA1",
                      "EditC.Exit, PanelA.Enter, PanelB.Enter, handler end, PanelB.Exit, EditA1.Enter"},
        // (b) the target's own handler: it finishes, then the target is left.
        EnterMoveCase{"TargetSendsItOutOfTwoPanels", "EditA1", "EditB1", "EditB1", "EditC",
                      "EditA1.Exit, PanelB.Enter, EditB1.Enter, handler end, EditB1.Exit, PanelB.Exit, PanelA.Exit, "
                      "EditC.Enter"},
        EnterMoveCase{"TargetSendsItToASibling", "EditC", "EditA1", "EditA1", "EditA2",
                      "EditC.Exit, PanelA.Enter, EditA1.Enter, handler end, EditA1.Exit, EditA2.Enter"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(FocusTest, AnEnterHandlerThatFocusesTheControlBeingLeftAgainSendsItBackThroughEnter) {
  F.Focus("EditC");
  Log.Clear();
  F.Get<TEdit>("EditA1")->SetOnEnter([&](TObject*) {
    Log.Add("EditA1.Enter");
    F.Focus("EditC");
  });
  F.Focus("EditA1");
  EXPECT_EQ(Log.Joined(), "EditC.Exit, PanelA.Enter, EditA1.Enter, EditA1.Exit, PanelA.Exit, EditC.Enter");
  EXPECT_EQ(F.FocusedName(), "EditC");
}

// ---- focusing a control that cannot take it during a move -------------------------------------------

TEST_F(FocusTest, AnExitHandlerFocusingADisabledControlRaisesAndTheFocusStays) {
  F.Focus("EditA1");
  F.Get<TEdit>("EditC")->SetEnabled(false);
  Log.Clear();
  F.Get<TEdit>("EditA1")->SetOnExit([&](TObject*) {
    Log.Add("EditA1.Exit");
    F.Focus("EditC");
  });
  EXPECT_THROW(F.Focus("EditA2"), EInvalidOperation);
  EXPECT_EQ(Log.Joined(), "EditA1.Exit");
  EXPECT_EQ(F.FocusedName(), "EditA1");
  EXPECT_FALSE(F.Form()->FocusMoving());
}

TEST_F(FocusTest, AnExitHandlerThatCatchesTheRefusalLetsTheMoveReachItsTarget) {
  F.Focus("EditA1");
  PanelB->SetVisible(false);
  std::string refused;
  F.Get<TEdit>("EditA1")->SetOnExit([&](TObject*) {
    try {
      F.Focus("EditB1");
    } catch (const EInvalidOperation& e) {
      refused = e.Message();
    }
  });
  F.Focus("EditC");
  EXPECT_NE(refused.find("EditB1"), std::string::npos);
  EXPECT_EQ(F.FocusedName(), "EditC");
}

TEST_F(FocusTest, TabbingWhileAnExitHandlerFocusesAHiddenControlReportsItAndStays) {
  F.Focus("EditA1");
  F.Get<TEdit>("EditA2")->SetVisible(false);
  F.Get<TEdit>("EditA1")->SetOnExit([&](TObject*) { F.Focus("EditA2"); });
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "EditA1");
  EXPECT_NE(F.MessagesShown().find("EditA2"), std::string::npos);
}

// ---- hiding or disabling the focused control ----------------------------------------------------------

struct HideCase {
  const char* Name;
  const char* Focused;
  const char* Hidden;
  const char* Expected;
  const char* FocusAfter;
};

class HideFocusedTest : public FocusTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideFocusedTest, MovesTheFocusToTheNextTabStopWithAnExit) {
  F.Focus(GetParam().Focused);
  Log.Clear();
  F.Get<TWinControl>(GetParam().Hidden)->SetVisible(false);
  EXPECT_EQ(Log.Joined(), GetParam().Expected);
  EXPECT_EQ(F.FocusedName(), GetParam().FocusAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Hides, HideFocusedTest,
    ::testing::Values(HideCase{"TheControlItself", "EditA1", "EditA1", "EditA1.Exit, EditA2.Enter", "EditA2"},
                      HideCase{"ItsContainer", "EditB1", "PanelB", "EditB1.Exit, PanelB.Exit, PanelA.Exit, EditC.Enter",
                               "EditC"},
                      HideCase{"TheLastTabStopWraps", "EditC", "EditC", "EditC.Exit, PanelA.Enter, EditA1.Enter",
                               "EditA1"},
                      HideCase{"AnotherControlMovesNothing", "EditA1", "EditC", "", "EditA1"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(HideFocusedOnlyControlTest, HidingTheOnlyFocusableControlLeavesTheFocusToTheForm) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  TEventLog log;
  log.WatchFocus(e);
  f.Show();
  log.Clear();
  e->SetVisible(false);
  EXPECT_EQ(log.Joined(), "E.Exit");
  EXPECT_EQ(f.Form()->ActiveControl(), nullptr);
}

TEST_F(FocusTest, HidingAControlWhoseExitRaisesKeepsItHiddenAndReportsTheError) {
  F.Focus("EditA1");
  auto* a1 = F.Get<TEdit>("EditA1");
  a1->SetText("abc");
  a1->SetOnExit([&](TObject*) { throw EConvertError("'abc' is not a valid number"); });
  F.PropagateExceptions(true);   // the hide reports it itself, whoever asked
  a1->SetVisible(false);
  EXPECT_FALSE(a1->Visible());
  EXPECT_EQ(F.MessagesShown(), "'abc' is not a valid number");
  EXPECT_EQ(F.FocusedName(), "EditA1");
  // The hidden control keeps the focus but takes no typing.
  F.Type("x");
  EXPECT_EQ(a1->Text(), "abc");
}

TEST_F(FocusTest, ADisabledControlThatKeepsTheFocusTakesNoTypingAndNoKeyActions) {
  F.Focus("EditA2");
  auto* a2 = F.Get<TEdit>("EditA2");
  a2->SetText("abc");
  a2->SetSelStart(1);
  a2->SetSelLength(0);
  Log.WatchKeys(a2);
  a2->SetEnabled(false);
  Log.Clear();
  F.Type("x");
  F.Press(VK_DELETE);
  F.Press(VK_BACK);
  F.Press('V', TShiftState{ssCtrl});
  EXPECT_EQ(a2->Text(), "abc");
  EXPECT_EQ(a2->SelStart(), 1);
  EXPECT_EQ(Log.Joined(), "");
  a2->SetEnabled(true);
  F.Type("x");
  EXPECT_EQ(a2->Text(), "axbc");
}

TEST_F(FocusTest, FreeingTheFocusedControlClearsTheActiveControl) {
  F.Focus("EditB1");
  PanelB->Free();
  EXPECT_EQ(F.Form()->ActiveControl(), nullptr);
  EXPECT_EQ(F.Form()->FindComponent("EditB1"), nullptr);
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "EditA1");
}

// ---- tab order ---------------------------------------------------------------------------------------

struct TabCase {
  const char* Name;
  std::function<void(TFormFixture&)> Arrange;
  int Presses;
  bool Backwards;
  const char* Visited;
};

class TabOrderTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabOrderTest, VisitsTheFocusableTabStopsDepthFirstAndWraps) {
  // Form1: E1, P (E2, E3), E4, B (button)
  TFormFixture f;
  f.Add<TEdit>("E1");
  auto* p = f.Add<TPanel>("P");
  p->SetHeight(70);
  f.Add<TEdit>("E2", p);
  f.Add<TEdit>("E3", p);
  f.Add<TEdit>("E4");
  f.Add<TButton>("B");
  GetParam().Arrange(f);
  f.Show();
  std::string visited = f.FocusedName();
  for (int i = 0; i < GetParam().Presses; ++i) {
    if (GetParam().Backwards) f.ShiftTab();
    else f.Tab();
    visited += " " + f.FocusedName();
  }
  EXPECT_EQ(visited, GetParam().Visited);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, TabOrderTest,
    ::testing::Values(
        TabCase{"ForwardEntersThePanelAndWraps", [](TFormFixture&) {}, 5, false, "E1 E2 E3 E4 B E1"},
        TabCase{"BackwardWrapsToTheLast", [](TFormFixture&) {}, 3, true, "E1 B E4 E3"},
        TabCase{"SkipsHiddenControls", [](TFormFixture& f) { f.Get<TEdit>("E3")->SetVisible(false); }, 3, false,
                "E1 E2 E4 B"},
        TabCase{"SkipsDisabledControls", [](TFormFixture& f) { f.Get<TEdit>("E2")->SetEnabled(false); }, 2, false,
                "E1 E3 E4"},
        TabCase{"SkipsControlsThatAreNoTabStops", [](TFormFixture& f) { f.Get<TEdit>("E4")->SetTabStop(false); }, 3,
                false, "E1 E2 E3 B"},
        TabCase{"SkipsTheChildrenOfADisabledContainer", [](TFormFixture& f) { f.Get<TPanel>("P")->SetEnabled(false); },
                2, false, "E1 E4 B"},
        TabCase{"FollowsTabOrderNotCreationOrder", [](TFormFixture& f) { f.Get<TEdit>("E4")->SetTabOrder(0); }, 3,
                false, "E4 E1 E2 E3"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(TabOrderKeysTest, TabMovesFocusAtCnKeyDownAndReachesNoKeyDownHandler) {
  TFormFixture f;
  auto* e1 = f.Add<TEdit>("E1");
  auto* e2 = f.Add<TEdit>("E2");
  TEventLog log;
  log.WatchKeys(e1);
  log.WatchKeys(e2);
  f.Show();
  f.Tab();
  EXPECT_EQ(f.FocusedName(), "E2");
  // Only the release reaches the control focused at that moment.
  EXPECT_EQ(log.Joined(), "E2.KeyUp(9)");
}

TEST(NextDlgCtlTest, WmNextDlgCtlMovesForwardWithZeroAndBackWithOne) {
  TFormFixture f;
  f.Add<TEdit>("E1");
  f.Add<TEdit>("E2");
  f.Add<TEdit>("E3");
  f.Show();
  GetParentForm(f.Get<TEdit>("E1"))->Perform(WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(f.FocusedName(), "E2");
  f.Form()->Perform(WM_NEXTDLGCTL, 1, 0);
  f.Form()->Perform(WM_NEXTDLGCTL, 1, 0);
  EXPECT_EQ(f.FocusedName(), "E3");
  f.Form()->Perform(WM_NEXTDLGCTL, reinterpret_cast<intptr_t>(f.Get<TEdit>("E2")), 1);
  EXPECT_EQ(f.FocusedName(), "E2");
}

} // namespace

namespace {

TEST(ActiveControlTest, AnActiveControlSetWhileHiddenGetsItsEnterSequenceWhenTheFormIsShown) {
  TFormFixture f;
  f.Add<TEdit>("First");
  auto* panel = f.Add<TPanel>("P");
  auto* second = f.Add<TEdit>("Second", panel);
  TEventLog log;
  log.WatchFocus(panel);
  log.WatchFocus(second);
  f.Form()->SetActiveControl(second);
  EXPECT_EQ(log.Joined(), "");
  f.Show();
  EXPECT_EQ(log.Joined(), "P.Enter, Second.Enter");
  EXPECT_EQ(f.FocusedName(), "Second");
  EXPECT_EQ(Screen->ActiveControl(), second);
  EXPECT_EQ(GetFocus(), second);
}

TEST(ActiveControlTest, AControlOfAnotherFormCannotBecomeTheActiveControl) {
  TFormFixture f;
  auto* other = new TForm(nullptr);
  auto* stranger = new TEdit(other);
  stranger->SetParent(other);
  EXPECT_THROW(f.Form()->SetActiveControl(stranger), EInvalidOperation);
  other->Free();
}

} // namespace
