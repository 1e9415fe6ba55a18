// The data-aware mask edit on a form over an in-memory dataset: a telephone mask without saved
// literals writes the digits while the held text keeps the literals, browsing starts editing at the
// first key (the mask asks before it changes), the null text, Esc, read-only paste, the refusal to
// leave a partly filled mask, an all-blank mask written as empty or null, a field text that does not
// fit shown verbatim and never rewritten, and the form-file round trip.
#include "dbother/DbMaskEdit.h"

#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exceptions.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

class DbMaskEditTest : public ::testing::Test {
protected:
  DbMaskEditTest() : F(D.F), Data(D.Data) {
    Data->FieldDefs()->Add("phone", ftString, 20);
    Data->FieldDefs()->Add("name", ftString, 20);
    Data->LoadFromCSVText("phone,name\n5551234567,Ada\n,Bob\n123456789012345,Cy\n");
    Phone = D.Bind<TQORDbMaskEdit>("PhoneEdit", "phone");
    Phone->SetEditMask("(999) 000-0000;0;_");
    D.Bind<TQORDbMaskEdit>("NameEdit", "name");
    F.PropagateExceptions(true);
    D.Start();
  }
  String FieldText() const { return D.FieldOf("phone")->AsString(); }

  TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  qortest::TFormFixture& F;
  TMemDataSet* Data;
  TQORDbMaskEdit* Phone = nullptr;
};

TEST_F(DbMaskEditTest, TheFieldGetsTheDigitsWhileTheHeldTextKeepsTheLiterals) {
  EXPECT_EQ(Phone->EditText(), "(555) 123-4567");
  F.Focus("PhoneEdit");
  ASSERT_EQ(Data->State(), dsBrowse);
  Phone->SetSelStart(10);
  F.Type("9");
  EXPECT_EQ(Data->State(), dsEdit) << "the first key starts editing";
  EXPECT_EQ(Phone->EditText(), "(555) 123-9567");
  EXPECT_EQ(Phone->GetStrValue(), "(555) 123-9567");
  EXPECT_EQ(Phone->TrimmedText(), "(555) 123-9567");
  F.Tab();
  EXPECT_EQ(FieldText(), "5551239567");
}

TEST_F(DbMaskEditTest, ANullShowsTheNullTextAndTypingStartsFromTheBlankMask) {
  Data->Next();
  EXPECT_EQ(Phone->EditText(), "(null)");
  EXPECT_EQ(Phone->TrimmedText(), "(null)");
  F.Focus("PhoneEdit");
  Phone->SetSelStart(3);
  F.Type("212");
  EXPECT_EQ(Phone->EditText(), "(212) ___-____");
  F.Type("5550100");
  F.Tab();
  EXPECT_EQ(FieldText(), "2125550100");
}

TEST_F(DbMaskEditTest, EscReloadsTheFieldWhateverEscAsUndoSays) {
  QORESCAsUndo = true;
  F.Focus("PhoneEdit");
  Phone->SetSelStart(1);
  F.Type("9");
  ASSERT_EQ(Phone->EditText(), "(955) 123-4567");
  F.Press(VK_ESCAPE);
  EXPECT_EQ(Phone->EditText(), "(555) 123-4567");
  EXPECT_EQ(Phone->SelLength(), 14);
}

TEST_F(DbMaskEditTest, PastingIntoAReadOnlyMaskEditDoesNothing) {
  Phone->SetReadOnly(true);
  F.Focus("PhoneEdit");
  F.SetClipboardText("2125550100");
  F.Press('V', TShiftState{ssCtrl});
  F.Press(VK_INSERT, TShiftState{ssShift});
  EXPECT_EQ(Phone->EditText(), "(555) 123-4567");
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(DbMaskEditTest, APartlyFilledMaskRefusesToBeLeftAndWritesNothing) {
  F.Focus("PhoneEdit");
  Phone->SelectAll();
  F.Press(VK_DELETE);
  F.Type("55");
  EXPECT_THROW(F.Tab(), EConvertError);
  EXPECT_EQ(F.FocusedName(), "PhoneEdit");
  EXPECT_EQ(FieldText(), "5551234567");
}

TEST_F(DbMaskEditTest, AnAllBlankMaskIsWrittenAsEmptyOrWithBlankIsNullAsNull) {
  for (bool blankIsNull : {false, true}) {
    Data->First();
    Phone->SetBlankIsNull(blankIsNull);
    F.Focus("PhoneEdit");
    Phone->SelectAll();
    F.Press(VK_DELETE);
    ASSERT_EQ(Phone->EditText(), "(___) ___-____");
    F.Tab();
    EXPECT_EQ(D.FieldOf("phone")->IsNull(), blankIsNull);
    EXPECT_EQ(FieldText(), "");
    Data->Cancel();
  }
}

TEST_F(DbMaskEditTest, AFieldTextThatDoesNotFitIsShownVerbatimAndNeverRewritten) {
  Data->Last();
  EXPECT_EQ(Phone->EditText(), "123456789012345");
  F.Focus("PhoneEdit");
  F.Tab();
  EXPECT_EQ(Data->State(), dsBrowse) << "tabbing through edits nothing";
  EXPECT_EQ(FieldText(), "123456789012345");
}

TEST_F(DbMaskEditTest, TheMaskAndTheOptionsSurviveTheFormFile) {
  Phone->SetBlankIsNull(true);
  Phone->SetFlat(true);
  Data->Close();
  Phone->SetMaxLength(0);  // the length derived from the open field is not the user's
  const std::string first = WriteComponentText(F.Form());
  EXPECT_NE(first.find("EditMask = '(999) 000-0000;0;_'"), std::string::npos) << first;
  EXPECT_NE(first.find("BlankIsNull = True"), std::string::npos);
  EXPECT_EQ(first.find("Version"), std::string::npos);
  EXPECT_EQ(first.find("Color_Defaults"), std::string::npos);
  TComponent* root = ReadComponentText(first, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), first);
  root->Free();
}

} // namespace

namespace {

TEST_F(DbMaskEditTest, AValueSetInCodeWhileBrowsingIsShownAndWritten) {
  ASSERT_EQ(Data->State(), dsBrowse);
  Phone->SetStrValue("(212) 555-0100");
  EXPECT_EQ(Phone->EditText(), "(212) 555-0100");
  EXPECT_EQ(Data->State(), dsEdit);
  Data->Post();
  EXPECT_EQ(FieldText(), "2125550100");
}

} // namespace
