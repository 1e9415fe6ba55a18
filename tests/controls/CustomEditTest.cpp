// TCustomEdit/TEdit through the real input paths: typing, caret keys, clipboard keys reaching the
// WM_CUT/WM_COPY/WM_PASTE/WM_UNDO handlers (and a derived edit dropping them), the window-level
// read-only state, Change and Modified timing, AutoSelect, AutoSize, style bits and painting.
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

// Logs the clipboard messages and drops them while Drop is set (as a bound read-only edit does).
class TWatchedEdit : public TEdit {
public:
  using TEdit::TEdit;
  TEventLog* Log = nullptr;
  bool Drop = false;
  int Changes = 0;
  uint32_t ExtraStyle = 0;

protected:
  void WMCut(TMessage& M) override { Handle("WM_CUT", [&] { TEdit::WMCut(M); }); }
  void WMCopy(TMessage& M) override { Handle("WM_COPY", [&] { TEdit::WMCopy(M); }); }
  void WMPaste(TMessage& M) override { Handle("WM_PASTE", [&] { TEdit::WMPaste(M); }); }
  void WMUndo(TMessage& M) override { Handle("WM_UNDO", [&] { TEdit::WMUndo(M); }); }
  void Change() override {
    ++Changes;
    TEdit::Change();
  }
  void CreateParams(TCreateParams& P) override {
    TEdit::CreateParams(P);
    P.Style |= ExtraStyle;
  }

private:
  void Handle(const char* Name, const std::function<void()>& Inherited) {
    if (Log) Log->Add(Name);
    if (!Drop) Inherited();
  }
};

class CustomEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    Edit = F.Add<TWatchedEdit>("Edit1");
    Edit->Log = &Log;
    F.Add<TEdit>("Edit2");
    F.Show();
    F.Focus("Edit1");
  }
  void Arrange(const char* Text, int SelStart, int SelLength) {
    Edit->SetText(Text);
    Edit->SetSelStart(SelStart);
    Edit->SetSelLength(SelLength);
    Log.Clear();
    Edit->Changes = 0;
  }
  TFormFixture F;
  TEventLog Log;
  TWatchedEdit* Edit = nullptr;
};

TEST_F(CustomEditTest, TypedTextReplacesTheSelection) {
  Arrange("hello world", 6, 5);
  F.Type("there");
  EXPECT_EQ(Edit->Text(), "hello there");
  EXPECT_EQ(Edit->SelStart(), 11);
  EXPECT_TRUE(Edit->Modified());
}

struct ClipboardKeyCase {
  const char* Name;
  Word Key;
  TShiftState Shift;
  const char* Message;
  const char* TextAfter;
  const char* ClipboardAfter;
};

class ClipboardKeyTest : public CustomEditTest, public ::testing::WithParamInterface<ClipboardKeyCase> {};

TEST_P(ClipboardKeyTest, TheKeyReachesItsMessageHandler) {
  Arrange("abcdef", 2, 2);
  F.SetClipboardText("XY");
  F.Press(GetParam().Key, GetParam().Shift);
  EXPECT_EQ(Log.Joined(), GetParam().Message);
  EXPECT_EQ(Edit->Text(), GetParam().TextAfter);
  EXPECT_EQ(F.ClipboardText(), GetParam().ClipboardAfter);
}

TEST_P(ClipboardKeyTest, ADerivedEditCanDropTheMessage) {
  Arrange("abcdef", 2, 2);
  F.SetClipboardText("XY");
  Edit->Drop = true;
  F.Press(GetParam().Key, GetParam().Shift);
  EXPECT_EQ(Log.Joined(), GetParam().Message);
  EXPECT_EQ(Edit->Text(), "abcdef");
  EXPECT_EQ(F.ClipboardText(), "XY");
  EXPECT_EQ(Edit->Changes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ClipboardKeyTest,
    ::testing::Values(ClipboardKeyCase{"CtrlV", 'V', TShiftState{ssCtrl}, "WM_PASTE", "abXYef", "XY"},
                      ClipboardKeyCase{"ShiftInsert", VK_INSERT, TShiftState{ssShift}, "WM_PASTE", "abXYef", "XY"},
                      ClipboardKeyCase{"CtrlX", 'X', TShiftState{ssCtrl}, "WM_CUT", "abef", "cd"},
                      ClipboardKeyCase{"ShiftDelete", VK_DELETE, TShiftState{ssShift}, "WM_CUT", "abef", "cd"},
                      ClipboardKeyCase{"CtrlC", 'C', TShiftState{ssCtrl}, "WM_COPY", "abcdef", "cd"},
                      ClipboardKeyCase{"CtrlInsert", VK_INSERT, TShiftState{ssCtrl}, "WM_COPY", "abcdef", "cd"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(CustomEditTest, CtrlZGoesThroughWmUndoAndRestoresTheText) {
  Arrange("abc", 3, 0);
  F.Type("de");
  F.Press('Z', TShiftState{ssCtrl});
  EXPECT_EQ(Log.Joined(), "WM_UNDO");
  EXPECT_EQ(Edit->Text(), "abc");
}

TEST_F(CustomEditTest, UndoFromCodeBypassesTheWmUndoHandler) {
  Arrange("abc", 3, 0);
  F.Type("d");
  Edit->Undo();
  EXPECT_EQ(Log.Joined(), "");
  EXPECT_EQ(Edit->Text(), "abc");
}

TEST_F(CustomEditTest, AssigningTextClearsTheUndoBufferAndModified) {
  Arrange("abc", 3, 0);
  F.Type("d");
  EXPECT_TRUE(Edit->CanUndo());
  EXPECT_TRUE(Edit->Modified());
  Edit->SetText("xyz");
  EXPECT_FALSE(Edit->CanUndo());
  EXPECT_FALSE(Edit->Modified());
}

TEST_F(CustomEditTest, MaxLengthLimitsTypingAndPastingButNotAssignment) {
  Edit->SetMaxLength(4);
  Arrange("ab", 2, 0);
  F.Type("cdef");
  EXPECT_EQ(Edit->Text(), "abcd");
  Edit->SetSelStart(1);
  F.SetClipboardText("12345");
  F.Press('V', TShiftState{ssCtrl});
  EXPECT_EQ(Edit->Text(), "abcd");
  Edit->SetText("assigned longer");
  EXPECT_EQ(Edit->Text(), "assigned longer");
  Edit->SetSelStart(0);
  Edit->SetSelLength(15);
  Edit->SetSelText("also longer than four");
  EXPECT_EQ(Edit->Text(), "also longer than four");
}

TEST_F(CustomEditTest, AReadOnlyEditRefusesEveryUserChangeButStillFiresKeyEvents) {
  Arrange("abcd", 1, 2);
  Edit->SetEditReadOnly(true);
  TEventLog keys;
  keys.WatchKeys(Edit);
  F.SetClipboardText("Z");
  F.Type("x");
  F.Press(VK_BACK);
  F.Press(VK_DELETE);
  F.Press('V', TShiftState{ssCtrl});
  F.Press('X', TShiftState{ssCtrl});
  EXPECT_EQ(Edit->Text(), "abcd");
  EXPECT_EQ(Edit->Changes, 0);
  EXPECT_EQ(F.ClipboardText(), "Z");
  EXPECT_EQ(keys.Items().size(), 14u);   // KeyDown, KeyPress, KeyUp for four keys, no KeyPress for Delete
  EXPECT_EQ(F.Beeps(), 0);
}

TEST_F(CustomEditTest, AKeyPressThatLiftsReadOnlyLetsItsOwnCharacterThrough) {
  Arrange("", 0, 0);
  Edit->SetEditReadOnly(true);
  Edit->SetOnKeyPress([this](TObject*, Char&) { Edit->SetEditReadOnly(false); });
  F.Type("7");
  EXPECT_EQ(Edit->Text(), "7");
}

struct ChangeCase {
  const char* Name;
  std::function<void(TFormFixture&, TWatchedEdit*)> Act;
  int Changes;
  bool Modified;
};

class ChangeTimingTest : public CustomEditTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeTimingTest, ChangeRunsOncePerRealChange) {
  Arrange("abc", 3, 0);
  Edit->SetModified(false);
  GetParam().Act(F, Edit);
  EXPECT_EQ(Edit->Changes, GetParam().Changes);
  EXPECT_EQ(Edit->Modified(), GetParam().Modified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeTimingTest,
    ::testing::Values(
        ChangeCase{"TypingTwoCharacters", [](TFormFixture& f, TWatchedEdit*) { f.Type("de"); }, 2, true},
        ChangeCase{"AssigningAnotherText", [](TFormFixture&, TWatchedEdit* e) { e->SetText("x"); }, 1, false},
        ChangeCase{"AssigningTheSameText", [](TFormFixture&, TWatchedEdit* e) { e->SetText("abc"); }, 0, false},
        ChangeCase{"AssigningSelText", [](TFormFixture&, TWatchedEdit* e) { e->SetSelText("!"); }, 1, true},
        ChangeCase{"Clear", [](TFormFixture&, TWatchedEdit* e) { e->Clear(); }, 1, false},
        ChangeCase{"ClearSelection",
                   [](TFormFixture&, TWatchedEdit* e) {
                     e->SelectAll();
                     e->ClearSelection();
                   },
                   1, true},
        ChangeCase{"BackspaceAtTheEnd", [](TFormFixture& f, TWatchedEdit*) { f.Press(VK_BACK); }, 1, true},
        ChangeCase{"BackspaceAtTheStart",
                   [](TFormFixture& f, TWatchedEdit* e) {
                     e->SetSelStart(0);
                     f.Press(VK_BACK);
                   },
                   0, false},
        ChangeCase{"CaretKeysOnly",
                   [](TFormFixture& f, TWatchedEdit*) {
                     f.Press(VK_HOME);
                     f.Press(VK_RIGHT, TShiftState{ssShift});
                   },
                   0, false},
        ChangeCase{"PasteFromCode",
                   [](TFormFixture& f, TWatchedEdit* e) {
                     f.SetClipboardText("1");
                     e->PasteFromClipboard();
                   },
                   1, true}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(CustomEditTest, CaretKeysSelectWithShiftAndJumpWordsWithCtrl) {
  Arrange("one two three", 0, 0);
  F.Press(VK_RIGHT, TShiftState{ssCtrl});
  F.Press(VK_RIGHT, TShiftState{ssCtrl, ssShift});
  EXPECT_EQ(Edit->SelStart(), 4);
  EXPECT_EQ(Edit->SelText(), "two ");
  F.Press(VK_END, TShiftState{ssShift});
  EXPECT_EQ(Edit->SelText(), "two three");
  F.Type("2");
  EXPECT_EQ(Edit->Text(), "one 2");
}

TEST_F(CustomEditTest, EnteringByTabSelectsAllWhenAutoSelect) {
  Edit->SetText("selected");
  auto* other = F.Get<TEdit>("Edit2");
  other->SetText("also");
  other->SetAutoSelect(false);
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Edit2");
  EXPECT_EQ(other->SelLength(), 0);
  F.Tab();
  EXPECT_EQ(Edit->SelText(), "selected");
}

TEST_F(CustomEditTest, ClickingPlacesTheCaretInsteadOfSelectingAll) {
  Edit->SetText("abcdef");
  F.Tab();
  F.Click("Edit1");
  EXPECT_EQ(F.FocusedName(), "Edit1");
  EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(CustomEditTest, GetSelTextBufCopiesWholeCharactersOnly) {
  Arrange("a\xC3\xA4z", 0, 3);
  char buf[3];
  EXPECT_EQ(Edit->GetSelTextBuf(buf, sizeof buf), 1);   // "ä" would not fit
  EXPECT_STREQ(buf, "a");
  Edit->SetSelTextBuf("Q");
  EXPECT_EQ(Edit->Text(), "Q");
}

TEST(EditAutoSizeTest, TheDefaultFontMakesAnAutoSizeEdit21PixelsHigh) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  EXPECT_EQ(e->Height(), 21);
  e->SetCtl3D(false);
  EXPECT_EQ(e->Height(), 19);
  e->SetCtl3D(true);
  f.Form()->Font()->SetSize(12);   // followed through ParentFont: 19-pixel lines
  EXPECT_EQ(e->Height(), 27);
  e->SetAutoSize(false);
  f.Form()->Font()->SetSize(8);
  EXPECT_EQ(e->Height(), 27);
}

TEST(EditStyleTest, CreateParamsCarriesTheStateAsStyleBits) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  e->SetEditReadOnly(true);
  e->SetPasswordChar('*');
  e->SetCharCase(ecUpperCase);
  const uint32_t s = e->Handle()->WindowStyle();
  EXPECT_TRUE(s & ES_READONLY);
  EXPECT_TRUE(s & ES_PASSWORD);
  EXPECT_TRUE(s & ES_UPPERCASE);
  EXPECT_TRUE(s & WS_TABSTOP);
  e->SetEditReadOnly(false);
  EXPECT_FALSE(e->WindowStyle() & ES_READONLY);
}

TEST(EditStyleTest, RecreateWndKeepsTheTextAndCounts) {
  TFormFixture f;
  auto* e = f.Add<TWatchedEdit>("E");
  e->SetText("kept");
  e->HandleNeeded();
  e->ExtraStyle = ES_RIGHT | ES_READONLY;
  e->RecreateWnd();
  EXPECT_EQ(e->RecreateCount(), 1);
  EXPECT_EQ(e->Text(), "kept");
  EXPECT_EQ(e->TextAlignment(), taRightJustify);
  // The new window's read-only state comes from its style bits.
  EXPECT_TRUE(e->EditReadOnly());
}

TEST(EditPaintTest, RightAlignedTextIsPaintedAgainstTheRightEdge) {
  TFormFixture f;
  auto* e = f.Add<TWatchedEdit>("E");
  e->ExtraStyle = ES_RIGHT;
  e->SetText("12");
  f.Show();
  f.ClearPaint();
  f.Form()->Render();
  const auto ops = f.Paint().OpsFor("E");
  auto text = std::find_if(ops.begin(), ops.end(), [](const TPaintOp& o) { return o.Kind == TPaintOpKind::Text; });
  ASSERT_NE(text, ops.end());
  EXPECT_EQ(text->Text, "12");
  EXPECT_EQ(text->From.X + 12, e->ClientWidth() - 1);
}

TEST(EditPaintTest, APasswordEditPaintsOnlyThePasswordCharacters) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  e->SetPasswordChar('*');
  e->SetText("secret");
  f.Show();
  f.ClearPaint();
  f.Form()->Render();
  bool sawMask = false;
  for (const auto& o : f.Paint().OpsFor("E")) {
    EXPECT_EQ(o.Text.find("secret"), std::string::npos);
    if (o.Text == "******") sawMask = true;
  }
  EXPECT_TRUE(sawMask);
}

} // namespace

namespace {

TEST(EditPasswordTest, APasswordEditNeitherCopiesNorCutsItsText) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  f.Show();
  e->SetPasswordChar('*');
  e->SetText("secret");
  e->SelectAll();
  f.SetClipboardText("before");
  f.Press('C', TShiftState{ssCtrl});
  f.Press('X', TShiftState{ssCtrl});
  EXPECT_EQ(f.ClipboardText(), "before");
  EXPECT_EQ(e->Text(), "secret");
  f.Press(VK_DELETE);
  EXPECT_EQ(e->Text(), "");
}

} // namespace
