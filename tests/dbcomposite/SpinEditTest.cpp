// The spin edits over an in-memory table, driven by keys, clicks and held buttons: stepping,
// bounds, wrapping, the read-only paths, QORArrowsAsTab on every way out, the layout, stepping at
// the integer limits and form files that come back byte for byte.
#include "base/QORSettings.h"
#include "dbcomposite/DbSpinEdit.h"
#include "platform/classes/Streaming.h"
#include "platform/db/MemDataSet.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace vcl;
using namespace qor;

class SpinTest : public ::testing::Test {
protected:
  SpinTest() {
    ResetBeepCount();
    DS = new TMemDataSet(F.Form());
    DS->SetName("Data");
    DS->FieldDefs()->Add("qty", ftInteger);
    DS->FieldDefs()->Add("price", ftFloat);
    Src = new TDataSource(F.Form());
    Src->SetName("Source");
    Src->SetDataSet(DS);
  }
  void Open(const std::string& Qty, const std::string& Price = "1.5") {
    DS->LoadFromCSVText("qty,price\n" + Qty + "," + Price + "\n");
    DS->Open();
  }
  TQORDBIntSpinEdit* MakeInt(const std::string& Qty, const std::function<void(TQORDBIntSpinEdit*)>& Setup = {}) {
    Open(Qty);
    auto* s = F.Add<TQORDBIntSpinEdit>("S");
    if (Setup) Setup(s);
    s->SetDataSource(Src);
    s->SetDataField("qty");
    F.Add<TEdit>("Other");
    F.Show();
    return s;
  }
  /// The spin's inner edit: the focused control after focusing the spin.
  TControl* Inner() { return Screen->ActiveControl(); }
  void Enter() { F.Focus("S"); }
  /// Clicks a spin button (index 0 up, 1 down) at its centre.
  void ClickButton(TWinControl* S, int Index) {
    TControl* b = S->Controls(1 + Index);
    MouseDown(F.Form(), CenterInForm(b));
    MouseUp(F.Form(), CenterInForm(b));
  }
  int Qty() { return DS->FieldByName("qty")->AsInteger(); }
  void Commit() {
    F.Tab();
    if (DS->State() != dsBrowse) DS->Post();
  }

  TQORSettingsSaver Settings;
  qortest::TFormFixture F;
  TMemDataSet* DS = nullptr;
  TDataSource* Src = nullptr;
};

TEST_F(SpinTest, ConstructionGivesTheDocumentedDefaultsAndGeometry) {
  auto* s = MakeInt("5");
  EXPECT_EQ(s->Min(), 0);
  EXPECT_EQ(s->Max(), 100);
  EXPECT_EQ(s->Step(), 1);
  EXPECT_EQ(s->PageStep(), 10);
  EXPECT_FALSE(s->Wrap());
  EXPECT_TRUE(s->Arrows());
  EXPECT_EQ(s->Interval(), 400u);
  EXPECT_EQ(s->Width(), 87);
  EXPECT_EQ(s->Alignment(), taRightJustify);
  EXPECT_FALSE(s->TabStop()) << "only the inner edit is a tab stop";
  ASSERT_EQ(s->ControlCount(), 3);
  EXPECT_EQ(s->Controls(0)->Width() + s->Controls(2)->Width(), 87);
}

TEST_F(SpinTest, FocusEntersTheInnerEditAndTabLeavesTheCompositeAsOneControl) {
  auto* s = MakeInt("5");
  F.Focus("Other");
  qortest::TEventLog log;
  log.WatchFocus(s);
  Enter();
  EXPECT_EQ(Inner()->Parent(), s);
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Other");
  EXPECT_EQ(log.Joined(), "S.Enter, S.Exit");
}

struct KeyCase {
  const char* Name;
  int Start;
  bool Wrap;
  int Step;
  Word Key;
  TShiftState Shift;
  int Expected;
};

class SpinKeys : public SpinTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SpinKeys, StepTheFieldValue) {
  const KeyCase& c = GetParam();
  auto* s = MakeInt(std::to_string(c.Start), [&](TQORDBIntSpinEdit* e) {
    e->SetWrap(c.Wrap);
    e->SetStep(c.Step);
  });
  (void)s;
  Enter();
  F.Press(c.Key, c.Shift);
  Commit();
  EXPECT_EQ(Qty(), c.Expected);
}

const KeyCase kKeys[] = {
    {"UpAddsStep", 5, false, 1, VK_UP, {}, 6},
    {"DownTakesStep", 5, false, 3, VK_DOWN, {}, 2},
    {"PageUpAddsPageStep", 5, false, 1, VK_PRIOR, {}, 15},
    {"PageDownStopsAtMin", 5, false, 1, VK_NEXT, {}, 0},
    {"UpAtMaxWithoutWrapStays", 100, false, 1, VK_UP, {}, 100},
    {"UpAtMaxWithWrapGoesToMin", 100, true, 1, VK_UP, {}, 0},
    {"DownAtMinWithWrapGoesToMax", 0, true, 1, VK_DOWN, {}, 100},
    {"AStepPastMaxStopsOnItFirstEvenWithWrap", 95, true, 10, VK_UP, {}, 100},
    {"CtrlPageUpGoesToMaxEvenWithWrap", 5, true, 1, VK_PRIOR, TShiftState{ssCtrl}, 100},
    {"CtrlPageDownGoesToMin", 50, false, 1, VK_NEXT, TShiftState{ssCtrl}, 0},
};
INSTANTIATE_TEST_SUITE_P(Keys, SpinKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(SpinTest, UpButtonClickFiresOnUpClickAndOnChangeAndWritesTheField) {
  auto* s = MakeInt("5");
  std::vector<std::string> events;
  s->SetOnUpClick([&](TObject*) { events.push_back("up"); });
  s->SetOnChange([&](TObject* Sender) { events.push_back(Sender == s ? "change(panel)" : "change(other)"); });
  ClickButton(s, 0);
  EXPECT_EQ(Inner()->Parent(), s) << "the click puts the focus into the inner edit";
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "up");
  EXPECT_NE(std::find(events.begin(), events.end(), "change(panel)"), events.end());
  Commit();
  EXPECT_EQ(Qty(), 6);
}

TEST_F(SpinTest, AHeldUpButtonRepeatsWithTheClockAdvanced) {
  auto* s = MakeInt("5");
  TControl* up = s->Controls(1);
  MouseDown(F.Form(), CenterInForm(up));
  F.AdvanceMs(1000);  // clicks at 0, 400 and 800 ms
  MouseUp(F.Form(), CenterInForm(up));
  F.AdvanceMs(1000);
  Commit();
  EXPECT_EQ(Qty(), 8);
}

TEST_F(SpinTest, ASecondStepPastTheBoundWrapsOnlyFromTheBound) {
  auto* s = MakeInt("9", [](TQORDBIntSpinEdit* e) {
    e->SetWrap(true);
    e->SetStep(3);
    e->SetMax(10);
  });
  ClickButton(s, 0);
  EXPECT_EQ(s->Value(), 10);
  ClickButton(s, 0);
  EXPECT_EQ(s->Value(), 0);
}

TEST_F(SpinTest, ReadOnlyControlIgnoresButtonsAndKeysAndSkipsOnKeyDown) {
  auto* s = MakeInt("5", [](TQORDBIntSpinEdit* e) { e->SetReadOnly(true); });
  int keyDowns = 0;
  s->SetOnKeyDown([&](TObject*, Word&, TShiftState) { ++keyDowns; });
  ClickButton(s, 0);
  Enter();
  F.Press(VK_UP);
  F.Press(VK_PRIOR);
  EXPECT_EQ(keyDowns, 0);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(Qty(), 5);
}

TEST_F(SpinTest, OnAReadOnlyDatasetTheButtonsErrorPropagatesBeforeOnUpClick) {
  auto* s = MakeInt("5");
  DS->SetReadOnly(true);
  bool handlerRan = false;
  s->SetOnUpClick([&](TObject*) { handlerRan = true; });
  EXPECT_THROW(s->UpClick(s->Controls(1)), EDatabaseError);
  EXPECT_FALSE(handlerRan);
  EXPECT_EQ(Qty(), 5);
  EXPECT_EQ(s->Value(), 5);
}

TEST_F(SpinTest, EditorDisabledDropsTypedDigitsButTheKeysStillStep) {
  auto* s = MakeInt("5", [](TQORDBIntSpinEdit* e) { e->SetEditorEnabled(false); });
  Enter();
  F.Press(VK_END);
  F.Type("7");
  F.Press(VK_UP);
  Commit();
  EXPECT_EQ(Qty(), 6);
  (void)s;
}

TEST_F(SpinTest, ArrowsAsTabIsOffWhileFocusedAndRestoredWhenFocusLeaves) {
  QORArrowsAsTab = true;
  MakeInt("5");
  Enter();
  EXPECT_FALSE(QORArrowsAsTab);
  F.Press(VK_UP);
  EXPECT_EQ(Inner()->Parent()->Name(), "S") << "Up stepped instead of moving the focus";
  F.Tab();
  EXPECT_TRUE(QORArrowsAsTab);
  Commit();
  EXPECT_EQ(Qty(), 6);
}

TEST_F(SpinTest, DestroyingAFocusedSpinEditRestoresArrowsAsTab) {
  QORArrowsAsTab = true;
  auto* s = MakeInt("5");
  Enter();
  ASSERT_FALSE(QORArrowsAsTab);
  delete s;
  EXPECT_TRUE(QORArrowsAsTab);
  F.Focus("Other");
  EXPECT_EQ(F.FocusedName(), "Other");
}

TEST_F(SpinTest, ReadingAnOutOfBoundsValueWhileBrowsingNeverEditsTheDataset) {
  auto* s = MakeInt("500");
  EXPECT_EQ(s->Value(), 100);
  EXPECT_EQ(DS->State(), dsBrowse);
  DS->Next();
  EXPECT_EQ(Qty(), 500);
}

TEST_F(SpinTest, LeavingWithATypedValueBelowMinCorrectsItToMin) {
  auto* s = MakeInt("5", [](TQORDBIntSpinEdit* e) { e->SetMin(5); e->SetMax(10); });
  Enter();
  F.Press(VK_END);
  F.Press(VK_BACK);
  F.Type("3");
  F.Tab();
  if (DS->State() != dsBrowse) DS->Post();
  EXPECT_EQ(Qty(), 5);
  (void)s;
}

TEST_F(SpinTest, SettingOneBoundPastTheOtherDragsItAlong) {
  auto* s = MakeInt("0");
  s->SetMax(-5);
  EXPECT_EQ(s->Min(), -5);
  EXPECT_EQ(s->Max(), -5);
  s->SetMin(20);
  EXPECT_EQ(s->Min(), 20);
  EXPECT_EQ(s->Max(), 20);
}

TEST_F(SpinTest, SteppingAtTheIntegerLimitsClampsWithoutOverflow) {
  const int32_t big = std::numeric_limits<int32_t>::max();
  const int32_t small = std::numeric_limits<int32_t>::min();
  auto* s = MakeInt(std::to_string(big - 1), [&](TQORDBIntSpinEdit* e) {
    e->SetMax(big);
    e->SetMin(small);
    e->SetStep(big);
    e->SetPageStep(big);
  });
  Enter();
  F.Press(VK_UP);
  EXPECT_EQ(s->Value(), big);
  F.Press(VK_PRIOR);
  EXPECT_EQ(s->Value(), big);
  F.Press(VK_NEXT, TShiftState{ssCtrl});
  F.Press(VK_DOWN);
  EXPECT_EQ(s->Value(), small);
  F.Press(VK_NEXT);
  EXPECT_EQ(s->Value(), small);
}

struct HeightCase {
  const char* Name;
  int Height;
  int Up;
  int Down;
};
class SpinHeights : public SpinTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(SpinHeights, WithoutAutoSizeTheButtonsShareTheHeight) {
  auto* s = MakeInt("5", [](TQORDBIntSpinEdit* e) { e->SetAutoSize(false); });
  s->SetPanelHeight(GetParam().Height);
  EXPECT_EQ(s->Controls(0)->Height(), std::max(0, GetParam().Height));
  EXPECT_EQ(s->Controls(1)->Height(), GetParam().Up);
  EXPECT_EQ(s->Controls(2)->Height(), GetParam().Down);
  EXPECT_EQ(s->Controls(2)->Top(), GetParam().Up);
}
const HeightCase kHeights[] = {
    {"Even", 40, 20, 20}, {"Odd", 41, 21, 20}, {"Zero", 0, 0, 0}, {"Negative", -7, 0, 0}};
INSTANTIATE_TEST_SUITE_P(Heights, SpinHeights, ::testing::ValuesIn(kHeights),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(SpinTest, WithAutoSizeTheHeightReturnsToTheInnerEdits) {
  auto* s = MakeInt("5");
  const int h = s->Controls(0)->Height();
  s->SetPanelHeight(40);
  EXPECT_EQ(s->Height(), h);
}

TEST_F(SpinTest, ZeroAndNegativeWidthsClampTheInnerEditAtZeroAndFocusStillWorks) {
  auto* s = MakeInt("5");
  s->SetWidth(5);
  EXPECT_EQ(s->Controls(0)->Width(), 0);
  s->SetWidth(-20);
  EXPECT_EQ(s->Controls(0)->Width(), 0);
  s->SetWidth(120);
  EXPECT_EQ(s->Controls(0)->Width(), 104);
  EXPECT_EQ(s->Controls(1)->Left(), 104);
  Enter();
  F.Press(VK_UP);
  EXPECT_EQ(s->Value(), 6);
}

TEST_F(SpinTest, DisablingTheCompositeDisablesEveryChild) {
  auto* s = MakeInt("5");
  s->SetEnabled(false);
  EXPECT_FALSE(s->Enabled());
  for (int i = 0; i < s->ControlCount(); ++i) EXPECT_FALSE(s->Controls(i)->Enabled()) << i;
  ClickButton(s, 0);
  EXPECT_EQ(Qty(), 5);
  s->SetEnabled(true);
  EXPECT_TRUE(s->Enabled());
}

TEST_F(SpinTest, ANaNFloatValueIsLeftAloneAndTheButtonsOnlyBeep) {
  // A float field refuses NaN, so the value comes from code on an unbound spin.
  auto* s = F.Add<TQORDBFloatSpinEdit>("S");
  F.Show();
  s->SetValue(std::numeric_limits<long double>::quiet_NaN());
  const int beeps = F.Beeps();
  s->UpClick(s->Controls(1));
  s->DownClick(s->Controls(2));
  EXPECT_EQ(F.Beeps(), beeps + 2);
  EXPECT_TRUE(std::isnan(s->Value()));
  s->SetValue(std::numeric_limits<long double>::infinity());
  EXPECT_EQ(s->Value(), 100.0L) << "an infinite value set in code is clamped like any other";
}

TEST_F(SpinTest, FloatSpinStepsByAFractionalStepAndStopsAtMax) {
  Open("1", "99.25");
  auto* s = F.Add<TQORDBFloatSpinEdit>("S");
  s->SetDataSource(Src);
  s->SetDataField("price");
  s->SetStep(0.5L);
  F.Add<TEdit>("Other");
  F.Show();
  Enter();
  F.Press(VK_UP);
  EXPECT_DOUBLE_EQ(static_cast<double>(s->Value()), 99.75);
  F.Press(VK_UP);
  EXPECT_DOUBLE_EQ(static_cast<double>(s->Value()), 100.0);
  Commit();
  EXPECT_DOUBLE_EQ(DS->FieldByName("price")->AsFloat(), 100.0);
}

TEST_F(SpinTest, FormFilesComeBackByteForByteAndDefaultsAreNotWritten) {
  auto* s = F.Add<TQORDBIntSpinEdit>("S");
  F.Show();
  const std::string fresh = WriteComponentText(F.Form());
  for (const char* p : {"Min =", "Max =", "Step =", "Wrap =", "Interval =", "Width =", "Alignment =",
                        "TabStop =", "Caption =", "ActiveControl ="})
    EXPECT_EQ(fresh.find(std::string("\n    ") + p), std::string::npos) << p << " written at its default:\n" << fresh;
  EXPECT_NE(fresh.find("Value = 0"), std::string::npos) << "Value is always written";
  s->SetMax(500);
  s->SetMin(-3);
  s->SetStep(5);
  s->SetWrap(true);
  s->SetInterval(250);
  s->SetWidth(120);
  s->SetNullStr("none");
  s->SetValue(42);
  const std::string saved = WriteComponentText(F.Form());
  TComponent* root = ReadComponentText(saved, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), saved);
  auto* back = dynamic_cast<TQORDBIntSpinEdit*>(root->FindComponent("S"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Max(), 500);
  EXPECT_EQ(back->Min(), -3);
  EXPECT_EQ(back->Interval(), 250u);
  EXPECT_EQ(back->Value(), 42);
  EXPECT_EQ(back->ControlCount(), 3) << "the children are built, not streamed";
  root->Free();
}

TEST_F(SpinTest, AFormWithAFocusedSpinEditCanBeSaved) {
  MakeInt("5");
  Enter();
  const std::string saved = WriteComponentText(F.Form());
  EXPECT_NE(saved.find("object S: TQORDBIntSpinEdit"), std::string::npos);
}

TEST_F(SpinTest, MinAboveMaxInAFormFileIsAppliedInFileOrderAndWritesNothing) {
  auto* s = MakeInt("5");
  std::string text = WriteComponentText(F.Form());
  const std::string anchor = "  object S: TQORDBIntSpinEdit\n";
  const size_t at = text.find(anchor);
  ASSERT_NE(at, std::string::npos) << text;
  text.insert(at + anchor.size(), "    Min = 50\n    Max = 20\n");
  (void)s;
  TComponent* root = ReadComponentText(text, nullptr);
  ASSERT_NE(root, nullptr);
  auto* back = dynamic_cast<TQORDBIntSpinEdit*>(root->FindComponent("S"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Min(), 20);
  EXPECT_EQ(back->Max(), 20);
  root->Free();
}

TEST_F(SpinTest, MouseEventsSetOnTheCompositeReachTheInnerEditAndEachHasItsOwnAccessor) {
  auto* s = MakeInt("5");
  std::vector<std::string> log;
  s->SetMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down"); });
  s->SetMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); });
  s->SetCompOnClick([&](TObject*) { log.push_back("click"); });
  EXPECT_TRUE(static_cast<bool>(s->GetMouseDown())) << "setting OnMouseUp left OnMouseDown in place";
  MouseDown(F.Form(), CenterInForm(s->Controls(0)));
  MouseUp(F.Form(), CenterInForm(s->Controls(0)));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
}

TEST_F(SpinTest, CtrlNInTheInnerEditNullsTheFieldAndFiresTheCompositesOnNull) {
  auto* s = MakeInt("5");
  TObject* sender = nullptr;
  s->SetOnNull([&](TObject* Sender) { sender = Sender; });
  Enter();
  F.Press('N', TShiftState{ssCtrl});
  EXPECT_EQ(sender, s);
  F.Tab();
  if (DS->State() != dsBrowse) DS->Post();
  EXPECT_TRUE(DS->FieldByName("qty")->IsNull());
}

} // namespace
