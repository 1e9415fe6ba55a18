// The complex edit over two float columns: the layout with and without brackets, arithmetic in
// place written to both fields, a division by zero that changes nothing, the value taken when an
// element edit is left and refreshed when a record loads, polar display only while unbound, and
// a form file that comes back byte for byte.
#include "base/QORMath.h"
#include "dbcomposite/DbComplexEdit.h"
#include "platform/classes/Streaming.h"
#include "platform/db/MemDataSet.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;
using namespace qor;

class ComplexEditTest : public ::testing::Test {
protected:
  ComplexEditTest() {
    DS = new TMemDataSet(F.Form());
    DS->SetName("Data");
    DS->FieldDefs()->Add("re", ftFloat);
    DS->FieldDefs()->Add("im", ftFloat);
    DS->LoadFromCSVText("re,im\n3,4\n1,2\n");
    Src = new TDataSource(F.Form());
    Src->SetName("Source");
    Src->SetDataSet(DS);
  }
  TQORDbComplexEdit* Make(bool Bound = true) {
    if (Bound) DS->Open();
    C = F.Add<TQORDbComplexEdit>("C");
    if (Bound) {
      C->SetDataSource(Src);
      C->SetDataFieldReal("re");
      C->SetDataFieldImaginary("im");
    }
    F.Add<TEdit>("Other");
    F.Show();
    return C;
  }
  double Re() { return DS->FieldByName("re")->AsFloat(); }
  double Im() { return DS->FieldByName("im")->AsFloat(); }
  void Commit() {
    if (DS->State() != dsBrowse) DS->Post();
  }
  TControl* RealEdit() { return C->Controls(1); }
  TControl* ImagEdit() { return C->Controls(3); }

  qortest::TFormFixture F;
  TMemDataSet* DS = nullptr;
  TDataSource* Src = nullptr;
  TQORDbComplexEdit* C = nullptr;
};

TEST_F(ComplexEditTest, LayoutWithAndWithoutBrackets) {
  Make();
  EXPECT_EQ(C->Width(), 121);
  EXPECT_EQ(RealEdit()->Left(), 7);
  EXPECT_EQ(RealEdit()->Width(), 51);
  C->SetShowBrackets(false);
  EXPECT_EQ(RealEdit()->Left(), 0);
  EXPECT_EQ(RealEdit()->Width(), 58);
  EXPECT_EQ(C->Controls(2)->Left(), 58);
  EXPECT_FALSE(C->Controls(0)->Visible());
  C->SetShowBrackets(true);
  C->SetWidth(122);
  EXPECT_EQ(RealEdit()->Width(), 51);
  C->SetWidth(3);
  EXPECT_EQ(RealEdit()->Width(), 0);
  EXPECT_EQ(ImagEdit()->Width(), 0);
}

TEST_F(ComplexEditTest, TheValueFollowsTheRecordsItLoads) {
  Make();
  EXPECT_DOUBLE_EQ(static_cast<double>(C->RealPortion()), 3);
  EXPECT_DOUBLE_EQ(static_cast<double>(C->ImaginaryPortion()), 4);
  DS->Next();
  EXPECT_DOUBLE_EQ(static_cast<double>(C->RealPortion()), 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(C->ImaginaryPortion()), 2);
}

TEST_F(ComplexEditTest, MultiplyingByIRotatesAndWritesBothFields) {
  Make();
  C->Multiply({0, 1});
  Commit();
  EXPECT_DOUBLE_EQ(Re(), -4);
  EXPECT_DOUBLE_EQ(Im(), 3);
}

TEST_F(ComplexEditTest, DividingByZeroRaisesAndChangesNothing) {
  Make();
  EXPECT_THROW(C->Divide({0, 0}), EMathError);
  EXPECT_DOUBLE_EQ(static_cast<double>(C->RealPortion()), 3);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_DOUBLE_EQ(Re(), 3);
}

TEST_F(ComplexEditTest, SettingTheHeldValueTouchesNothing) {
  Make();
  C->SetComplex({3, 4});
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(ComplexEditTest, TypingIntoTheRealEditAndTabbingOnTakesThePart) {
  Make();
  F.Focus("C");
  F.Press(VK_HOME);
  F.Press(VK_END, TShiftState{ssShift});
  F.Type("7");
  F.Tab();
  EXPECT_DOUBLE_EQ(static_cast<double>(C->RealPortion()), 7);
  EXPECT_EQ(F.Form()->ActiveControl(), ImagEdit());
  F.Tab();
  Commit();
  EXPECT_DOUBLE_EQ(Re(), 7);
}

TEST_F(ComplexEditTest, OnChangeTellsWhichElementChanged) {
  Make();
  std::vector<bool> flags;
  C->SetOnChange([&](TObject* Sender, bool Imaginary) {
    EXPECT_EQ(Sender, C);
    flags.push_back(Imaginary);
  });
  C->SetImaginaryPortion(9);
  ASSERT_FALSE(flags.empty());
  EXPECT_TRUE(flags.back());
}

TEST_F(ComplexEditTest, BoundEditsShowRectangularPartsEvenInPolarDisplay) {
  Make();
  C->SetComplexDisplay(ctPolar);
  C->SetAbsValue(10);
  Commit();
  EXPECT_NEAR(Re(), 6, 1e-9);
  EXPECT_NEAR(Im(), 8, 1e-9);
}

TEST_F(ComplexEditTest, UnboundPolarDisplayHoldsModulusAndArgumentInTheEdits) {
  Make(false);
  C->SetComplex({3, 4});
  auto* re = dynamic_cast<TQORDbFloatEdit*>(RealEdit());
  auto* im = dynamic_cast<TQORDbFloatEdit*>(ImagEdit());
  C->SetComplexDisplay(ctPolar);
  EXPECT_NEAR(static_cast<double>(re->AsFloat()), 5, 1e-9);
  EXPECT_NEAR(static_cast<double>(im->AsFloat()), static_cast<double>(ComplexAmp({3, 4})), 1e-9);
  C->SetComplexDisplay(ctRectangular);
  EXPECT_NEAR(static_cast<double>(re->AsFloat()), 3, 1e-9);
  EXPECT_NEAR(static_cast<double>(im->AsFloat()), 4, 1e-9);
}

TEST_F(ComplexEditTest, ClickingABracketFiresTheControlsOnClick) {
  Make();
  int clicks = 0;
  C->SetElementOnClick([&](TObject*) { ++clicks; });
  F.Click("C");
  MouseDown(F.Form(), CenterInForm(C->Controls(0)));
  MouseUp(F.Form(), CenterInForm(C->Controls(0)));
  EXPECT_GE(clicks, 1);
}

TEST_F(ComplexEditTest, FormFileComesBackByteForByte) {
  Make();
  C->SetShowBrackets(false);
  C->SetDecimalPlaces(2);
  const std::string saved = WriteComponentText(F.Form());
  EXPECT_NE(saved.find("ShowBrackets = False"), std::string::npos) << saved;
  TComponent* root = ReadComponentText(saved, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), saved);
  root->Free();
}

} // namespace
