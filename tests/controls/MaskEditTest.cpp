// TCustomMaskEdit/TMaskEdit through the real input paths: typing a telephone number, refused keys
// beeping, Backspace and Delete leaving blanks, Ctrl+V and Ctrl+X through the mask, Ctrl+Z, the
// EditCanModify question before every change, EditText and Text, the verbatim text of a value that
// does not fit, validation when the focus leaves, and the plain edit of an empty mask.
#include "platform/controls/Mask.h"

#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TFormFixture;

namespace {

// Counts the questions and answers with Allow.
class TAskingMaskEdit : public TMaskEdit {
public:
  using TMaskEdit::TMaskEdit;
  bool Allow = true;
  int Asked = 0;
  int Changes = 0;

protected:
  bool EditCanModify() override {
    ++Asked;
    return Allow;
  }
  void Change() override {
    ++Changes;
    TMaskEdit::Change();
  }
};

class MaskEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    Edit = F.Add<TAskingMaskEdit>("Mask1");
    Edit->SetEditMask("(999) 000-0000;0;_");
    F.Add<TEdit>("Edit2");
    F.Show();
    F.Focus("Mask1");
    Edit->SetSelStart(0);
    Edit->Changes = 0;
  }
  TFormFixture F;
  TAskingMaskEdit* Edit = nullptr;
};

TEST_F(MaskEditTest, TypedDigitsFillTheMaskAndTextDropsTheLiterals) {
  F.Type("5551234567");
  EXPECT_EQ(Edit->EditText(), "(555) 123-4567");
  EXPECT_EQ(Edit->Text(), "5551234567");
  EXPECT_EQ(F.Beeps(), 0);
  EXPECT_TRUE(Edit->Modified());
  EXPECT_EQ(Edit->Changes, 10) << "one change per key";
}

TEST_F(MaskEditTest, ARefusedCharacterBeepsAndChangesNothing) {
  F.Type("5a");
  EXPECT_EQ(Edit->EditText(), "(5__) ___-____");
  EXPECT_EQ(F.Beeps(), 1);
  EXPECT_EQ(Edit->Changes, 1);
  EXPECT_EQ(Edit->SelStart(), 2);
}

TEST_F(MaskEditTest, BackspaceAndDeletePutBlanksBack) {
  F.Type("555123");
  F.Press(VK_BACK);
  EXPECT_EQ(Edit->EditText(), "(555) 12_-____");
  Edit->SetSelStart(1);
  F.Press(VK_DELETE);
  EXPECT_EQ(Edit->EditText(), "(_55) 12_-____");
  EXPECT_EQ(Edit->Text(), " 5512") << "unfilled positions are spaces; the trailing ones are dropped";
}

TEST_F(MaskEditTest, PasteIsTypedThroughTheMaskAndCutLeavesBlanks) {
  F.SetClipboardText("(555) 123-4567");
  F.Press('V', TShiftState{ssCtrl});
  EXPECT_EQ(Edit->EditText(), "(555) 123-4567");
  Edit->SetSelStart(6);
  Edit->SetSelLength(3);
  F.Press('X', TShiftState{ssCtrl});
  EXPECT_EQ(F.ClipboardText(), "123");
  EXPECT_EQ(Edit->EditText(), "(555) ___-4567");
  F.Press('Z', TShiftState{ssCtrl});
  EXPECT_EQ(Edit->EditText(), "(555) 123-4567") << "undo brings the cut text back";
  EXPECT_EQ(Edit->Text(), "5551234567");
}

TEST_F(MaskEditTest, EveryChangeAsksFirstAndARefusalBeeps) {
  Edit->Allow = false;
  F.Type("5");
  F.Press(VK_BACK);
  F.Press(VK_DELETE);
  F.SetClipboardText("1");
  F.Press('V', TShiftState{ssCtrl});
  EXPECT_EQ(Edit->Asked, 4);
  EXPECT_EQ(F.Beeps(), 4);
  EXPECT_EQ(Edit->EditText(), "(___) ___-____");
  EXPECT_EQ(Edit->Changes, 0);
}

TEST_F(MaskEditTest, AValueThatDoesNotFitIsShownVerbatimUntilTheUserEdits) {
  Edit->SetText("12345678901234");
  EXPECT_EQ(Edit->EditText(), "12345678901234");
  EXPECT_EQ(Edit->Text(), "12345678901234") << "nothing changed unless the user edits";
  Edit->SelectAll();
  F.Type("9");
  EXPECT_EQ(Edit->EditText(), "(9__) ___-____");
}

TEST_F(MaskEditTest, LeavingAPartlyFilledMaskRaisesAndKeepsTheFocus) {
  F.PropagateExceptions(true);
  F.Type("555");
  EXPECT_THROW(F.Tab(), EConvertError);
  EXPECT_EQ(F.FocusedName(), "Mask1");
  EXPECT_EQ(Edit->SelLength(), 14) << "the text is selected for correction";
  Edit->SetSelStart(6);
  F.Type("1234567");
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Edit2");
}

TEST_F(MaskEditTest, LeavingABlankMaskIsAllowed) {
  F.PropagateExceptions(true);
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Edit2");
  EXPECT_EQ(Edit->Text(), "");
}

TEST_F(MaskEditTest, AnEmptyMaskIsAPlainEdit) {
  Edit->SetEditMask("");
  EXPECT_EQ(Edit->Text(), "");
  F.Type("ab-12");
  EXPECT_EQ(Edit->Text(), "ab-12");
  EXPECT_EQ(Edit->EditText(), "ab-12");
  F.Press(VK_BACK);
  EXPECT_EQ(Edit->Text(), "ab-1");
}

TEST_F(MaskEditTest, ChangingTheMaskPlacesTheValueIntoTheNewMask) {
  F.Type("5551234567");
  Edit->SetEditMask("000-000-0000;0;_");
  EXPECT_EQ(Edit->EditText(), "555-123-4567");
  EXPECT_EQ(Edit->Text(), "5551234567");
}

} // namespace
