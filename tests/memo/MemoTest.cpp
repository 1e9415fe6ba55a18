// TMemo through the real input paths: Enter and Tab with and without WantReturns and WantTabs,
// the window-level read-only state, the clipboard keeping line breaks, Lines as a view, the
// capacity, scrolling with the caret, double-click word selection and copy painting.
#include "platform/controls/Memo.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

class MemoTest : public ::testing::Test {
protected:
  void SetUp() override {
    Memo = F.Add<TMemo>("Memo1");
    Other = F.Add<TEdit>("Edit1");
    F.Show();
    F.Focus("Memo1");
  }
  TFormFixture F;
  TMemo* Memo = nullptr;
  TEdit* Other = nullptr;
};

TEST_F(MemoTest, TypingKeepsTheTextsOwnBreaks) {
  F.Type("ab\rcd");
  EXPECT_EQ(Memo->Text(), "ab\ncd");  // no break yet: LF
  Memo->SetText("x\r\ny");
  Memo->SetSelStart(1);
  F.Press(VK_RETURN);
  EXPECT_EQ(Memo->Text(), "x\r\n\r\ny");
  EXPECT_TRUE(Memo->Modified());
}

TEST_F(MemoTest, WithoutWantReturnsEnterGoesToTheDefaultButton) {
  auto* ok = F.Add<TButton>("Ok");
  ok->SetDefault(true);
  int clicks = 0;
  ok->SetOnClick([&](TObject*) { ++clicks; });
  F.Focus("Memo1");
  F.Press(VK_RETURN);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Memo->Text(), "\n");
  Memo->SetWantReturns(false);
  F.Press(VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Memo->Text(), "\n");
  // Ctrl+Enter still breaks the line.
  F.Press(VK_RETURN, TShiftState{ssCtrl});
  EXPECT_EQ(Memo->Text(), "\n\n");
}

TEST_F(MemoTest, TabMovesTheFocusUnlessWantTabs) {
  F.Type("a");
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Edit1");
  Memo->SetWantTabs(true);
  F.Focus("Memo1");
  F.Press(VK_TAB);
  EXPECT_EQ(F.FocusedName(), "Memo1");
  EXPECT_EQ(Memo->Text(), "a\t");
  // Esc still reaches the form with WantReturns.
  auto* cancel = F.Add<TButton>("Cancel");
  cancel->SetCancel(true);
  int clicks = 0;
  cancel->SetOnClick([&](TObject*) { ++clicks; });
  F.Focus("Memo1");
  F.Press(VK_ESCAPE);
  EXPECT_EQ(clicks, 1);
}

TEST_F(MemoTest, WindowReadOnlyRefusesEditsButKeyEventsFire) {
  TEventLog log;
  log.WatchKeys(Memo);
  Memo->SetText("abc");
  Memo->SetReadOnly(true);
  F.Type("x");
  F.Press(VK_DELETE);
  F.Press(VK_BACK);
  F.SetClipboardText("pasted");
  F.Press('V', TShiftState{ssCtrl});
  EXPECT_EQ(Memo->Text(), "abc");
  EXPECT_NE(log.Joined().find("Memo1.KeyPress(x)"), std::string::npos);
  EXPECT_FALSE(Memo->Modified());
  // Moving and copying still work.
  F.Press(VK_END, TShiftState{ssShift, ssCtrl});
  F.Press('C', TShiftState{ssCtrl});
  EXPECT_EQ(F.ClipboardText(), "abc");
}

TEST_F(MemoTest, ClipboardKeepsLineBreaks) {
  Memo->SetText("one\r\ntwo\rthree");
  Memo->SelectAll();
  F.Press('X', TShiftState{ssCtrl});
  EXPECT_EQ(F.ClipboardText(), "one\r\ntwo\rthree");
  EXPECT_EQ(Memo->Text(), "");
  F.SetClipboardText("a\nb\r\nc");
  F.Press(VK_INSERT, TShiftState{ssShift});
  EXPECT_EQ(Memo->Text(), "a\nb\r\nc");
  EXPECT_EQ(Memo->Lines()->Count(), 3);
  F.Press('Z', TShiftState{ssCtrl});
  EXPECT_EQ(Memo->Text(), "");
}

TEST_F(MemoTest, LinesIsAViewOfTheText) {
  Memo->SetText("a\r\nb\nc");
  TStrings* lines = Memo->Lines();
  EXPECT_EQ(lines->Count(), 3);
  EXPECT_EQ(lines->Get(1), "b");
  EXPECT_EQ(lines->Text(), "a\r\nb\nc");  // no break added, none rewritten
  lines->Put(1, "B");
  EXPECT_EQ(Memo->Text(), "a\r\nB\nc");
  lines->Add("d");
  EXPECT_EQ(Memo->Text(), "a\r\nB\nc\r\nd\r\n");
  lines->Delete(0);
  EXPECT_EQ(Memo->Text(), "B\nc\r\nd\r\n");
  EXPECT_EQ(lines->Count(), 3);
  lines->SetText("x\ry");
  EXPECT_EQ(Memo->Text(), "x\ry");
  EXPECT_THROW(lines->Get(2), EStringListError);
}

TEST_F(MemoTest, ChangeRunsOncePerRealChange) {
  int changes = 0;
  Memo->SetOnChange([&](TObject*) { ++changes; });
  Memo->SetText("abc");
  EXPECT_EQ(changes, 1);
  Memo->SetText("abc");
  EXPECT_EQ(changes, 1);
  F.Press(VK_END, TShiftState{ssCtrl});
  F.Type("d");
  F.Press(VK_LEFT);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(Memo->Lines()->Text().empty());
}

TEST_F(MemoTest, AssigningAboveTheCapacityRaisesAndTypingPastItBeeps) {
  TMemoCapacityOverride cap(8);
  Memo->SetText("12345678");
  EXPECT_THROW(Memo->Lines()->SetText("123456789"), EInvalidOperation);
  EXPECT_EQ(Memo->Text(), "12345678");
  const int beeps = F.Beeps();
  F.Press(VK_END, TShiftState{ssCtrl});
  F.Type("9");
  EXPECT_EQ(F.Beeps(), beeps + 1);
  F.SetClipboardText("xy");
  F.Press('V', TShiftState{ssCtrl});
  EXPECT_EQ(F.Beeps(), beeps + 2);
  EXPECT_EQ(Memo->Text(), "12345678");
  // MaxLength above 0 is the capacity.
  Memo->SetMaxLength(10);
  Memo->SetText("1234567890");
  EXPECT_THROW(Memo->SetText("12345678901"), EInvalidOperation);
}

TEST_F(MemoTest, CaretKeysScrollTheCaretIntoView) {
  Memo->SetWordWrap(false);
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + "\n";
  Memo->SetText(text);
  const int visible = Memo->VisibleRows();
  ASSERT_GT(visible, 1);
  for (int i = 0; i < visible + 2; ++i) F.Press(VK_DOWN);
  EXPECT_EQ(Memo->CaretPos().Y, visible + 2);
  EXPECT_EQ(Memo->TopRow(), 3);
  F.Press(VK_END, TShiftState{ssCtrl});
  EXPECT_EQ(Memo->CaretPos().Y, 50);
  EXPECT_EQ(Memo->TopRow(), 51 - visible);
  F.Press(VK_PRIOR);
  EXPECT_EQ(Memo->CaretPos().Y, 50 - visible);
  F.Press(VK_HOME, TShiftState{ssCtrl});
  EXPECT_EQ(Memo->TopRow(), 0);
  // Horizontally, a long line scrolls its caret into view without word wrap.
  Memo->SetText(std::string(200, 'w'));
  F.Press(VK_END);
  EXPECT_GT(Memo->ScrollX(), 0);
}

TEST_F(MemoTest, WordWrapFollowsTheWidth) {
  Memo->SetWordWrap(true);
  Memo->SetText("alpha beta gamma delta epsilon zeta eta theta iota kappa");
  const int rows = Memo->Engine().RowCount();
  EXPECT_GT(rows, 1);
  Memo->SetWidth(Memo->Width() * 3);
  EXPECT_LT(Memo->Engine().RowCount(), rows);
  Memo->SetWordWrap(false);
  EXPECT_EQ(Memo->Engine().RowCount(), 1);
}

TEST_F(MemoTest, DoubleClickSelectsTheWord) {
  Memo->SetText("hello world");
  F.DoubleClick("Memo1");  // the centre of the first row is past "hello"
  // The row is 11 characters of 6 pixels, the click at the control's centre falls on "world".
  EXPECT_EQ(Memo->SelText(), "world");
}

TEST_F(MemoTest, PaintsOnlyTheVisibleRowsWithTheSelection) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "row" + std::to_string(i) + "\n";
  Memo->SetText(text);
  Memo->SetSelStart(0);
  Memo->SetSelLength(3);
  F.ClearPaint();
  RenderWindow(F.Form());
  int rows = 0;
  bool highlighted = false;
  for (const TPaintOp& op : F.Paint().OpsFor("Memo1")) {
    if (op.Kind != TPaintOpKind::Text) continue;
    if (op.Text.rfind("row", 0) == 0) ++rows;
    if (op.Text == "row" && op.BackColor == ColorToRGB(clHighlight)) highlighted = true;
  }
  EXPECT_LE(rows, Memo->VisibleRows() + 2);
  EXPECT_GE(rows, Memo->VisibleRows());
  EXPECT_TRUE(highlighted);
}

TEST(MemoCopyPaintTest, PaintsTheTextWithTheFontInsideTheBounds) {
  TRecordingDevice device;
  HDC dc = CreateDeviceContext(device, TPoint{0, 0}, "Copy");
  TFont font;
  font.SetName("Mono");
  font.SetStyle(TFontStyles{fsBold});
  PaintMemoCopy(dc, TRect{10, 20, 110, 60}, font, clWindow, "first\r\nsecond\nthird\rfourth\xFF", taRightJustify, false);
  DeleteDC(dc);
  std::vector<TPaintOp> texts;
  for (const TPaintOp& op : device.Ops())
    if (op.Kind == TPaintOpKind::Text) texts.push_back(op);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "first");
  EXPECT_EQ(texts[0].FontName, "Mono");
  EXPECT_TRUE(texts[0].FontStyle.Contains(fsBold));
  EXPECT_EQ(texts[0].Rect.Left, 10);
  EXPECT_EQ(texts[0].Rect.Right, 110);
  // Right-aligned: the row ends at the right margin.
  EXPECT_EQ(texts[0].From.X + FontMetrics().TextWidth(font, "first"), 110 - 2);
  for (const TPaintOp& op : texts) EXPECT_LE(op.Rect.Bottom, 60);
  EXPECT_EQ(LiveDCCount(), 0);
}

TEST(MemoCopyPaintTest, InvalidBytesPaintAsReplacementCharacters) {
  TRecordingDevice device;
  HDC dc = CreateDeviceContext(device, TPoint{0, 0}, "Copy");
  TFont font;
  PaintMemoCopy(dc, TRect{0, 0, 200, 100}, font, clWindow, "a\xFFz", taLeftJustify, true);
  DeleteDC(dc);
  bool found = false;
  for (const TPaintOp& op : device.Ops())
    if (op.Kind == TPaintOpKind::Text && op.Text == "a\xEF\xBF\xBDz") found = true;
  EXPECT_TRUE(found);
}

} // namespace
