// Pop-up forms. Modal pop-ups: placed at a screen point clamped at 0, keys only to them, a press
// outside cancels without reaching the control under the mouse, nothing disabled, a destroyed
// opener ends the loop with a cancel, timers run inside the loop; headless the real form runs
// under scripted input. The message form. Drop-down lists: the owner keeps the focus and its keys,
// the list takes the mouse, Esc / Enter / a press outside / focus loss close it.
#include "platform/controls/Dialogs.h"
#include "platform/controls/Popups.h"
#include "platform/controls/Timers.h"

#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

// ---- modal pop-ups ------------------------------------------------------------------------------

class ModalPopupTest : public ::testing::Test {
protected:
  void SetUp() override {
    Edit1 = F.Add<TEdit>("Edit1");
    Edit2 = F.Add<TEdit>("Edit2");
    Button = F.Add<TButton>("Button");
    Log.WatchClicks(Button);
    F.Show();
    F.Focus("Edit1");
  }
  // A pop-up with an edit and an OK button (Enter takes it), owned by Owner.
  TPopupForm* MakePopup(TComponent* Owner = nullptr) {
    auto* p = new TPopupForm(Owner);
    p->SetName("Popup");
    p->SetBounds(0, 0, 120, 80);
    PopupEdit = new TEdit(p);
    PopupEdit->SetName("PopupEdit");
    PopupEdit->SetParent(p);
    PopupEdit->SetBounds(4, 4, 100, 21);
    PopupOk = new TButton(p);
    PopupOk->SetName("PopupOk");
    PopupOk->SetParent(p);
    PopupOk->SetBounds(4, 40, 75, 25);
    PopupOk->SetModalResult(mrOk);
    PopupOk->SetDefault(true);
    p->SetActiveControl(PopupEdit);
    return p;
  }
  TFormFixture F;
  TEventLog Log;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TButton* Button = nullptr;
  TEdit* PopupEdit = nullptr;
  TButton* PopupOk = nullptr;
};

struct TPlacementCase {
  const char* Name;
  TPoint Asked;
  TPoint Placed;
};

class PopupPlacementTest : public ModalPopupTest, public ::testing::WithParamInterface<TPlacementCase> {};

TEST_P(PopupPlacementTest, ThePopupSitsAtTheScreenPointClampedAtZero) {
  TPopupForm* p = MakePopup();
  TPoint seen{-1, -1};
  bool borderless = false;
  F.Dialogs().AnswerModal([&](TObject* Form) {
    auto* f = static_cast<TCustomForm*>(Form);
    seen = TPoint{f->Left(), f->Top()};
    borderless = f->BorderStyle() == bsNone && f->ClientWidth() == f->Width();
    return mrCancel;
  });
  EXPECT_EQ(p->Popup(Edit1, GetParam().Asked), mrCancel);
  EXPECT_EQ(seen.X, GetParam().Placed.X);
  EXPECT_EQ(seen.Y, GetParam().Placed.Y);
  EXPECT_TRUE(borderless);
  p->Free();
}

INSTANTIATE_TEST_SUITE_P(Table, PopupPlacementTest,
                         ::testing::Values(TPlacementCase{"OnTheScreen", {100, 50}, {100, 50}},
                                           TPlacementCase{"LeftOfTheScreen", {-30, 40}, {0, 40}},
                                           TPlacementCase{"AboveTheScreen", {10, -5}, {10, 0}},
                                           TPlacementCase{"BeyondBothOrigins", {-7, -9}, {0, 0}},
                                           TPlacementCase{"PastTheFarEdgesIsLeftToTheCaller", {1000, 700}, {1000, 700}}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(ModalPopupTest, KeysGoOnlyToThePopupUntilItCloses) {
  TPopupForm* p = MakePopup();
  Edit1->SetText("keep");
  F.Dialogs().AnswerModal(RunModalInput({
      [] { TypeText("12"); },
      [this] { Edit2->SetFocus(); },   // code focusing the form below does not redirect the keys
      [] { TypeText("3"); },
      [] { PressKey(VK_RETURN); },
  }));
  EXPECT_EQ(p->Popup(Edit1, TPoint{50, 50}), mrOk);
  EXPECT_EQ(PopupEdit->Text(), "123");
  EXPECT_EQ(Edit1->Text(), "keep");
  EXPECT_EQ(Edit2->Text(), "");
  EXPECT_FALSE(p->Visible());
  p->Free();
}

TEST_F(ModalPopupTest, AClickInsideThePopupReachesItsControls) {
  TPopupForm* p = MakePopup();
  F.Dialogs().AnswerModal(RunModalInput({[&] { ClickAt(p, CenterInForm(PopupOk)); }}));
  EXPECT_EQ(p->Popup(Edit1, TPoint{50, 50}), mrOk);
  p->Free();
}

struct TOutsideCase {
  const char* Name;
  const char* Target;
};

class OutsideClickTest : public ModalPopupTest, public ::testing::WithParamInterface<TOutsideCase> {};

TEST_P(OutsideClickTest, APressOutsideCancelsAndNeverReachesTheControlUnderTheMouse) {
  TPopupForm* p = MakePopup();
  TControl* target = F.Find(GetParam().Target);
  target->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, int, int) { Log.Add("MouseDown"); });
  target->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int, int) { Log.Add("MouseUp"); });
  const TPoint at = CenterInForm(target);
  F.Dialogs().AnswerModal(RunModalInput({[&] { MouseDown(F.Form(), at); }}));
  EXPECT_EQ(p->Popup(Edit1, TPoint{300, 300}), mrCancel);
  // The release arrives after the loop ended (a real event queue delivers it later).
  MouseUp(F.Form(), at);
  EXPECT_EQ(Log.Joined(), "");
  EXPECT_EQ(F.FocusedName(), "Edit1");
  p->Free();
  // The next click is an ordinary one again.
  F.Click(GetParam().Target);
  EXPECT_EQ(F.FocusedName(), GetParam().Target);
  EXPECT_NE(Log.Joined().find("MouseUp"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, OutsideClickTest,
                         ::testing::Values(TOutsideCase{"OnAButton", "Button"}, TOutsideCase{"OnAnotherEdit", "Edit2"}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(ModalPopupTest, NoControlIsDisabledWhileThePopupRuns) {
  TPopupForm* p = MakePopup();
  int disabled = 0;
  F.Dialogs().AnswerModal(RunModalInput({
      [&] {
        for (TControl* c : {static_cast<TControl*>(Edit1), static_cast<TControl*>(Edit2), static_cast<TControl*>(Button)})
          if (!c->Enabled()) ++disabled;
        EXPECT_TRUE(F.Form()->Enabled());
      },
      [] { PressKey(VK_RETURN); },
  }));
  p->Popup(Edit1, TPoint{50, 50});
  EXPECT_EQ(disabled, 0);
  p->Free();
}

struct TDestroyedCase {
  const char* Name;
  bool PopupOwnedByCaller;
};

class DestroyedCallerTest : public ModalPopupTest, public ::testing::WithParamInterface<TDestroyedCase> {};

TEST_P(DestroyedCallerTest, ACallerDestroyedInTheLoopEndsItWithACancel) {
  auto* caller = F.Add<TEdit>("Caller");
  TPopupForm* p = MakePopup(GetParam().PopupOwnedByCaller ? caller : nullptr);
  bool laterStepRan = false;
  F.Dialogs().AnswerModal(RunModalInput({
      [&] { caller->Free(); },
      [&] { laterStepRan = true; },
  }));
  EXPECT_EQ(p->Popup(caller, TPoint{50, 50}), mrCancel);
  EXPECT_FALSE(laterStepRan);
  EXPECT_EQ(ModalForm(), nullptr);
  if (!GetParam().PopupOwnedByCaller) {
    EXPECT_FALSE(p->Visible());
    EXPECT_EQ(p->Caller(), nullptr);
    p->Free();
  }
  // The form below takes input again.
  F.Focus("Edit2");
  F.Type("x");
  EXPECT_EQ(Edit2->Text(), "x");
}

INSTANTIATE_TEST_SUITE_P(Table, DestroyedCallerTest,
                         ::testing::Values(TDestroyedCase{"PopupOwnedByTheCaller", true},
                                           TDestroyedCase{"PopupOnItsOwn", false}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(ModalPopupTest, TimersRunInsideTheNestedLoop) {
  TPopupForm* p = MakePopup();
  auto* t = new TTimer(p);
  t->SetInterval(500);
  t->SetOnTimer([p](TObject*) { p->SetModalResult(mrIgnore); });
  F.Dialogs().AnswerModal(RunModalInput({[&] { F.Ticks().AdvanceMs(499); }, [&] { F.Ticks().AdvanceMs(1); },
                                         [] { FAIL() << "the timer should have closed the pop-up"; }}));
  EXPECT_EQ(p->Popup(Edit1, TPoint{50, 50}), mrIgnore);
  p->Free();
}

TEST_F(ModalPopupTest, AnUnfinishedScriptIsAnErrorNotASilentCancel) {
  TPopupForm* p = MakePopup();
  F.Dialogs().AnswerModal(RunModalInput({[] { TypeText("1"); }}));
  F.PropagateExceptions(true);
  EXPECT_THROW(p->Popup(Edit1, TPoint{50, 50}), EInvalidOperation);
  EXPECT_FALSE(p->Visible());
  EXPECT_EQ(ModalForm(), nullptr);
  p->Free();
}

// The shape of a calculator dialog as the composite editors install it: a pop-up with an edit
// whose number is the answer.
bool TypedNumberDialog(TCalculatorRequest& R) {
  auto* p = new TPopupForm(nullptr);
  p->SetName("NumberPopup");
  auto* edit = new TEdit(p);
  edit->SetParent(p);
  auto* ok = new TButton(p);
  ok->SetParent(p);
  ok->SetModalResult(mrOk);
  ok->SetDefault(true);
  p->SetActiveControl(edit);
  const bool accepted = p->Popup(nullptr, TPoint{R.X, R.Y}) == mrOk;
  if (accepted) R.Value = std::stold(edit->Text());
  p->Free();
  return accepted;
}

TEST_F(ModalPopupTest, TheHeadlessDriverCanRunTheRealCalculatorUnderScriptedInput) {
  SetCalculatorDialog(TypedNumberDialog);
  F.Dialogs().RunRealCalculator();
  F.Dialogs().AnswerModal(RunModalInput({[] { TypeText("42.5"); }, [] { PressKey(VK_RETURN); }}));
  TCalculatorRequest r;
  r.X = -10;
  r.Y = 20;
  EXPECT_TRUE(DialogDriver().RunCalculator(r));
  EXPECT_EQ(r.Value, 42.5L);
  // Scripted answers keep working beside it.
  F.Dialogs().AnswerCalculator(7);
  EXPECT_TRUE(DialogDriver().RunCalculator(r));
  EXPECT_EQ(r.Value, 7.0L);
  SetCalculatorDialog(nullptr);
  F.Dialogs().RunRealCalculator();
  EXPECT_THROW(DialogDriver().RunCalculator(r), EInvalidOperation) << "no dialog installed";
}

// ---- the message form ------------------------------------------------------------------------------

struct TMessageCloseCase {
  const char* Name;
  TModalStep Close;
};

class MessageFormTest : public ::testing::TestWithParam<TMessageCloseCase> {
protected:
  TFormFixture F;
};

TEST_P(MessageFormTest, TheMessageFormShowsTheTextAndClosesWithOk) {
  String caption, text;
  F.Dialogs().AnswerModal(RunModalInput({
      [&] {
        TCustomForm* m = ModalForm();
        ASSERT_NE(m, nullptr);
        caption = m->Caption();
        text = dynamic_cast<TControl*>(m->FindComponent("Message"))->Caption();
      },
      GetParam().Close,
  }));
  EXPECT_EQ(ShowMessageForm(mtError, "Value & more must be entered"), mrOk);
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(text, "Value & more must be entered");
  EXPECT_EQ(Screen->FormCount(), 1) << "the message form is freed";
}

INSTANTIATE_TEST_SUITE_P(Table, MessageFormTest,
                         ::testing::Values(TMessageCloseCase{"Enter", [] { PressKey(VK_RETURN); }},
                                           TMessageCloseCase{"Esc", [] { PressKey(VK_ESCAPE); }},
                                           TMessageCloseCase{"ClickOk", [] {
                                             TCustomForm* m = ModalForm();
                                             ClickAt(m, CenterInForm(dynamic_cast<TControl*>(m->FindComponent("OK"))));
                                           }}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST(MessageCaptionTest, EachKindHasItsCaption) {
  EXPECT_EQ(MessageCaption(mtWarning), "Warning");
  EXPECT_EQ(MessageCaption(mtInformation), "Information");
  EXPECT_EQ(MessageCaption(mtConfirmation), "Confirm");
}

// ---- drop-down lists ---------------------------------------------------------------------------------

// A minimal list: one 13-pixel row per item; a press picks the row and closes its drop-down.
class TMiniList : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  std::vector<String> Items;
  int ItemIndex = -1;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    ItemIndex = std::min(Y / 13, static_cast<int>(Items.size()) - 1);
    if (TDropDownHost* h = DropDownShowing(this)) h->CloseUp(true);
  }
};

class DropDownTest : public ::testing::Test {
protected:
  void SetUp() override {
    Combo = F.Add<TEdit>("Combo");
    Other = F.Add<TEdit>("Other");
    Cancel = F.Add<TButton>("CancelButton");
    Cancel->SetCancel(true);
    Ok = F.Add<TButton>("OkButton");
    Ok->SetDefault(true);
    Log.WatchClicks(Cancel);
    Log.WatchClicks(Ok);
    Log.WatchKeys(Combo);
    Host = new TDropDownHost(Combo);
    Host->OnCloseUp = [this](TDropDownHost*, bool Accepted) {
      Log.Add(Accepted ? "CloseUp(accepted)" : "CloseUp(cancelled)");
      if (Accepted && List->ItemIndex >= 0) Combo->SetText(List->Items[static_cast<size_t>(List->ItemIndex)]);
    };
    List = new TMiniList(Combo);
    List->SetName("List");
    List->Items = {"red", "green", "blue"};
    List->SetBounds(0, 0, 100, 39);
    // The owner keeps its keys: Down moves the list's choice.
    Combo->SetOnKeyDown([this](TObject*, Word& Key, TShiftState) {
      Log.Add("Combo.KeyDown(" + std::to_string(Key) + ")");
      if (Key == VK_DOWN && Host->DroppedDown()) List->ItemIndex = std::min(List->ItemIndex + 1, 2);
    });
    F.Show();
    F.Focus("Combo");
  }
  void Drop() {
    Host->DropDown(List, Combo->ClientToScreen(TPoint{0, Combo->Height()}));
    Log.Clear();
  }
  TFormFixture F;
  TEventLog Log;
  TEdit* Combo = nullptr;
  TEdit* Other = nullptr;
  TButton* Cancel = nullptr;
  TButton* Ok = nullptr;
  TDropDownHost* Host = nullptr;
  TMiniList* List = nullptr;
};

TEST_F(DropDownTest, TheOwnerKeepsTheFocusAndItsKeysWhileTheListIsShown) {
  Drop();
  EXPECT_TRUE(Host->DroppedDown());
  EXPECT_TRUE(Host->Form()->Visible());
  EXPECT_EQ(Screen->ActiveForm(), F.Form());
  EXPECT_EQ(F.FocusedName(), "Combo");
  F.Press(VK_DOWN);
  F.Press(VK_DOWN);
  F.Type("g");
  EXPECT_EQ(List->ItemIndex, 1);
  EXPECT_EQ(Combo->Text(), "g");
  EXPECT_TRUE(Host->DroppedDown());
}

TEST_F(DropDownTest, TheListSitsAtTheScreenPointClampedAtZero) {
  Host->DropDown(List, TPoint{-20, 30});
  EXPECT_EQ(Host->Form()->Left(), 0);
  EXPECT_EQ(Host->Form()->Top(), 30);
  EXPECT_EQ(Host->Form()->ClientWidth(), 100);
}

struct TCloseKeyCase {
  const char* Name;
  Word Key;
  const char* Expected;
  const char* Text;
};

class DropDownKeyTest : public DropDownTest, public ::testing::WithParamInterface<TCloseKeyCase> {};

TEST_P(DropDownKeyTest, EscAndEnterCloseTheListAndGoNoFurther) {
  Combo->SetText("");
  Drop();
  List->ItemIndex = 2;
  F.Press(GetParam().Key);
  EXPECT_FALSE(Host->DroppedDown());
  EXPECT_FALSE(Host->Form()->Visible());
  // Neither the owner's key handlers nor the form's default or cancel button see the key down.
  EXPECT_EQ(Log.Joined(), std::string(GetParam().Expected) + ", Combo.KeyUp(" + std::to_string(GetParam().Key) + ")");
  EXPECT_EQ(Combo->Text(), GetParam().Text);
  EXPECT_EQ(F.FocusedName(), "Combo");
  // Closed, the same key is an ordinary key again.
  Log.Clear();
  F.Press(GetParam().Key);
  EXPECT_NE(Log.Joined().find("Combo.KeyDown"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, DropDownKeyTest,
                         ::testing::Values(TCloseKeyCase{"EscCancels", VK_ESCAPE, "CloseUp(cancelled)", ""},
                                           TCloseKeyCase{"EnterSelects", VK_RETURN, "CloseUp(accepted)", "blue"}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DropDownTest, AClickOnTheListSelectsWithoutMovingTheFocus) {
  Drop();
  ClickAt(Host->Form(), TPoint{10, 13 + 5});
  EXPECT_EQ(Log.Joined(), "CloseUp(accepted)");
  EXPECT_EQ(Combo->Text(), "green");
  EXPECT_EQ(F.FocusedName(), "Combo");
  EXPECT_EQ(Screen->ActiveForm(), F.Form());
}

TEST_F(DropDownTest, APressOutsideTheListClosesItUnacceptedAndGoesNoFurther) {
  Drop();
  F.Click("OkButton");
  EXPECT_EQ(Log.Joined(), "CloseUp(cancelled)");
  EXPECT_EQ(F.FocusedName(), "Combo");
  Log.Clear();
  F.Click("OkButton");
  EXPECT_EQ(Log.Joined(), "OkButton.Click") << "closed, clicks are ordinary again";
}

TEST_F(DropDownTest, LosingTheFocusClosesTheListUnaccepted) {
  Drop();
  F.Tab();
  EXPECT_FALSE(Host->DroppedDown());
  EXPECT_EQ(Log.Items().front(), "CloseUp(cancelled)");
  EXPECT_EQ(F.FocusedName(), "Other");
}

TEST_F(DropDownTest, TheWindowLosingTheFocusClosesEveryList) {
  Drop();
  CloseAllDropDowns();
  EXPECT_EQ(Log.Joined(), "CloseUp(cancelled)");
  EXPECT_EQ(DropDownOf(Combo), nullptr);
}

TEST_F(DropDownTest, FreeingTheOwnerWhileDroppedLeavesNothingBehind) {
  Drop();
  const int forms = Screen->FormCount();
  Combo->Free();
  EXPECT_EQ(Screen->FormCount(), forms - 1);
  F.Click("OkButton");
  EXPECT_EQ(Log.Joined(), "OkButton.Click");
}

} // namespace
