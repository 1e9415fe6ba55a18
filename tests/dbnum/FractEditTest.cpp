// The fraction edit through the keyboard: typed fractions and decimals written to a float field
// or, as the expression, to a string field; the two display forms; refused text never written;
// tabbing through never rewrites a value; arithmetic; stored values it cannot show.
#include "base/QORFractions.h"
#include "base/QORResStrings.h"
#include "dbnum/DbFractionEdit.h"
#include "platform/classes/Streaming.h"
#include "tests/dbnum/NumFixture.h"

#include <cmath>
#include <limits>

namespace numtest {
namespace {

using FractEditTest = NumEditTest;

struct TypedCase {
  const char* Name;
  TQORFractionDisplay Display;
  const char* Typed;
  double Written;
  const char* Shown;  // after the control is left
};

class TypedFraction : public NumEditTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedFraction, IsWrittenToTheFloatFieldAndShownInItsForm) {
  const TypedCase& c = GetParam();
  Record("f", "0.5");
  auto* e = Make<TQORDbFractEdit>("f", [&](TQORDbFractEdit* x) { x->SetFractionDisplay(c.Display); });
  F.Focus("E");
  F.Press('A', {ssCtrl});
  F.Type(c.Typed);
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(e->Text(), c.Shown);
  DS->Post();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), c.Written);
}

const TypedCase kTyped[] = {
    {"MixedShownAsDecimal", fdDecimal, "1 3/4", 1.75, "1.7500"},
    {"MixedShownAsFraction", fdFraction, "1 3/4", 1.75, "1 3/4"},
    {"NegativeImproper", fdFraction, "-7/4", -1.75, "-7/4"},
    {"DecimalBecomesTheSimplestFraction", fdFraction, "0.1", 0.1, "1/10"},
    {"AThirdToNineDecimals", fdFraction, "0.333333333", 0.333333333, "1/3"},
    {"WholeNumber", fdDecimal, "3", 3, "3.0000"},
};
INSTANTIATE_TEST_SUITE_P(Table, TypedFraction, ::testing::ValuesIn(kTyped),
                         [](const auto& I) { return std::string(I.param.Name); });

struct RefusedCase {
  const char* Name;
  std::string Typed;
};

class RefusedFraction : public NumEditTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFraction, KeepsTheFocusAndIsNeverWritten) {
  Record("f", "0.5");
  auto* e = Make<TQORDbFractEdit>("f");
  F.Focus("E");
  F.Press('A', {ssCtrl});
  F.SetClipboardText(GetParam().Typed);
  F.Press('V', {ssCtrl});
  ASSERT_EQ(e->Text(), GetParam().Typed);
  Leave();
  EXPECT_NE(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "E");
  EXPECT_THROW(DS->Post(), Exception);
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 0.5);
}

const RefusedCase kRefused[] = {
    {"ZeroDenominator", "1/0"},
    {"MixedWithZeroDenominator", "1 2/0"},
    {"TwoSigns", "--3/4"},
    {"TwentyDigitNumerator", "99999999999999999999/3"},
    {"TenKilobytesOfDigits", std::string(10240, '7')},
    {"TwoSlashes", "1/2/3"},
};
INSTANTIATE_TEST_SUITE_P(Table, RefusedFraction, ::testing::ValuesIn(kRefused),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(FractEditTest, TabbingThroughNeverRewritesAStoredFloat) {
  Record("f", "0.1234567891234");
  auto* e = Make<TQORDbFractEdit>("f", [](TQORDbFractEdit* x) { x->SetFractionDisplay(fdDecimal); });
  EXPECT_EQ(e->Text(), "0.1235");
  F.Focus("E");
  Leave();
  EXPECT_EQ(DS->State(), dsBrowse);
  DS->Edit();
  DS->Post();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 0.1234567891234);
  e->SetFractionDisplay(fdFraction);
  EXPECT_EQ(DS->State(), dsBrowse) << "the display form marks nothing";
}

TEST_F(FractEditTest, WithDataFieldExprTheStringFieldGetsTheExpression) {
  Record("s", "1 1/2");
  auto* e = Make<TQORDbFractEdit>("s", [](TQORDbFractEdit* x) { x->SetDataFieldExpr(true); });
  EXPECT_DOUBLE_EQ(static_cast<double>(e->GetFloatValue()), 1.5);
  F.Focus("E");
  F.Press('A', {ssCtrl});
  F.Type("2 5/8");
  Leave();
  DS->Post();
  EXPECT_EQ(Fld("s")->AsString(), "2 5/8");
}

TEST_F(FractEditTest, ABoundFieldOfTheWrongKindIsRefused) {
  Record("f", "1");
  auto* e = F.Add<TQORDbFractEdit>("E");
  e->SetDataSource(Src);
  e->SetDataField("f");
  try {
    e->SetDataField("i");
    FAIL();
  } catch (const EInvalidFieldType& x) {
    EXPECT_EQ(x.Message(), rsFloatOnly() + ": E is bound to 'i', an Integer field");
  }
  e->SetDataField("");
  e->SetDataFieldExpr(true);
  try {
    e->SetDataField("f");
    FAIL();
  } catch (const EInvalidFieldType& x) {
    EXPECT_EQ(x.Message(), rsStringOnly() + ": E is bound to 'f', a Float field");
  }
}

TEST_F(FractEditTest, SwitchingDataFieldExprReloadsTheValue) {
  Record("s", "3/8");
  auto* e = F.Add<TQORDbFractEdit>("E");
  e->SetDataFieldExpr(true);
  e->SetDataSource(Src);
  e->SetDataField("s");
  EXPECT_EQ(e->Text(), "3/8");
  DS->Edit();
  Fld("s")->SetAsString("5/8");
  DS->Post();
  e->SetDataFieldExpr(false);
  e->SetDataFieldExpr(true);
  EXPECT_EQ(e->Text(), "5/8");
}

TEST_F(FractEditTest, ArithmeticMarksTheLinkAndIsWritten) {
  Record("f", "0.25");
  auto* e = Make<TQORDbFractEdit>("f");
  e->Add(MakeMixedFraction(1, 2));
  EXPECT_EQ(e->Text(), "3/4");
  EXPECT_TRUE(e->DataLink()->IsModified());
  e->Multiply(MakeMixedFraction(2, 1));
  EXPECT_EQ(e->Text(), "1 1/2");
  EXPECT_THROW(e->Divide(MakeMixedFraction(0, 1)), Exception);
  EXPECT_EQ(e->Text(), "1 1/2");
  DS->Post();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 1.5);
}

TEST_F(FractEditTest, ChangingDecimalsFractRecomputesTheFractionFromTheFloat) {
  Record("f", "0.3333");
  auto* e = Make<TQORDbFractEdit>("f");
  EXPECT_EQ(e->Text(), "3333/10000");
  e->SetDecimalsFract(3);
  EXPECT_EQ(e->Text(), "1/3");
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(FractEditTest, AZeroWithBlankWhenZeroIsEmptyInBothForms) {
  Record("f", "0");
  auto* e = Make<TQORDbFractEdit>("f", [](TQORDbFractEdit* x) { x->SetBlankWhenZero(true); });
  EXPECT_EQ(e->Text(), "");
  e->SetFractionDisplay(fdDecimal);
  EXPECT_EQ(e->Text(), "");
}

TEST_F(FractEditTest, NegativeValuesTakeTheNegativeColour) {
  Record("f", "-0.5");
  auto* e = Make<TQORDbFractEdit>("f", [](TQORDbFractEdit* x) { x->SetColorFontNeg(clRed); });
  EXPECT_EQ(e->Font()->Color(), clRed);
}

TEST_F(FractEditTest, BoundsNameTheBoundWithTheDecimals) {
  Record("f", "0.5");
  Make<TQORDbFractEdit>("f", [](TQORDbFractEdit* x) {
    x->SetBoundLower(0);
    x->SetBoundUpper(1);
    x->SetDecimalPlaces(2);
    x->SetBoundsEnabledProp(true);
  });
  F.Focus("E");
  F.Press('A', {ssCtrl});
  F.Type("5/4");
  Leave();
  EXPECT_EQ(F.MessagesShown(), rsUpperBound() + "1.00");
}

struct StoredCase {
  const char* Name;
  const char* Field;
  bool Expr;
  std::function<void(TField*)> Store;
  const char* Shown;
};

class StoredFraction : public NumEditTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredFraction, ThatTheControlCannotShowLoadsAndIsLeftAlone) {
  const StoredCase& c = GetParam();
  Record(c.Field, "");
  DS->Edit();
  c.Store(Fld(c.Field));
  DS->Post();
  const String before = Fld(c.Field)->Value().AsString();
  auto* e = Make<TQORDbFractEdit>(c.Field, [&](TQORDbFractEdit* x) { x->SetDataFieldExpr(c.Expr); });
  EXPECT_EQ(e->Text(), c.Shown);
  F.Focus("E");
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  DS->Edit();
  DS->Post();
  EXPECT_EQ(Fld(c.Field)->Value().AsString(), before);
}

const StoredCase kStored[] = {
    {"TextThatIsNoFraction", "s", true, [](TField* F) { F->SetAsString("three"); }, "three"},
    {"HugeFloat", "f", false, [](TField* F) { F->SetAsFloat(1e300); }, "1E300"},
};
INSTANTIATE_TEST_SUITE_P(Table, StoredFraction, ::testing::ValuesIn(kStored),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(FractEditTest, AFreshControlWritesNoDefaultAndAChangedOneComesBack) {
  auto* e = F.Add<TQORDbFractEdit>("E");
  String text = WriteComponentText(F.Form());
  for (const char* p : {"FractionDisplay", "DecimalPlaces", "DecimalsFract", "FullAccuracy", "DataFieldExpr",
                        "Version", "BlankWhenZero"})
    EXPECT_EQ(text.find(p), String::npos) << p << " in\n" << text;
  e->SetFractionDisplay(fdDecimal);
  e->SetDecimalsFract(6);
  e->SetFullAccuracy(false);
  e->SetDataFieldExpr(true);
  text = WriteComponentText(F.Form());
  EXPECT_NE(text.find("FractionDisplay = fdDecimal"), String::npos) << text;
  TComponent* root = ReadComponentText(text, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), std::string(text));
  root->Free();
}

} // namespace
} // namespace numtest
