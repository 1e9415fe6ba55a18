// The combo box's list beyond the drop-down basics: the csSimple list shown under the edit part
// (its presses through ComboWndProc), items measured once with csOwnerDrawVariable and laid out at
// their heights, the mouse wheel, letters beyond ASCII, items that are empty, duplicated or not
// UTF-8, and TComboBox in form files.
#include "platform/backends/raster/RasterRender.h"
#include "platform/classes/Streaming.h"
#include "platform/controls/ComboBox.h"

#include "ComboBoxTesting.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;
using qortest::TLoggingCombo;

namespace {

const String kFruit = "Apple\nbanana\nBlueberry\ncherry";

// The point of the form over list row Row of a combo whose rows are all ItemHeight high.
TPoint RowInForm(TCustomComboBox* Combo, int Row) {
  TComboListBox* list = Combo->ListBox();
  const TPoint screen = list->ClientToScreen(
      TPoint{10, (Row - list->TopIndex()) * Combo->ItemHeight() + Combo->ItemHeight() / 2});
  return GetParentForm(list)->ScreenToClient(screen);
}

// ---- csSimple --------------------------------------------------------------------------------------

// Logs the list presses ComboWndProc sees and may drop them.
class TSimpleCombo : public TLoggingCombo {
public:
  using TLoggingCombo::TLoggingCombo;
  bool DropListPresses = false;
  bool RefuseSelection = false;

protected:
  void WndProc(TMessage& M) override {
    if (RefuseSelection && M.Msg == WM_COMMAND && ((M.WParam >> 16) & 0xFFFF) == CBN_SELCHANGE) {
      UndoUserSelection();
      return;
    }
    TLoggingCombo::WndProc(M);
  }
  void ComboWndProc(TMessage& M) override {
    if (M.Msg == WM_LBUTTONDOWN) {
      Log->Add(ComboMessageForList() ? "ComboWndProc(list press)" : "ComboWndProc(edit press)");
      if (DropListPresses) return;
    }
    TLoggingCombo::ComboWndProc(M);
  }
};

class ComboSimpleTest : public ::testing::Test {
protected:
  void SetUp() override {
    Other = F.Add<TEdit>("Other");
    Combo = F.Add<TSimpleCombo>("Combo");
    Combo->Log = &Log;
    Combo->Items()->SetText(kFruit);
    Combo->SetStyle(csSimple);
    Combo->SetHeight(120);
    F.Show();
    F.Focus("Other");
    Log.Clear();
  }
  TFormFixture F;
  TEventLog Log;
  TSimpleCombo* Combo = nullptr;
  TEdit* Other = nullptr;
};

TEST_F(ComboSimpleTest, TheListIsAChildUnderTheEditPartFillingTheRest) {
  TComboListBox* list = Combo->ListBox();
  EXPECT_EQ(list->Parent(), Combo);
  EXPECT_TRUE(list->Visible());
  EXPECT_EQ(list->Top(), Combo->EditPartHeight());
  EXPECT_EQ(list->Top() + list->Height(), Combo->ClientHeight());
  EXPECT_EQ(list->Width(), Combo->ClientWidth());
  // Growing the control grows the list; leaving csSimple takes it away.
  Combo->SetHeight(200);
  EXPECT_EQ(list->Top() + list->Height(), Combo->ClientHeight());
  Combo->SetStyle(csDropDown);
  EXPECT_EQ(list->Parent(), nullptr);
}

TEST_F(ComboSimpleTest, AClickOnARowFocusesTheComboAndSelectsThroughComboWndProc) {
  ClickAt(F.Form(), RowInForm(Combo, 2));
  EXPECT_EQ(F.FocusedName(), "Combo");
  EXPECT_EQ(Combo->Text(), "Blueberry");
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 2);
  EXPECT_EQ(Log.Joined(), "ComboWndProc(list press), CBN_SELCHANGE(index 2, text ), Click(Blueberry), Change(Blueberry)");
  // A second press on the selected row changes nothing.
  Log.Clear();
  ClickAt(F.Form(), RowInForm(Combo, 2));
  EXPECT_EQ(Log.Joined(), "ComboWndProc(list press)");
}

TEST_F(ComboSimpleTest, AComboWndProcThatDropsAPressLeavesSelectionAndFocusAlone) {
  Combo->DropListPresses = true;
  ClickAt(F.Form(), RowInForm(Combo, 1));
  EXPECT_EQ(Log.Joined(), "ComboWndProc(list press)");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), -1);
  EXPECT_EQ(F.FocusedName(), "Other");
}

TEST_F(ComboSimpleTest, ARefusedSelectionLeavesTheListOnTheOldItem) {
  Combo->SetItemIndex(0);
  Combo->RefuseSelection = true;
  ClickAt(F.Form(), RowInForm(Combo, 3));
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 0);
  EXPECT_EQ(Combo->Text(), "Apple");
}

TEST_F(ComboSimpleTest, NothingDropsDownAndTheListFollowsKeysAndTyping) {
  F.Focus("Combo");
  Log.Clear();
  F.Press(VK_F4);
  F.Press(VK_DOWN, TShiftState{ssAlt});
  Combo->Perform(CB_SHOWDROPDOWN, 1);
  PostMessage(Combo->Handle(), CB_SHOWDROPDOWN, 1, 0);
  Application->ProcessMessages();
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(DropDownOf(Combo), nullptr);
  EXPECT_EQ(Log.Joined().find("DropDown"), std::string::npos) << Log.Joined();
  // Down selects at once, the shown list with it.
  F.Press(VK_DOWN);
  F.Press(VK_DOWN);
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 1);
  // Typing an item's text moves the list to it; code assignments too.
  F.Press(VK_END);
  F.Press(VK_HOME, TShiftState{ssShift});
  F.Type("cherry");
  EXPECT_EQ(Combo->ItemIndex(), 3);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 3);
  Combo->SetItemIndex(-1);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), -1);
  Combo->SetText("BANANA");
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 1);
}

TEST_F(ComboSimpleTest, TheListTakesNoFocusAndTabSkipsIt) {
  F.Focus("Combo");
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Other");
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Combo");
}

TEST_F(ComboSimpleTest, RenderingPaintsTheEditPartAndTheRowsThatFit) {
  Combo->SetItemIndex(1);
  Combo->RowsPainted = 0;
  F.ClearPaint();
  RenderWindow(F.Form());
  const int fit = (Combo->ListBox()->ClientHeight() + Combo->ItemHeight() - 1) / Combo->ItemHeight();
  EXPECT_EQ(Combo->RowsPainted, std::min(fit, 4));
  bool sawEditText = false;
  for (const TPaintOp& op : F.Paint().OpsFor("Combo"))
    if (op.Kind == TPaintOpKind::Text && op.Text == "banana") sawEditText = true;
  EXPECT_TRUE(sawEditText);
}

TEST(ComboSimpleRenderTest, TheShownListReachesThePixelsUnderTheEditPart) {
  TRasterMetricsScope metrics;
  TFormFixture f;
  auto* combo = f.Add<TComboBox>("Combo");
  combo->Items()->SetText(kFruit);
  combo->SetStyle(csSimple);
  combo->SetHeight(120);
  combo->SetItemIndex(2);
  f.Show();
  TRasterDevice image(1, 1, 1.0);
  RenderToRaster(f.Form(), image);
  TComboListBox* list = combo->ListBox();
  const TRect l = image.ToDevice(VisibleWindowClip(list, true));
  const int h = combo->ItemHeight();
  const TColor highlight = ColorToRGB(clHighlight);
  auto highlighted = [&](int Row) {
    int n = 0;
    for (int y = l.Top + Row * h; y < l.Top + (Row + 1) * h; ++y)
      for (int x = l.Left; x < l.Right; ++x) n += image.PixelColor(x, y) == highlight ? 1 : 0;
    return n;
  };
  EXPECT_EQ(highlighted(1), 0);
  EXPECT_GT(highlighted(2), 50);
  EXPECT_EQ(highlighted(3), 0);
  // No drop-down button is painted at the right of the edit part.
  const TRect c = image.ToDevice(VisibleWindowClip(combo, true));
  const TColor face = ColorToRGB(clBtnFace);
  int facePixels = 0;
  for (int y = c.Top; y < l.Top; ++y)
    for (int x = c.Right - combo->ButtonWidth(); x < c.Right; ++x) facePixels += image.PixelColor(x, y) == face ? 1 : 0;
  EXPECT_EQ(facePixels, 0);
}

// ---- csOwnerDrawVariable ----------------------------------------------------------------------------

// Measures each item as 10 + 2 * its length and records the rectangles rows are drawn in.
class TMeasuringCombo : public TComboBox {
public:
  using TComboBox::TComboBox;
  std::map<int, TRect> Drawn;
  void DrawItem(TCanvas& Canvas, int Index, const TRect& Rect, TOwnerDrawState State) override {
    Drawn[Index] = Rect;
    TComboBox::DrawItem(Canvas, Index, Rect, State);
  }
};

class ComboMeasureTest : public ::testing::Test {
protected:
  void SetUp() override {
    Combo = F.Add<TMeasuringCombo>("Combo");
    Combo->SetOnMeasureItem([this](TWinControl*, int Index, int& Height) {
      ++Measured;
      Height = 10 + 2 * static_cast<int>(Combo->Items()->Get(Index).size());
    });
    Combo->Items()->SetText(kFruit);
    Combo->SetStyle(csOwnerDrawVariable);
    F.Show();
    F.Focus("Combo");
  }
  static int HeightFor(const String& S) { return 10 + 2 * static_cast<int>(S.size()); }
  TFormFixture F;
  TMeasuringCombo* Combo = nullptr;
  int Measured = 0;
};

TEST_F(ComboMeasureTest, EachItemIsMeasuredOnceAndOpeningMeasuresNothing) {
  EXPECT_EQ(Measured, 4);   // the items there when the style came
  Combo->Items()->Add("fig");
  Combo->Items()->Insert(0, "date");
  EXPECT_EQ(Measured, 6);
  F.Press(VK_F4);
  ASSERT_TRUE(Combo->DroppedDown());
  RenderWindow(DropDownOf(Combo)->Form());
  F.Press(VK_DOWN);
  F.Press(VK_END);
  RenderWindow(DropDownOf(Combo)->Form());
  F.Press(VK_ESCAPE);
  EXPECT_EQ(Measured, 6);
  // Rows are laid out one under the other at their measured heights.
  Combo->SetItemIndex(0);
  F.Press(VK_F4);
  Combo->Drawn.clear();
  RenderWindow(DropDownOf(Combo)->Form());
  ASSERT_EQ(Combo->Drawn.size(), 6u);
  int top = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Combo->Drawn[i].Top, top) << i;
    top += HeightFor(Combo->Items()->Get(i));
    EXPECT_EQ(Combo->Drawn[i].Bottom, top) << i;
  }
  EXPECT_EQ(Measured, 6);
}

TEST_F(ComboMeasureTest, HeightsTravelWithTheirItems) {
  auto heightsMatch = [&] {
    for (int i = 0; i < Combo->Items()->Count(); ++i)
      if (Combo->RowHeight(i) != HeightFor(Combo->Items()->Get(i))) return false;
    return true;
  };
  Combo->Items()->Move(0, 3);
  EXPECT_TRUE(heightsMatch());
  Combo->Items()->Exchange(0, 2);
  EXPECT_TRUE(heightsMatch());
  Combo->Items()->Delete(1);
  EXPECT_TRUE(heightsMatch());
  Combo->SetSorted(true);
  EXPECT_TRUE(heightsMatch());
  EXPECT_EQ(Measured, 4);
  // A new text is measured again.
  Combo->SetSorted(false);
  Combo->Items()->Put(0, "a much longer text");
  EXPECT_EQ(Measured, 5);
  EXPECT_TRUE(heightsMatch());
}

TEST_F(ComboMeasureTest, WithoutAHandlerRowsTakeItemHeightAlsoWhenItChanges) {
  Combo->SetOnMeasureItem(nullptr);
  Combo->Items()->Add("fig");
  EXPECT_EQ(Combo->RowHeight(4), Combo->ItemHeight());
  Combo->SetItemHeight(25);
  for (int i = 0; i < Combo->Items()->Count(); ++i) EXPECT_EQ(Combo->RowHeight(i), 25) << i;
  F.Press(VK_F4);
  EXPECT_EQ(Combo->ListBox()->Height(), 5 * 25 + 2);
}

TEST_F(ComboMeasureTest, AClickHitsTheRowUnderItWhateverTheHeights) {
  Combo->Items()->Clear();
  Combo->Items()->BeginUpdate();
  for (int i = 0; i < 1000; ++i) Combo->Items()->Add(i % 2 ? "wide wide wide" : "n");
  Combo->Items()->EndUpdate();
  Combo->SetItemIndex(501);
  Measured = 0;
  F.Press(VK_F4);
  EXPECT_EQ(Measured, 0);
  TComboListBox* list = Combo->ListBox();
  // The drop-down is as high as its first DropDownCount rows.
  EXPECT_EQ(list->Height(), 4 * HeightFor("n") + 4 * HeightFor("wide wide wide") + 2);
  Combo->Drawn.clear();
  RenderWindow(DropDownOf(Combo)->Form());
  EXPECT_LE(Combo->Drawn.size(), 9u);
  ASSERT_TRUE(Combo->Drawn.count(501));
  const int top = list->TopIndex();
  EXPECT_GT(top, 490);
  // A press in the middle of the row after the first one shown.
  const int y = HeightFor(Combo->Items()->Get(top)) + HeightFor(Combo->Items()->Get(top + 1)) / 2;
  ClickAt(DropDownOf(Combo)->Form(), TPoint{10, y});
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Combo->ItemIndex(), top + 1);
}

// ---- the wheel -------------------------------------------------------------------------------------

struct TWheelCase {
  const char* Name;
  TComboBoxStyle Style;
  int Start;
  int Delta;
  int Expected;
  const char* Events;
};

class ComboWheelTest : public ::testing::TestWithParam<TWheelCase> {};

TEST_P(ComboWheelTest, TheWheelOnAClosedComboMovesTheSelection) {
  TFormFixture f;
  TEventLog log;
  auto* combo = f.Add<TLoggingCombo>("Combo");
  combo->Log = &log;
  combo->Items()->SetText(kFruit);
  combo->SetStyle(GetParam().Style);
  f.Show();
  f.Focus("Combo");
  combo->SetItemIndex(GetParam().Start);
  MouseWheel(f.Form(), CenterInForm(combo), GetParam().Delta);
  EXPECT_EQ(combo->ItemIndex(), GetParam().Expected);
  EXPECT_EQ(log.Joined(), GetParam().Events);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComboWheelTest,
    ::testing::Values(
        TWheelCase{"DownSelectsTheNext", csDropDownList, 0, -120, 1,
                   "CBN_SELCHANGE(index 1, text Apple), Click(banana), Change(banana)"},
        TWheelCase{"UpSelectsThePrevious", csDropDown, 2, 120, 1,
                   "CBN_SELCHANGE(index 1, text Blueberry), Click(banana), Change(banana)"},
        TWheelCase{"TwoNotchesTwoItems", csDropDownList, 0, -240, 2,
                   "CBN_SELCHANGE(index 2, text Apple), Click(Blueberry), Change(Blueberry)"},
        TWheelCase{"FromNothingTheFirst", csDropDownList, -1, -120, 0,
                   "CBN_SELCHANGE(index 0, text ), Click(Apple), Change(Apple)"},
        TWheelCase{"StopsAtTheTop", csDropDownList, 0, 120, 0, ""},
        TWheelCase{"StopsAtTheBottom", csDropDownList, 3, -360, 3, ""}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(ComboWheelOpenTest, TheWheelScrollsAnOpenListWithoutChoosing) {
  TFormFixture f;
  auto* combo = f.Add<TComboBox>("Combo");
  for (int i = 0; i < 40; ++i) combo->Items()->Add("item " + std::to_string(i));
  f.Show();
  f.Focus("Combo");
  combo->SetItemIndex(0);
  f.Press(VK_F4);
  TCustomForm* drop = DropDownOf(combo)->Form();
  MouseWheel(drop, TPoint{10, 10}, -120);
  EXPECT_EQ(combo->ListBox()->TopIndex(), 3);
  MouseWheel(drop, TPoint{10, 10}, -1200);
  EXPECT_EQ(combo->ListBox()->TopIndex(), 40 - combo->ListBox()->VisibleRows());
  MouseWheel(drop, TPoint{10, 10}, 120);
  EXPECT_EQ(combo->ListBox()->TopIndex(), 37 - combo->ListBox()->VisibleRows());
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->ListBox()->ItemIndex(), 0);
  f.Press(VK_ESCAPE);
  EXPECT_EQ(combo->Text(), "item 0");
}

// ---- letters and awkward items ---------------------------------------------------------------------

class ComboItemsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Combo = F.Add<TLoggingCombo>("Combo");
    Combo->Log = &Log;
    F.Show();
    F.Focus("Combo");
  }
  // The texts of the rows the open list painted, top to bottom.
  std::vector<String> PaintedRows() {
    F.ClearPaint();
    RenderWindow(DropDownOf(Combo)->Form());
    std::vector<String> rows;
    for (const TPaintOp& op : F.Paint().Ops())
      if (op.Kind == TPaintOpKind::Text) rows.push_back(op.Text);
    return rows;
  }
  TFormFixture F;
  TEventLog Log;
  TLoggingCombo* Combo = nullptr;
};

TEST_F(ComboItemsTest, LettersBeyondAsciiSelectCaseInsensitively) {
  Combo->Items()->SetText("Äpfel\napple\nÖl\nöko\nzebra");
  Combo->SetStyle(csDropDownList);
  F.Type("ä");
  EXPECT_EQ(Combo->Text(), "Äpfel");
  F.Type("Ö");
  EXPECT_EQ(Combo->Text(), "Öl");
  F.Type("ö");
  EXPECT_EQ(Combo->Text(), "öko");
  F.Type("Ö");
  EXPECT_EQ(Combo->Text(), "Öl");
  // While the list is down a letter moves its choice only; Enter takes it.
  F.Press(VK_F4);
  Log.Clear();
  F.Type("z");
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 4);
  EXPECT_EQ(Combo->Text(), "Öl");
  EXPECT_EQ(Log.Joined(), "");
  F.Press(VK_RETURN);
  EXPECT_EQ(Combo->Text(), "zebra");
}

TEST_F(ComboItemsTest, EmptyAndDuplicateItemsAreShownAndSelectable) {
  Combo->Items()->SetText("x\n\nx\ny");
  ASSERT_EQ(Combo->Items()->Count(), 4);
  EXPECT_EQ(Combo->Items()->IndexOf("x"), 0);
  EXPECT_EQ(Combo->Items()->IndexOf(""), 1);
  Combo->SetText("X");
  EXPECT_EQ(Combo->ItemIndex(), 0);   // the first equal item
  F.Press(VK_F4);
  EXPECT_EQ(PaintedRows(), (std::vector<String>{"x", "", "x", "y"}));
  // The second "x" is chosen as itself, not as the first one.
  ClickAt(DropDownOf(Combo)->Form(), TPoint{10, 2 * Combo->ItemHeight() + 4});
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Combo->Text(), "x");
  F.Press(VK_F4);
  ClickAt(DropDownOf(Combo)->Form(), TPoint{10, Combo->ItemHeight() + 4});
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->Text(), "");
  // A fixed list steps through equal items with their letter.
  Combo->SetStyle(csDropDownList);
  Combo->SetItemIndex(0);
  F.Type("x");
  EXPECT_EQ(Combo->ItemIndex(), 2);
  F.Type("x");
  EXPECT_EQ(Combo->ItemIndex(), 0);
}

struct TReorderCase {
  const char* Name;
  std::function<void(TStrings*)> Reorder;
  int Expected;   // where "banana" (selected at 1) ends up
};

class ComboReorderTest : public ::testing::TestWithParam<TReorderCase> {};

TEST_P(ComboReorderTest, MovingOrExchangingItemsKeepsTheSelectionOnItsItem) {
  TFormFixture f;
  auto* combo = f.Add<TComboBox>("Combo");
  combo->Items()->SetText(kFruit);
  combo->SetStyle(csDropDownList);
  combo->SetItemIndex(1);
  GetParam().Reorder(combo->Items());
  EXPECT_EQ(combo->ItemIndex(), GetParam().Expected);
  EXPECT_EQ(combo->Items()->Get(combo->ItemIndex()), "banana");
  EXPECT_EQ(combo->Text(), "banana");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComboReorderTest,
    ::testing::Values(TReorderCase{"MoveItDown", [](TStrings* S) { S->Move(1, 3); }, 3},
                      TReorderCase{"MoveItUp", [](TStrings* S) { S->Move(1, 0); }, 0},
                      TReorderCase{"MoveOneFromBeforeToAfter", [](TStrings* S) { S->Move(0, 2); }, 0},
                      TReorderCase{"MoveOneFromAfterToBefore", [](TStrings* S) { S->Move(3, 0); }, 2},
                      TReorderCase{"MoveOthersAfter", [](TStrings* S) { S->Move(2, 3); }, 1},
                      TReorderCase{"ExchangeIt", [](TStrings* S) { S->Exchange(3, 1); }, 3},
                      TReorderCase{"ExchangeOthers", [](TStrings* S) { S->Exchange(0, 2); }, 1}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(ComboItemsTest, BytesThatAreNotUtf8ArePaintedAsReplacementAndKept) {
  const String bad = "caf\xE9";   // Latin-1 e-acute: not UTF-8
  Combo->Items()->SetText(bad + "\nok");
  Combo->SetStyle(csDropDownList);
  F.Press(VK_DOWN);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_EQ(Combo->Text(), bad);   // the bytes as they are, for whoever stores them
  EXPECT_EQ(Combo->Items()->Get(0), bad);
  F.Press(VK_F4);
  EXPECT_EQ(PaintedRows(), (std::vector<String>{"caf\xEF\xBF\xBD", "ok"}));
  F.Press(VK_ESCAPE);
  // The closed combo shows the same.
  F.ClearPaint();
  RenderWindow(F.Form());
  bool sawShown = false;
  for (const TPaintOp& op : F.Paint().OpsFor("Combo")) {
    EXPECT_TRUE(IsValidUtf8(op.Text)) << op.Text;
    if (op.Kind == TPaintOpKind::Text && op.Text == "caf\xEF\xBF\xBD") sawShown = true;
  }
  EXPECT_TRUE(sawShown);
}

TEST_F(ComboItemsTest, AnEditedTextIsTheTextShownAndAnAssignedOneKeepsItsBytes) {
  const String bad = "caf\xE9";
  Combo->Items()->SetText(bad);
  Combo->SetText(bad);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_EQ(Combo->Text(), bad);
  F.Press(VK_END);
  F.Type("s");
  EXPECT_EQ(Combo->Text(), "caf\xEF\xBF\xBDs");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Log.Joined(), "Change(caf\xEF\xBF\xBDs)");
  // Upper-casing converts what is shown: Text follows the conversion.
  Combo->SetItemIndex(0);
  Combo->SetCharCase(ecUpperCase);
  EXPECT_EQ(Combo->Text(), "CAF\xEF\xBF\xBD");
}

TEST_F(ComboItemsTest, TheTextFindsItsItemAfterEveryChangeOfTheList) {
  Combo->Items()->SetText(kFruit);
  auto typed = [&](const String& Text) {
    F.Press(VK_END);
    F.Press(VK_HOME, TShiftState{ssShift});
    F.Type(Text);
    return Combo->ItemIndex();
  };
  EXPECT_EQ(typed("kiwi"), -1);
  Combo->Items()->Add("Kiwi");
  EXPECT_EQ(typed("KIWI"), 4);
  Combo->Items()->Insert(0, "Avocado");
  EXPECT_EQ(typed("kiwi"), 5);
  Combo->Items()->BeginUpdate();
  Combo->Items()->Delete(0);
  Combo->Items()->Add("avocado");
  EXPECT_EQ(typed("Avocado"), 5);   // inside the block too
  Combo->Items()->EndUpdate();
  Combo->SetSorted(true);
  EXPECT_EQ(typed("avocado"), 1);
  EXPECT_EQ(typed("Kiwi"), 5);
  Combo->Items()->Clear();
  EXPECT_EQ(typed("kiwi"), -1);
}

struct TPrefixCase {
  const char* Name;
  const char* Prefix;
  int Expected;
};

class ComboPrefixTest : public ::testing::TestWithParam<TPrefixCase> {};

TEST_P(ComboPrefixTest, APrefixFindsTheFirstItemStartingWithItExactly) {
  TFormFixture f;
  auto* combo = f.Add<TComboBox>("Combo");
  combo->Items()->SetText("Äpfel\ncaf\xE9 noir\napple\nApfel\ncafé");
  EXPECT_EQ(combo->IndexOfPrefix(GetParam().Prefix), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComboPrefixTest,
    ::testing::Values(TPrefixCase{"Empty", "", 0}, TPrefixCase{"Ascii", "ap", 2},
                      TPrefixCase{"CaseMatters", "Ap", 3}, TPrefixCase{"Umlaut", "Äp", 0},
                      TPrefixCase{"UmlautCaseMatters", "äp", -1}, TPrefixCase{"WholeItem", "café", 4},
                      TPrefixCase{"ReplacementMatchesTheBadByte", "caf\xEF\xBF\xBD", 1},
                      TPrefixCase{"BadByteMatchesItself", "caf\xE9 n", 1},
                      TPrefixCase{"LongerThanEveryItem", "apple pie", -1}, TPrefixCase{"NoItem", "x", -1}),
    [](const auto& I) { return std::string(I.param.Name); });

// ---- form files -----------------------------------------------------------------------------------

TEST(ComboStreamingTest, DefaultsAreLeftOutAndWhatIsSetComesBack) {
  TFormFixture f;
  f.Add<TComboBox>("Plain");
  auto* set = f.Add<TComboBox>("Set");
  set->SetStyle(csDropDownList);
  set->Items()->SetText("it's\nÄpfel\n\nzebra");
  set->SetDropDownCount(12);
  set->SetMaxLength(20);
  set->SetItemIndex(1);
  const String written = WriteComponentText(f.Form());
  const size_t plainAt = written.find("object Plain: TComboBox");
  const size_t setAt = written.find("object Set: TComboBox");
  ASSERT_NE(plainAt, String::npos);
  ASSERT_NE(setAt, String::npos);
  const String plainText = written.substr(plainAt, setAt - plainAt);
  for (const char* absent : {"Style", "DropDownCount", "MaxLength", "Sorted", "ItemIndex", "CharCase", "Items"})
    EXPECT_EQ(plainText.find(absent), String::npos) << absent << " in\n" << plainText;
  const String setText = written.substr(setAt);
  EXPECT_NE(setText.find("Style = csDropDownList"), String::npos) << setText;
  EXPECT_NE(setText.find("DropDownCount = 12"), String::npos);
  EXPECT_NE(setText.find("ItemIndex = 1"), String::npos);

  TComponent* root = ReadComponentText(written, nullptr);
  auto* back = dynamic_cast<TComboBox*>(root->FindComponent("Set"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Style(), csDropDownList);
  EXPECT_EQ(back->Items()->Count(), 4);
  EXPECT_EQ(back->Items()->Get(0), "it's");
  EXPECT_EQ(back->Items()->Get(2), "");
  EXPECT_EQ(back->ItemIndex(), 1);
  EXPECT_EQ(back->Text(), "Äpfel");
  EXPECT_EQ(back->DropDownCount(), 12);
  EXPECT_EQ(back->MaxLength(), 20);
  EXPECT_EQ(WriteComponentText(root), written);
  root->Free();
}

TEST(ComboStreamingTest, ASortedSimpleComboLoadsWithItsListLaidOut) {
  TFormFixture f;
  const char* text = R"(object Form1: TForm
  Left = 0
  Top = 0
  ClientHeight = 200
  ClientWidth = 300
  object Combo1: TComboBox
    Left = 8
    Top = 8
    Width = 150
    Height = 100
    Style = csSimple
    Sorted = True
    TabOrder = 0
    Items.Strings = (
      'pear'
      'Apple'
      'fig')
    Text = 'Fig'
  end
end
)";
  TComponent* root = ReadComponentText(text, nullptr);
  auto* combo = dynamic_cast<TComboBox*>(root->FindComponent("Combo1"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Items()->CommaText(), "Apple,fig,pear");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "Fig");
  EXPECT_EQ(combo->Height(), 100);
  EXPECT_EQ(combo->ListBox()->Parent(), combo);
  EXPECT_EQ(combo->ListBox()->ItemIndex(), 1);
  EXPECT_EQ(combo->ListBox()->Top() + combo->ListBox()->Height(), combo->ClientHeight());
  root->Free();
}

} // namespace
