// The key pipeline: stage order, Key := 0 / #0 suppression at each stage, Enter and Esc reaching the
// default and cancel buttons only when not consumed, the character-to-key table, and exceptions
// escaping a key handler.
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

class KeyPipelineTest : public ::testing::Test {
protected:
  void SetUp() override {
    Edit = F.Add<TEdit>("Edit1");
    Other = F.Add<TEdit>("Edit2");
    Log.WatchKeys(Edit);
    Log.WatchKeys(Other);
    Edit->SetOnChange([this](TObject*) { Log.Add("Edit1.Change"); });
    F.Show();
    Log.Clear();
  }
  TFormFixture F;
  TEventLog Log;
  TEdit* Edit = nullptr;
  TEdit* Other = nullptr;
};

TEST_F(KeyPipelineTest, ATypedCharacterRunsKeyDownKeyPressTheEditAndKeyUpInThatOrder) {
  F.Type("a");
  EXPECT_EQ(Log.Joined(), "Edit1.KeyDown(65), Edit1.KeyPress(a), Edit1.Change, Edit1.KeyUp(65)");
  EXPECT_EQ(Edit->Text(), "a");
}

TEST_F(KeyPipelineTest, CtrlLettersArriveAsControlCharacters) {
  F.Press('N', TShiftState{ssCtrl});
  EXPECT_EQ(Log.Joined(), "Edit1.KeyDown(78), Edit1.KeyPress(#14), Edit1.KeyUp(78)");
  EXPECT_EQ(Edit->Text(), "");
}

TEST_F(KeyPipelineTest, KeyUpGoesToTheControlFocusedAtRelease) {
  Edit->SetOnKeyPress([this](TObject*, Char& K) {
    if (K == 13) {
      K = 0;
      GetParentForm(Edit)->Perform(WM_NEXTDLGCTL, 0, 0);
    }
  });
  F.Press(VK_RETURN);
  EXPECT_EQ(F.FocusedName(), "Edit2");
  EXPECT_EQ(Log.Joined(), "Edit1.KeyDown(13), Edit2.KeyUp(13)");
}

struct SuppressCase {
  const char* Name;
  const char* Text;
  int Caret;
  Word Key;
  TShiftState Shift;
  std::function<void(Word&)> OnKeyDown;
  std::function<void(Char&)> OnKeyPress;
  const char* Expected;
};

class KeySuppressionTest : public ::testing::TestWithParam<SuppressCase> {};

TEST_P(KeySuppressionTest, EachStageCanSuppressOrChangeWhatFollows) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  f.Show();
  e->SetText(GetParam().Text);
  e->SetSelStart(GetParam().Caret);
  if (GetParam().OnKeyDown) e->SetOnKeyDown([&](TObject*, Word& K, TShiftState) { GetParam().OnKeyDown(K); });
  if (GetParam().OnKeyPress) e->SetOnKeyPress([&](TObject*, Char& K) { GetParam().OnKeyPress(K); });
  f.Press(GetParam().Key, GetParam().Shift);
  EXPECT_EQ(e->Text(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, KeySuppressionTest,
    ::testing::Values(
        SuppressCase{"NothingSuppressed", "ab", 2, 'C', {}, nullptr, nullptr, "abc"},
        SuppressCase{"KeyZeroStopsDelete", "ab", 0, VK_DELETE, {}, [](Word& K) { K = 0; }, nullptr, "ab"},
        SuppressCase{"DeleteWithoutHandlers", "ab", 0, VK_DELETE, {}, nullptr, nullptr, "b"},
        SuppressCase{"KeyZeroStillLetsTheCharacterThrough", "ab", 2, 'C', {}, [](Word& K) { K = 0; }, nullptr, "abc"},
        SuppressCase{"CharZeroStopsTyping", "ab", 2, 'C', {}, nullptr, [](Char& K) { K = 0; }, "ab"},
        SuppressCase{"KeyPressReplacesTheCharacter", "ab", 2, 'C', {}, nullptr, [](Char& K) { K = 'x'; }, "abx"},
        SuppressCase{"BackspaceIsTheCharacterAction", "ab", 2, VK_BACK, {}, [](Word& K) { K = 0; }, nullptr, "a"},
        SuppressCase{"CharZeroStopsBackspace", "ab", 2, VK_BACK, {}, nullptr, [](Char& K) { K = 0; }, "ab"},
        SuppressCase{"CharZeroStopsCtrlX", "ab", 0, 'X', TShiftState{ssCtrl}, nullptr, [](Char& K) { K = 0; }, "ab"},
        SuppressCase{"CtrlBackspaceDeletesTheWordBeforeTheCaret", "one two", 7, VK_BACK, TShiftState{ssCtrl}, nullptr,
                     nullptr, "one "},
        SuppressCase{"CtrlBackspaceInsideAWord", "one twox", 6, VK_BACK, TShiftState{ssCtrl}, nullptr, nullptr,
                     "one ox"},
        SuppressCase{"CharZeroStopsCtrlBackspace", "one two", 7, VK_BACK, TShiftState{ssCtrl}, nullptr,
                     [](Char& K) { K = 0; }, "one two"}),
    [](const auto& I) { return std::string(I.param.Name); });

// ---- dialog keys ------------------------------------------------------------------------------------------

class DialogKeyTest : public ::testing::Test {
protected:
  void SetUp() override {
    Edit = F.Add<TEdit>("Edit1");
    Ok = F.Add<TButton>("Ok");
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    Cancel = F.Add<TButton>("CancelBtn");
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    Third = F.Add<TButton>("Third");
    Log.WatchClicks(Ok);
    Log.WatchClicks(Cancel);
    Log.WatchClicks(Third);
    Log.WatchKeys(Edit);
    F.Show();
    Log.Clear();
  }
  TFormFixture F;
  TEventLog Log;
  TEdit* Edit = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  TButton* Third = nullptr;
};

TEST_F(DialogKeyTest, EnterReachesTheFocusedEditFirstThenTheDefaultButton) {
  F.Press(VK_RETURN);
  EXPECT_EQ(Log.Joined(), "Edit1.KeyDown(13), Edit1.KeyPress(#13), Ok.Click, Edit1.KeyUp(13)");
  EXPECT_EQ(F.Form()->ModalResult(), mrOk);
}

TEST_F(DialogKeyTest, EscReachesTheCancelButton) {
  F.Press(VK_ESCAPE);
  EXPECT_EQ(Log.Joined(), "Edit1.KeyDown(27), Edit1.KeyPress(#27), CancelBtn.Click, Edit1.KeyUp(27)");
  EXPECT_EQ(F.Form()->ModalResult(), mrCancel);
}

TEST_F(DialogKeyTest, ACharacterTheEditConsumedNeverReachesTheButtons) {
  Edit->SetOnKeyPress([](TObject*, Char& K) {
    if (K == 13 || K == 27) K = 0;
  });
  F.Press(VK_RETURN);
  F.Press(VK_ESCAPE);
  EXPECT_EQ(Log.Joined(), "Edit1.KeyDown(13), Edit1.KeyUp(13), Edit1.KeyDown(27), Edit1.KeyUp(27)");
  EXPECT_EQ(F.Form()->ModalResult(), mrNone);
}

TEST_F(DialogKeyTest, AFocusedButtonTakesEnterInsteadOfTheDefaultButton) {
  F.Focus("Third");
  Log.Clear();
  F.Press(VK_RETURN);
  EXPECT_EQ(Log.Joined(), "Third.Click");
}

TEST_F(DialogKeyTest, ADisabledDefaultButtonDoesNotTakeEnter) {
  Ok->SetEnabled(false);
  F.Press(VK_RETURN);
  EXPECT_EQ(Log.Joined(), "Edit1.KeyDown(13), Edit1.KeyPress(#13), Edit1.KeyUp(13)");
}

// ---- controls that want a navigation key ----------------------------------------------------------------

// An edit answering CM_WANTSPECIALKEY with 1 for the keys in Wanted, logging every question.
class TSpecialKeyEdit : public TEdit {
public:
  using TEdit::TEdit;
  std::vector<Word> Wanted;
  std::vector<Word> Asked;

protected:
  void CMWantSpecialKey(TMessage& M) override {
    Asked.push_back(static_cast<Word>(M.WParam));
    M.Result = std::find(Wanted.begin(), Wanted.end(), static_cast<Word>(M.WParam)) != Wanted.end() ? 1 : 0;
  }
};

TEST_F(DialogKeyTest, CnKeyDownAsksTheFocusedControlAboutEachNavigationKeyOnly) {
  auto* e = F.Add<TSpecialKeyEdit>("Special");
  F.Focus("Special");
  for (Word k : {Word(VK_TAB), Word(VK_LEFT), Word(VK_RIGHT), Word(VK_UP), Word(VK_DOWN), Word(VK_RETURN),
                 Word(VK_ESCAPE), Word('A'), Word(VK_DELETE), Word(VK_HOME)}) {
    F.Focus("Special");
    F.Press(k);
  }
  F.Focus("Special");
  F.Press(VK_TAB, TShiftState{ssShift});
  const std::vector<Word> expected{VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_ESCAPE, VK_TAB};
  EXPECT_EQ(e->Asked, expected);
}

struct WantedKeyCase {
  const char* Name;
  Word Key;
  TShiftState Shift;
  const char* Log;
  TModalResult Result;
};

class WantedKeyTest : public DialogKeyTest, public ::testing::WithParamInterface<WantedKeyCase> {};

TEST_P(WantedKeyTest, AWantedKeyIsANormalKeyWithoutNavigationOrDialogButtons) {
  auto* e = F.Add<TSpecialKeyEdit>("Special");
  e->Wanted = {GetParam().Key};
  Log.WatchKeys(e);
  F.Focus("Special");
  Log.Clear();
  F.Press(GetParam().Key, GetParam().Shift);
  EXPECT_EQ(F.FocusedName(), "Special");
  EXPECT_EQ(Log.Joined(), GetParam().Log);
  EXPECT_EQ(F.Form()->ModalResult(), mrNone);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WantedKeyTest,
    ::testing::Values(
        WantedKeyCase{"Tab", VK_TAB, {}, "Special.KeyDown(9), Special.KeyPress(#9), Special.KeyUp(9)", mrNone},
        WantedKeyCase{"ShiftTab", VK_TAB, TShiftState{ssShift}, "Special.KeyDown(9), Special.KeyPress(#9), Special.KeyUp(9)",
                      mrNone},
        WantedKeyCase{"Enter", VK_RETURN, {}, "Special.KeyDown(13), Special.KeyPress(#13), Special.KeyUp(13)", mrNone},
        WantedKeyCase{"Esc", VK_ESCAPE, {}, "Special.KeyDown(27), Special.KeyPress(#27), Special.KeyUp(27)", mrNone}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DialogKeyTest, AnUnwantedEnterStillReachesTheDefaultButtonAfterAWantedOne) {
  auto* e = F.Add<TSpecialKeyEdit>("Special");
  e->Wanted = {VK_RETURN};
  F.Focus("Special");
  F.Press(VK_RETURN);
  EXPECT_EQ(F.Form()->ModalResult(), mrNone);
  e->Wanted.clear();
  F.Press(VK_RETURN);
  EXPECT_EQ(F.Form()->ModalResult(), mrOk);
}

// ---- buttons and Space -----------------------------------------------------------------------------------

TEST_F(DialogKeyTest, AButtonClicksWhenSpaceIsReleasedNotWhenItGoesDown) {
  F.Focus("Third");
  Log.Clear();
  KeyStroke(VK_SPACE, {}, U' ');
  EXPECT_EQ(Log.Joined(), "");
  KeyRelease(VK_SPACE, {});
  EXPECT_EQ(Log.Joined(), "Third.Click");
}

TEST_F(DialogKeyTest, ASpaceReleasedOnAButtonItDidNotGoDownOnClicksNothing) {
  // Space goes down in the edit, whose key handler moves the focus to the button.
  Edit->SetOnKeyDown([&](TObject*, Word& K, TShiftState) {
    if (K == VK_SPACE) Third->SetFocus();
  });
  F.Focus("Edit1");
  Log.Clear();
  KeyStroke(VK_SPACE, {}, U' ');
  KeyRelease(VK_SPACE, {});
  EXPECT_EQ(F.FocusedName(), "Third");
  EXPECT_EQ(Log.Joined().find("Click"), std::string::npos) << Log.Joined();
  // Down on the button, focus gone before the release: nothing either.
  F.Focus("Third");
  KeyStroke(VK_SPACE, {}, U' ');
  F.Focus("Edit1");
  F.Focus("Third");
  KeyRelease(VK_SPACE, {});
  EXPECT_EQ(Log.Joined().find("Click"), std::string::npos) << Log.Joined();
}

// ---- the character-to-key table ------------------------------------------------------------------------

struct CharKeyCase {
  const char* Name;
  Char Ch;
  Word Key;
  bool Shift;
};

class CharToKeyTest : public ::testing::TestWithParam<CharKeyCase> {};

TEST_P(CharToKeyTest, MapsTheCharacterToItsUsKeyboardKey) {
  const TKeyStroke k = CharToKey(GetParam().Ch);
  EXPECT_EQ(k.Key, GetParam().Key);
  EXPECT_EQ(k.Shift.Contains(ssShift), GetParam().Shift);
  if (k.Key != VK_PACKET) {
    EXPECT_EQ(KeyToChar(k.Key, k.Shift), GetParam().Ch);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CharToKeyTest,
                         ::testing::Values(CharKeyCase{"LowerLetter", 'a', 65, false},
                                           CharKeyCase{"UpperLetter", 'Q', 81, true},
                                           CharKeyCase{"Digit", '7', 55, false},
                                           CharKeyCase{"Period", '.', 190, false},
                                           CharKeyCase{"Comma", ',', 188, false},
                                           CharKeyCase{"Minus", '-', 189, false},
                                           CharKeyCase{"Plus", '+', 187, true},
                                           CharKeyCase{"Dollar", '$', 52, true},
                                           CharKeyCase{"Space", ' ', 32, false},
                                           CharKeyCase{"Backspace", 8, 8, false},
                                           CharKeyCase{"Enter", 13, 13, false},
                                           CharKeyCase{"NonAscii", 0xE4, VK_PACKET, false}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST(KeyToCharTest, ThePadAndControlKeysMakeTheirCharacters) {
  EXPECT_EQ(KeyToChar(VK_DECIMAL, {}), U'.');
  EXPECT_EQ(KeyToChar(VK_NUMPAD3, {}), U'3');
  EXPECT_EQ(KeyToChar('A', TShiftState{ssCtrl}), Char(1));
  EXPECT_EQ(KeyToChar('Z', TShiftState{ssCtrl}), Char(26));
  EXPECT_EQ(KeyToChar(VK_ESCAPE, {}), Char(27));
  EXPECT_EQ(KeyToChar(VK_LEFT, {}), Char(0));
  EXPECT_EQ(KeyToChar(VK_DELETE, {}), Char(0));
  EXPECT_EQ(KeyToChar('1', TShiftState{ssCtrl}), Char(0));
  EXPECT_EQ(KeyToChar(VK_BACK, TShiftState{ssCtrl}), Char(8));
  EXPECT_EQ(VK_DELETE, 46);
  EXPECT_EQ(VK_INSERT, 45);
  EXPECT_EQ(VK_DECIMAL, 110);
}

TEST_F(KeyPipelineTest, AnExceptionFromAKeyHandlerIsReportedThroughTheDialogDriver) {
  Edit->SetOnKeyPress([](TObject*, Char&) { throw EConvertError("'x' is not a valid integer value"); });
  F.Type("x");
  EXPECT_EQ(F.MessagesShown(), "'x' is not a valid integer value");
  EXPECT_EQ(Edit->Text(), "");
  // The release still arrives: the next input event is independent.
  EXPECT_EQ(Log.Joined(), "Edit1.KeyDown(88), Edit1.KeyUp(88)");
}

TEST_F(KeyPipelineTest, AnOnExceptionHandlerReplacesTheMessage) {
  std::string seen;
  Application->SetOnException([&](TObject*, const Exception& E) { seen = E.Message(); });
  Edit->SetOnKeyDown([](TObject*, Word&, TShiftState) { throw EDatabaseError("locked"); });
  F.Type("x");
  EXPECT_EQ(seen, "locked");
  EXPECT_EQ(F.MessagesShown(), "");
}

TEST_F(KeyPipelineTest, GetKeyStateSeesTheModifiersOfTheStrokeBeingDelivered) {
  bool ctrlDown = false, shiftDown = true;
  Edit->SetOnKeyDown([&](TObject*, Word&, TShiftState) {
    ctrlDown = GetKeyState(VK_CONTROL) < 0;
    shiftDown = GetKeyState(VK_SHIFT) < 0;
  });
  F.Press('C', TShiftState{ssCtrl});
  EXPECT_TRUE(ctrlDown);
  EXPECT_FALSE(shiftDown);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
}

} // namespace

namespace {

TEST_F(KeyPipelineTest, WithKeyPreviewTheFormSeesEveryKeyFirstAndCanTakeIt) {
  F.Form()->SetKeyPreview(true);
  F.Form()->SetOnKeyDown([this](TObject*, Word& K, TShiftState) { Log.Add("Form.KeyDown(" + std::to_string(K) + ")"); });
  F.Form()->SetOnKeyPress([this](TObject*, Char& K) {
    Log.Add("Form.KeyPress");
    if (K == 'q') K = 0;
  });
  F.Type("aq");
  EXPECT_EQ(Log.Joined(),
            "Form.KeyDown(65), Edit1.KeyDown(65), Form.KeyPress, Edit1.KeyPress(a), Edit1.Change, Edit1.KeyUp(65), "
            "Form.KeyDown(81), Edit1.KeyDown(81), Form.KeyPress, Edit1.KeyUp(81)");
  EXPECT_EQ(Edit->Text(), "a");
}

} // namespace

namespace {

TEST(AcceleratorTest, AltWithTheCaptionsAcceleratorFocusesTheLabelsControlOrClicksTheButton) {
  TFormFixture f;
  f.Add<TEdit>("First");
  auto* target = f.Add<TEdit>("Target");
  auto* label = f.Add<TLabel>("Lbl");
  label->SetCaption("&Name");
  label->SetFocusControl(target);
  auto* button = f.Add<TButton>("Btn");
  button->SetCaption("&Save");
  TEventLog log;
  log.WatchClicks(button);
  f.Show();
  f.Press('N', TShiftState{ssAlt});
  EXPECT_EQ(f.FocusedName(), "Target");
  f.Press('S', TShiftState{ssAlt});
  EXPECT_EQ(log.Joined(), "Btn.Click");
  f.Press('Q', TShiftState{ssAlt});
  EXPECT_EQ(f.FocusedName(), "Target");
  EXPECT_TRUE(IsAccel('n', "&Name"));
  EXPECT_FALSE(IsAccel('n', "&&Name"));
}

} // namespace
