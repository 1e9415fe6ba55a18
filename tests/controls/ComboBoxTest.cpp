// The combo box driven as a user drives it: typing in the edit part, letters in a fixed list,
// Alt+Down / F4 / the button opening the list, the list keys, clicks on rows and outside; the
// order of the selection messages and events; code assignments that fire nothing; sorting once
// per update block; index errors that change nothing; painting only the rows in view.
#include "platform/backends/raster/RasterRender.h"
#include "platform/controls/ComboBox.h"

#include "ComboBoxTesting.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;
using qortest::TLoggingCombo;

namespace {

class ComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    Combo = F.Add<TLoggingCombo>("Combo");
    Combo->Log = &Log;
    Other = F.Add<TEdit>("Other");
    Combo->Items()->SetText("Apple\nbanana\nBlueberry\ncherry");
    F.Show();
    F.Focus("Combo");
  }
  void ClickButton() {
    TPoint p = CenterInForm(Combo);
    p.X += Combo->Width() / 2 - 6;
    ClickAt(F.Form(), p);
  }
  void ClickRow(int Row) {
    ClickAt(DropDownOf(Combo)->Form(), TPoint{10, (Row - Combo->ListBox()->TopIndex()) * Combo->ItemHeight() + 4});
  }
  TFormFixture F;
  TEventLog Log;
  TLoggingCombo* Combo = nullptr;
  TEdit* Other = nullptr;
};

// ---- code assignments ---------------------------------------------------------------------------

TEST_F(ComboBoxTest, AssigningItemIndexOrTextShowsTheItemAndFiresNothing) {
  Combo->SetItemIndex(2);
  EXPECT_EQ(Combo->Text(), "Blueberry");
  Combo->SetText("CHERRY");
  EXPECT_EQ(Combo->ItemIndex(), 3);
  EXPECT_EQ(Combo->Text(), "CHERRY");
  Combo->SetText("durian");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->Text(), "durian");
  Combo->SetItemIndex(-1);
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Log.Joined(), "");
}

struct TBadIndexCase {
  const char* Name;
  int Index;
};

class ComboBadIndexTest : public ComboBoxTest, public ::testing::WithParamInterface<TBadIndexCase> {};

TEST_P(ComboBadIndexTest, AnIndexOutOfRangeRaisesNamingItAndChangesNothing) {
  Combo->SetItemIndex(1);
  try {
    Combo->SetItemIndex(GetParam().Index);
    FAIL() << "no exception";
  } catch (const EListError& E) {
    EXPECT_NE(std::string(E.Message()).find("(" + std::to_string(GetParam().Index) + ")"), std::string::npos) << E.Message();
  }
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->Text(), "banana");
}

INSTANTIATE_TEST_SUITE_P(Table, ComboBadIndexTest,
                         ::testing::Values(TBadIndexCase{"MinusFive", -5}, TBadIndexCase{"Count", 4},
                                           TBadIndexCase{"CountPlusOne", 5}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(ComboBoxTest, SortedKeepsCaseInsensitiveOrderAndTheSelectionFollowsItsItem) {
  Combo->SetItemIndex(3);   // cherry
  Combo->Items()->Add("apricot");
  Combo->SetSorted(true);
  EXPECT_EQ(Combo->Items()->CommaText(), "Apple,apricot,banana,Blueberry,cherry");
  EXPECT_EQ(Combo->ItemIndex(), 4);
  EXPECT_EQ(Combo->Text(), "cherry");
  // Outside an update block each line goes straight to its place.
  EXPECT_EQ(Combo->Items()->Add("Avocado"), 2);
  // Inside one, lines arrive at the end and the list is sorted once, at EndUpdate.
  Combo->Items()->BeginUpdate();
  Combo->Items()->Add("aardvark");
  Combo->Items()->Add("Zucchini");
  Combo->Items()->Add("Öl");
  Combo->Items()->Add("öko");
  EXPECT_EQ(Combo->Items()->Get(6), "aardvark");
  Combo->Items()->EndUpdate();
  // Case folds beyond ASCII too: "öko" sorts before "Öl".
  EXPECT_EQ(Combo->Items()->CommaText(), "aardvark,Apple,apricot,Avocado,banana,Blueberry,cherry,Zucchini,öko,Öl");
  EXPECT_EQ(Combo->Text(), "cherry");
  EXPECT_EQ(Combo->Items()->Get(Combo->ItemIndex()), "cherry");
}

TEST_F(ComboBoxTest, TheSelectionMovesWithItsItemAndGoesWithIt) {
  Combo->SetStyle(csDropDownList);
  Combo->SetItemIndex(2);   // Blueberry
  Combo->Items()->Insert(0, "first");
  EXPECT_EQ(Combo->ItemIndex(), 3);
  Combo->Items()->Delete(1);
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Combo->Items()->Get(Combo->ItemIndex()), "Blueberry");
  Combo->Items()->Delete(2);
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Log.Joined(), "");
}

// ---- typing ---------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, TypingChangesOnceAKeyAndTheIndexFollowsAnEqualItem) {
  Combo->SetText("");
  F.Type("BAN");
  EXPECT_EQ(Log.Joined(), "Change(B), Change(BA), Change(BAN)");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  F.Type("ANA");
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->Text(), "BANANA");
  F.Press(VK_BACK);
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->Text(), "BANAN");
}

TEST_F(ComboBoxTest, PasteCutAndUndoInTheEditPartChangeOnceAndTheIndexFollows) {
  F.SetClipboardText("cherry");
  F.Press('V', TShiftState{ssCtrl});
  EXPECT_EQ(Combo->ItemIndex(), 3);
  EXPECT_EQ(Log.Joined(), "Change(cherry)");
  Log.Clear();
  F.Press(VK_HOME, TShiftState{});
  F.Press(VK_END, TShiftState{ssShift});
  F.Press('X', TShiftState{ssCtrl});
  EXPECT_EQ(F.ClipboardText(), "cherry");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Log.Joined(), "Change()");
  Log.Clear();
  F.Press('Z', TShiftState{ssCtrl});
  EXPECT_EQ(Combo->Text(), "cherry");
  EXPECT_EQ(Combo->ItemIndex(), 3);
  EXPECT_EQ(Log.Joined(), "Change(cherry)");
}

struct TLetterCase {
  const char* Name;
  int Start;
  const char* Letters;
  int Expected;
};

class ComboLetterTest : public ComboBoxTest, public ::testing::WithParamInterface<TLetterCase> {};

TEST_P(ComboLetterTest, ALetterInAFixedListSelectsTheNextItemStartingWithIt) {
  Combo->SetStyle(csDropDownList);
  Combo->SetItemIndex(GetParam().Start);
  Log.Clear();
  F.Type(GetParam().Letters);
  EXPECT_EQ(Combo->ItemIndex(), GetParam().Expected);
  EXPECT_EQ(Combo->Text(), GetParam().Expected >= 0 ? Combo->Items()->Get(GetParam().Expected) : String());
}

INSTANTIATE_TEST_SUITE_P(Table, ComboLetterTest,
                         ::testing::Values(TLetterCase{"FromNothing", -1, "b", 1}, TLetterCase{"NextOne", 1, "b", 2},
                                           TLetterCase{"WrapsRound", 2, "B", 1}, TLetterCase{"OtherCase", -1, "C", 3},
                                           TLetterCase{"NoMatchKeepsSelection", 0, "x", 0}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(ComboBoxTest, AFixedListIgnoresTypingIntoItsText) {
  Combo->SetStyle(csDropDownList);
  Combo->SetText("nonsense");
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  F.Press(VK_BACK);
  F.Press(VK_DELETE);
  EXPECT_EQ(Log.Joined(), "");
}

// ---- user selection --------------------------------------------------------------------------------

TEST_F(ComboBoxTest, AUserSelectionPassesWndProcThenSetsTheTextThenClicksThenChanges) {
  Combo->SetItemIndex(0);
  F.Press(VK_DOWN);
  EXPECT_EQ(Log.Joined(), "CBN_SELCHANGE(index 1, text Apple), Click(banana), Change(banana)");
  EXPECT_EQ(Combo->Text(), "banana");
}

TEST_F(ComboBoxTest, ADroppedSelectionMessageLeavesTextAndEventsAlone) {
  Combo->SetItemIndex(0);
  Combo->DropSelChange = true;
  F.Press(VK_DOWN);
  EXPECT_EQ(Log.Joined(), "CBN_SELCHANGE(index 1, text Apple)");
  EXPECT_EQ(Combo->Text(), "Apple");
}

TEST_F(ComboBoxTest, ArrowsOnAClosedComboStopAtTheEnds) {
  Combo->SetItemIndex(3);
  F.Press(VK_DOWN);
  EXPECT_EQ(Log.Joined(), "");
  F.Press(VK_UP);
  EXPECT_EQ(Combo->ItemIndex(), 2);
}

// ---- the drop-down ---------------------------------------------------------------------------------

struct TOpenCase {
  const char* Name;
  Word Key;
  bool Alt;
  bool Button;
};

class ComboOpenTest : public ComboBoxTest, public ::testing::WithParamInterface<TOpenCase> {};

TEST_P(ComboOpenTest, OpeningSendsShowDropDownThenDropDownAndKeepsTheFocus) {
  if (GetParam().Button) ClickButton();
  else F.Press(GetParam().Key, GetParam().Alt ? TShiftState{ssAlt} : TShiftState{});
  EXPECT_EQ(Log.Joined(), "CB_SHOWDROPDOWN(1), DropDown");
  EXPECT_TRUE(Combo->DroppedDown());
  EXPECT_EQ(F.FocusedName(), "Combo");
  EXPECT_EQ(Screen->ActiveForm(), F.Form());
}

INSTANTIATE_TEST_SUITE_P(Table, ComboOpenTest,
                         ::testing::Values(TOpenCase{"AltDown", VK_DOWN, true, false}, TOpenCase{"F4", VK_F4, false, false},
                                           TOpenCase{"Button", 0, false, true}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(ComboBoxTest, ADisabledComboOpensNothing) {
  Combo->SetEnabled(false);
  Combo->Perform(CB_SHOWDROPDOWN, 1);
  EXPECT_FALSE(Combo->DroppedDown());
  PostMessage(Combo->Handle(), CB_SHOWDROPDOWN, 1, 0);
  Application->ProcessMessages();
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Log.Joined().find("DropDown"), std::string::npos);
}

TEST_F(ComboBoxTest, APostedShowDropDownZeroClosesTheListUnaccepted) {
  Combo->SetDroppedDown(true);
  ASSERT_TRUE(Combo->DroppedDown());
  F.Press(VK_DOWN);
  Log.Clear();
  PostMessage(Combo->Handle(), CB_SHOWDROPDOWN, 0, 0);
  EXPECT_TRUE(Combo->DroppedDown());   // not before the message loop runs
  Application->ProcessMessages();
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Log.Joined(), "CB_SHOWDROPDOWN(0), CloseUp");
  EXPECT_EQ(Combo->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, ListKeysMoveTheChoiceAndEnterSelectsIt) {
  Combo->SetItemIndex(0);
  F.Press(VK_F4);
  Log.Clear();
  F.Press(VK_DOWN);
  F.Press(VK_DOWN);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 2);
  EXPECT_EQ(Combo->ItemIndex(), 0);   // nothing selected yet
  F.Press(VK_END);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 3);
  F.Press(VK_HOME);
  F.Press(VK_NEXT);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 3);
  F.Press(VK_PRIOR);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 0);
  F.Press(VK_DOWN);
  EXPECT_EQ(Log.Joined(), "");
  F.Press(VK_RETURN);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Log.Joined(), "CBN_SELCHANGE(index 1, text Apple), Click(banana), Change(banana), CloseUp");
  EXPECT_EQ(Combo->ItemIndex(), 1);
}

TEST_F(ComboBoxTest, EscCancelsTheChoice) {
  Combo->SetItemIndex(0);
  F.Press(VK_F4);
  F.Press(VK_DOWN);
  Log.Clear();
  F.Press(VK_ESCAPE);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Log.Joined(), "CloseUp");
  EXPECT_EQ(Combo->Text(), "Apple");
}

TEST_F(ComboBoxTest, AClickOnARowSelectsItWithoutMovingTheFocus) {
  F.Press(VK_DOWN, TShiftState{ssAlt});
  Log.Clear();
  ClickRow(2);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Combo->Text(), "Blueberry");
  EXPECT_EQ(Log.Joined(), "CBN_SELCHANGE(index 2, text ), Click(Blueberry), Change(Blueberry), CloseUp");
  EXPECT_EQ(F.FocusedName(), "Combo");
}

TEST_F(ComboBoxTest, AClickOutsideOrFocusLossCancels) {
  ClickButton();
  F.Press(VK_DOWN);
  Log.Clear();
  F.Click("Other");
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Log.Joined(), "CloseUp");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  F.Focus("Combo");
  F.Press(VK_F4);
  F.Press(VK_DOWN);
  Log.Clear();
  F.Focus("Other");
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Log.Joined(), "CloseUp");
  EXPECT_EQ(Combo->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, TypingWhileDroppedMovesTheListToTheEqualItem) {
  Combo->SetText("");
  F.Press(VK_F4);
  F.Type("cherry");
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 3);
  EXPECT_TRUE(Combo->DroppedDown());
}

TEST_F(ComboBoxTest, OnlyTheRowsInViewArePainted) {
  Combo->Items()->BeginUpdate();
  for (int i = 0; i < 10000; ++i) Combo->Items()->Add("item " + std::to_string(i));
  Combo->Items()->EndUpdate();
  Combo->SetDropDownCount(8);
  Combo->SetItemIndex(5000);
  F.Press(VK_F4);
  Combo->RowsPainted = 0;
  RenderWindow(DropDownOf(Combo)->Form());
  EXPECT_GE(Combo->RowsPainted, 8);
  EXPECT_LE(Combo->RowsPainted, 9);
  EXPECT_EQ(Combo->ListBox()->ItemIndex(), 5000);
  EXPECT_LE(Combo->ListBox()->TopIndex(), 5000);
  EXPECT_GT(Combo->ListBox()->TopIndex() + 8, 5000);
}

TEST_F(ComboBoxTest, FreeingTheComboWhileItsListIsDownClosesTheList) {
  F.Press(VK_F4);
  TCustomForm* list = DropDownOf(Combo)->Form();
  ASSERT_TRUE(list->Visible());
  TLoggingCombo* gone = Combo;
  delete Combo;
  Combo = nullptr;
  EXPECT_EQ(DropDownOf(gone), nullptr);   // the host and its form went with the combo
  F.Press(VK_DOWN);
  F.Press(VK_RETURN);
}

struct TFreeCase {
  const char* Name;
  bool ByClick;
};

class ComboFreeTest : public ComboBoxTest, public ::testing::WithParamInterface<TFreeCase> {};

TEST_P(ComboFreeTest, AChangeHandlerMayFreeTheComboItSelectedIn) {
  Combo->SetOnChange([this](TObject*) {
    TLoggingCombo* c = Combo;   // the handler goes with the combo: read everything first
    Combo = nullptr;
    delete c;
  });
  const TLoggingCombo* was = Combo;
  F.Press(VK_F4);
  TCustomForm* list = DropDownOf(Combo)->Form();
  if (GetParam().ByClick) {
    // The press selects; its form is gone before any release could reach it.
    MouseDown(list, TPoint{10, Combo->ItemHeight() + 4});
  } else {
    F.Press(VK_DOWN);
    F.Press(VK_RETURN);
  }
  EXPECT_EQ(Combo, nullptr);
  EXPECT_EQ(DropDownOf(was), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, ComboFreeTest,
                         ::testing::Values(TFreeCase{"ByClick", true}, TFreeCase{"ByEnter", false}),
                         [](const auto& I) { return std::string(I.param.Name); });

// ---- pixels -----------------------------------------------------------------------------------------

namespace pixels {

bool Dark(TColor C) { return (C & 0xFF) < 128 && ((C >> 8) & 0xFF) < 128 && ((C >> 16) & 0xFF) < 128; }

int Count(const TRasterDevice& Image, TRect R, const std::function<bool(TColor)>& Match) {
  int n = 0;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) n += Match(Image.PixelColor(x, y)) ? 1 : 0;
  return n;
}

TEST(ComboBoxRenderTest, TheTextTheButtonAndTheListRowsReachThePixels) {
  TRasterMetricsScope metrics;
  TFormFixture f;
  auto* combo = f.Add<TComboBox>("Combo");
  combo->Items()->SetText("one\ntwo\nthree");
  combo->SetItemIndex(1);
  f.Show();
  f.Focus("Combo");
  TRasterDevice image(1, 1, 1.0);
  RenderToRaster(f.Form(), image);
  const TRect c = image.ToDevice(VisibleWindowClip(combo, true));
  const int bw = combo->ButtonWidth();
  const TColor face = ColorToRGB(clBtnFace);
  EXPECT_GT(Count(image, TRect{c.Left, c.Top, c.Right - bw, c.Bottom}, Dark), 0);
  EXPECT_GT(Count(image, TRect{c.Right - bw, c.Top, c.Right, c.Bottom}, [&](TColor C) { return C == face; }), 20);
  EXPECT_GT(Count(image, TRect{c.Right - bw, c.Top, c.Right, c.Bottom}, Dark), 3);   // the arrow

  f.Press(VK_F4);
  TCustomForm* list = DropDownOf(combo)->Form();
  TRasterDevice drop(1, 1, 1.0);
  RenderToRaster(list, drop);
  const int h = combo->ItemHeight();
  const TColor highlight = ColorToRGB(clHighlight);
  auto isHighlight = [&](TColor C) { return C == highlight; };
  // The selected row (the second) is highlighted, the first and third are not but carry text.
  EXPECT_EQ(Count(drop, TRect{0, 0, drop.LogicalWidth(), h}, isHighlight), 0);
  EXPECT_GT(Count(drop, TRect{0, h, drop.LogicalWidth(), 2 * h}, isHighlight), 50);
  EXPECT_GT(Count(drop, TRect{0, 0, drop.LogicalWidth(), h}, Dark), 0);
  EXPECT_GT(Count(drop, TRect{0, 2 * h, drop.LogicalWidth(), 3 * h}, Dark), 0);
}

} // namespace pixels

} // namespace
