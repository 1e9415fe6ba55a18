// The float, percent and scientific edits through the keyboard: the decimal separator and the
// numeric-pad key, forced decimals, scale, full accuracy, trimming, custom separators, percent
// scaling, the scientific window and typing an exponent key by key.
#include "tests/dbnum/NumFixture.h"

namespace numtest {
namespace {

using FloatEditTest = NumEditTest;

TEST_F(FloatEditTest, ASecondDecimalSeparatorIsRefusedWithABeep) {
  Record("f", "");
  auto* e = Make<TQORDbFloatEdit>("f");
  Enter();
  F.Type("1.5.2");
  EXPECT_EQ(e->Text(), "1.52");
  EXPECT_EQ(F.Beeps(), 1);
  Leave();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 1.52);
  EXPECT_EQ(e->Text(), "1.5200");
}

TEST_F(FloatEditTest, TheNumericPadDecimalTypesTheControlsOwnSeparator) {
  Record("f", "");
  auto* e = Make<TQORDbFloatEdit>("f", [](TQORDbFloatEdit* x) {
    x->SetNumPadDecimal(true);
    x->SetCustomSeparators(true);
    x->SetCustomThousands(U'.');
    x->SetCustomDecimal(U',');
  });
  Enter();
  F.Type("3");
  F.Press(VK_DECIMAL);
  F.Type("25");
  EXPECT_EQ(e->Text(), "3,25");
  Leave();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 3.25);
  EXPECT_EQ(e->Text(), "3,2500");
  EXPECT_EQ(DecimalSeparator, U'.');
}

struct ForceCase {
  const char* Name;
  int Right;          // caret moves from Home
  const char* Key;
  const char* Shown;
};

class ForcedDecimals : public NumEditTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForcedDecimals, RefuseADigitBeyondTheDecimalsWhereverTheCaretIsBehindTheSeparator) {
  Record("f", "1.23");
  auto* e = Make<TQORDbFloatEdit>("f", [](TQORDbFloatEdit* x) {
    x->SetDecimalPlaces(2);
    x->SetForceDecimals(true);
  });
  F.Focus("E");
  F.Press(VK_HOME);
  for (int i = 0; i < GetParam().Right; ++i) F.Press(VK_RIGHT);
  F.Type(GetParam().Key);
  EXPECT_EQ(e->Text(), GetParam().Shown);
  EXPECT_EQ(F.Beeps(), 0);
}

const ForceCase kForceCases[] = {
    {"RightAfterTheSeparator", 2, "4", "1.23"},
    {"AtTheEnd", 4, "4", "1.23"},
    {"BeforeTheSeparator", 1, "4", "14.23"},
    {"AtTheStart", 0, "9", "91.23"},
};
INSTANTIATE_TEST_SUITE_P(Table, ForcedDecimals, ::testing::ValuesIn(kForceCases),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(FloatEditTest, ScaleShowsTheStoredValueDividedAndWritesTypedValuesMultiplied) {
  Record("f", "2500");
  auto* e = Make<TQORDbFloatEdit>("f", [](TQORDbFloatEdit* x) { x->SetScale(1000); });
  EXPECT_EQ(e->Text(), "2.5000");
  F.Focus("E");
  F.Type("3");
  Leave();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 3000);
}

TEST_F(FloatEditTest, ScaleIsPositiveAndNeverZero) {
  auto* e = F.Add<TQORDbFloatEdit>("E");
  e->SetScale(0);
  EXPECT_EQ(e->Scale(), 1);
  e->SetScale(-1000);
  EXPECT_EQ(e->Scale(), 1000);
}

struct AccuracyCase {
  const char* Name;
  bool Full;
  double Written;
};

class FullAccuracy : public NumEditTest, public ::testing::WithParamInterface<AccuracyCase> {};

TEST_P(FullAccuracy, DecidesWhetherAnUntouchedValueKeepsItsDigits) {
  Record("f", "1.234567");
  auto* e = Make<TQORDbFloatEdit>("f", [](TQORDbFloatEdit* x) { x->SetFullAccuracy(GetParam().Full); });
  EXPECT_EQ(e->Text(), "1.2346");
  // The sign keys mark the record without changing the shown digits: it is written on leaving.
  Enter();
  F.Type("--");
  EXPECT_EQ(e->Text(), "1.2346");
  Leave();
  DS->Post();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), GetParam().Written);
}

const AccuracyCase kAccuracy[] = {
    {"KeepsEveryDigit", true, 1.234567},
    {"TakesTheShownRounding", false, 1.2346},
};
INSTANTIATE_TEST_SUITE_P(Table, FullAccuracy, ::testing::ValuesIn(kAccuracy),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(FloatEditTest, TurningFullAccuracyOffRoundsTheValueAtOnce) {
  Record("f", "1.234567");
  auto* e = Make<TQORDbFloatEdit>("f", [](TQORDbFloatEdit* x) { x->SetFullAccuracy(true); });
  EXPECT_DOUBLE_EQ(static_cast<double>(e->AsFloat()), 1.234567);
  e->SetFullAccuracy(false);
  EXPECT_DOUBLE_EQ(static_cast<double>(e->AsFloat()), 1.2346);
}

struct ShowCase {
  const char* Name;
  const char* Value;
  std::function<void(TQORDbFloatEdit*)> Setup;
  const char* Shown;
};

class FloatDisplay : public NumEditTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FloatDisplay, FollowsTheControlsOptions) {
  Record("f", GetParam().Value);
  auto* e = Make<TQORDbFloatEdit>("f", GetParam().Setup);
  EXPECT_EQ(e->Text(), GetParam().Shown);
}

const ShowCase kShowCases[] = {
    {"FourDecimalsByDefault", "2.5", {}, "2.5000"},
    {"TrimmedTrailingZeroes", "2.5", [](TQORDbFloatEdit* x) { x->SetTrimTrailingZeroes(true); }, "2.5"},
    {"Thousands", "1234567.5", [](TQORDbFloatEdit* x) { x->SetThousandSeparators(ssShown); }, "1,234,567.5000"},
    {"CustomSeparators", "1234567.5",
     [](TQORDbFloatEdit* x) {
       x->SetThousandSeparators(ssShown);
       x->SetCustomSeparators(true);
       x->SetCustomThousands(U'.');
       x->SetCustomDecimal(U',');
     },
     "1.234.567,5000"},
    {"BlankZero", "0", [](TQORDbFloatEdit* x) { x->SetBlankWhenZero(true); }, ""},
    {"PositiveSign", "2", [](TQORDbFloatEdit* x) { x->SetShowPosSign(true); }, "+2.0000"},
    {"ZeroPadded", "-2.5",
     [](TQORDbFloatEdit* x) {
       x->SetDecimalPlaces(1);
       x->SetMaxLength(6);
       x->SetZeroPad(true);
     },
     "-002.5"},
};
INSTANTIATE_TEST_SUITE_P(Table, FloatDisplay, ::testing::ValuesIn(kShowCases),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(FloatEditTest, NegativeValuesTakeTheNegativeFontColour) {
  Record("f", "-1");
  auto* e = Make<TQORDbFloatEdit>("f", [](TQORDbFloatEdit* x) {
    x->SetColorFontNeg(clRed);
    x->SetColorFontPos(clBlue);
  });
  EXPECT_EQ(e->Font()->Color(), clRed);
  Enter();
  F.Type("-");
  EXPECT_EQ(e->Font()->Color(), clBlue);
}

TEST_F(FloatEditTest, TypingWithThousandsAndCustomSeparatorsIsReadBack) {
  Record("f", "");
  auto* e = Make<TQORDbFloatEdit>("f", [](TQORDbFloatEdit* x) {
    x->SetThousandSeparators(ssShownTyping);
    x->SetCustomSeparators(true);
    x->SetCustomThousands(U' ');
    x->SetCustomDecimal(U',');
  });
  Enter();
  F.Type("1234567,25");
  EXPECT_EQ(e->Text(), "1 234 567,25");
  EXPECT_EQ(e->SelStart(), 12);
  Leave();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 1234567.25);
  EXPECT_EQ(ThousandSeparator, U',');
}

TEST_F(FloatEditTest, TheDecimalSeparatorOnAReadOnlyDatasetOnlyBeeps) {
  Record("f", "2");
  auto* e = Make<TQORDbFloatEdit>("f");
  DS->SetReadOnly(true);
  F.Press('A', {ssCtrl});
  F.Type(".");
  EXPECT_EQ(e->Text(), "2.0000");
  EXPECT_EQ(F.Beeps(), 1);
}

TEST_F(FloatEditTest, AHandlerSwitchingTheSeparatorsWhileTypingLeavesTheGlobalsIntact) {
  Record("f", "");
  auto* e = Make<TQORDbFloatEdit>("f", [](TQORDbFloatEdit* x) {
    x->SetCustomSeparators(true);
    x->SetCustomThousands(U'.');
    x->SetCustomDecimal(U',');
  });
  bool switched = false;
  e->SetOnChange([e, &switched](TObject*) {
    if (switched) return;
    switched = true;
    e->SetCustomSeparators(false);
  });
  Enter();
  F.Type("1,5");
  EXPECT_TRUE(switched);
  EXPECT_EQ(DecimalSeparator, U'.');
  EXPECT_EQ(ThousandSeparator, U',');
}

TEST_F(FloatEditTest, PosFloatEditRefusesMinusAndPlusMakesPositive) {
  Record("f", "-2.5");
  auto* e = Make<TQORDbPosFloatEdit>("f");
  Enter();
  F.Type("-");
  EXPECT_EQ(F.Beeps(), 1);
  EXPECT_EQ(e->Text(), "-2.5000");
  F.Type("+");
  EXPECT_EQ(e->Text(), "+2.5000");
  Leave();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 2.5);
}

struct FloatBoundCase {
  const char* Name;
  const char* Typed;
  const char* Message;
};

class FloatBounds : public NumEditTest, public ::testing::WithParamInterface<FloatBoundCase> {};

TEST_P(FloatBounds, NameTheBoundWithTheControlsDecimalsAndSeparator) {
  Record("f", "");
  Make<TQORDbFloatEdit>("f", [](TQORDbFloatEdit* x) {
    x->SetDecimalPlaces(2);
    x->SetCustomSeparators(true);
    x->SetCustomThousands(U'.');
    x->SetCustomDecimal(U',');
    x->SetBoundLower(-1.5);
    x->SetBoundUpper(2.25);
    x->SetBoundsEnabledProp(true);
  });
  Enter();
  F.Type(GetParam().Typed);
  Leave();
  EXPECT_EQ(F.MessagesShown(), GetParam().Message);
  EXPECT_EQ(F.FocusedName(), GetParam().Message[0] ? "E" : "Other");
}

const FloatBoundCase kFloatBounds[] = {
    {"Below", "-1,6", "The value must not be less than -1,50"},
    {"Above", "2,26", "The value must not be greater than 2,25"},
    {"OnTheUpperBound", "2,25", ""},
};
INSTANTIATE_TEST_SUITE_P(Table, FloatBounds, ::testing::ValuesIn(kFloatBounds),
                         [](const auto& I) { return std::string(I.param.Name); });

// ---- percent ---------------------------------------------------------------------------------------

using PercentEditTest = NumEditTest;

TEST_F(PercentEditTest, ShowsTheFractionAsAPercentageAndWritesTheFractionBack) {
  Record("f", "0.125");
  auto* e = Make<TQORDbPercentEdit>("f");
  EXPECT_EQ(e->Text(), "12.50");
  e->SetShowPercent(true);
  EXPECT_EQ(e->Text(), "12.50%");
  F.Press('A', {ssCtrl});
  F.Type("20");
  EXPECT_DOUBLE_EQ(static_cast<double>(e->AsFloat()), 0.2);
  EXPECT_DOUBLE_EQ(static_cast<double>(e->AsPercent()), 20);
  Leave();
  EXPECT_EQ(e->Text(), "20.00%");
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 0.2);
}

TEST_F(PercentEditTest, LeavingWithThePercentSignShownReadsTheOwnTextBack) {
  Record("f", "0.5");
  auto* e = Make<TQORDbPercentEdit>("f", [](TQORDbPercentEdit* x) { x->SetShowPercent(true); });
  Enter();
  F.Press(VK_BACK);
  F.Type("%");
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(e->Text(), "50.00%");
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 0.5);
}

TEST_F(PercentEditTest, SwitchingScaledOffDividesTheShownPercentage) {
  Record("f", "0.1275");
  auto* e = Make<TQORDbPercentEdit>("f");
  EXPECT_EQ(e->Text(), "12.75");
  e->SetScaled(false);
  EXPECT_EQ(e->Text(), "0.13");
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 0.1275);
}

TEST_F(PercentEditTest, AnExactTieShownUnscaledRoundsAwayFromZero) {
  Record("f", "0.125");
  auto* e = Make<TQORDbPercentEdit>("f");
  EXPECT_EQ(e->Text(), "12.50");
  e->SetScaled(false);
  EXPECT_EQ(e->Text(), "0.13");
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 0.125);
}

// ---- scientific ------------------------------------------------------------------------------------

struct SciCase {
  const char* Name;
  const char* Value;
  const char* Shown;
  long double SciMin = 0.0001L;
  long double SciMax = 1000000.0L;
};

class SciRange : public NumEditTest, public ::testing::WithParamInterface<SciCase> {};

TEST_P(SciRange, ShowsFixedInsideTheWindowAndScientificOutside) {
  Record("f", GetParam().Value);
  auto* e = Make<TQORDbSciFloatEdit>("f", [](TQORDbSciFloatEdit* x) {
    x->SetSciRange(true);
    x->SetSciMin(GetParam().SciMin);
    x->SetSciMax(GetParam().SciMax);
  });
  EXPECT_EQ(e->Text(), GetParam().Shown);
}

const SciCase kSciCases[] = {
    {"Inside", "12.5", "12.5000"},
    {"SmallInside", "0.001", "0.0010"},
    // The limits are compared in Extended: the float field's 0.0001 lies just above the default
    // limit; a limit of the field's own double value is met exactly.
    {"TheFieldsNearestToTheLowerLimit", "0.0001", "0.0001"},
    {"OnTheLowerLimit", "0.1", "1.0000E-01", static_cast<long double>(0.1)},
    {"BelowTheLowerLimit", "0.00009", "9.0000E-05"},
    {"JustBelowAnUpperLimitFinerThanADouble", "2", "2.0000", 0.0001L, 2.0000000000000000005L},
    {"OnTheUpperLimit", "1000000", "1.0000E+06"},
    {"Zero", "0", "0.0000"},
    {"NegativeOutside", "-25000000", "-2.5000E+07"},
};
INSTANTIATE_TEST_SUITE_P(Table, SciRange, ::testing::ValuesIn(kSciCases),
                         [](const auto& I) { return std::string(I.param.Name); });

using SciEditTest = NumEditTest;

TEST_F(SciEditTest, TypingAnExponentKeyByKeyStoresTheValue) {
  Record("f", "");
  auto* e = Make<TQORDbSciFloatEdit>("f");
  Enter();
  const char* steps[] = {"1", ".", "5", "E", "3"};
  const long double values[] = {1, 1, 1.5L, 1.5L, 1500};
  for (int i = 0; i < 5; ++i) {
    F.Type(steps[i]);
    EXPECT_EQ(e->AsFloat(), values[i]) << "after " << steps[i];
  }
  EXPECT_EQ(F.MessagesShown(), "");
  Leave();
  EXPECT_DOUBLE_EQ(Fld("f")->AsFloat(), 1500);
  EXPECT_EQ(e->Text(), "1.5000E+03");
}

TEST_F(SciEditTest, FullAccuracyComparesWithTheScientificTextEvenInFixedForm) {
  Record("f", "12.345678");
  auto* e = Make<TQORDbSciFloatEdit>("f", [](TQORDbSciFloatEdit* x) {
    x->SetSciRange(true);
    x->SetFullAccuracy(true);
  });
  EXPECT_EQ(e->Text(), "12.3457");
  F.Focus("E");
  Leave();
  EXPECT_EQ(e->AsFloat(), 12.3457L);
}

TEST_F(SciEditTest, UnconvertibleTextIsReportedAtExitWithTheFocusKept) {
  Record("f", "");
  Make<TQORDbSciFloatEdit>("f");
  Enter();
  F.Type("1E+E");
  Leave();
  EXPECT_NE(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "E");
}

TEST_F(SciEditTest, APostAfterARefusedExitRaisesInsteadOfWritingTheLastGoodValue) {
  Record("f", "");
  auto* e = Make<TQORDbSciFloatEdit>("f");
  Enter();
  F.Type("2E+");  // 2 converted while typing; the text as shown does not convert
  Leave();
  EXPECT_EQ(F.FocusedName(), "E");
  EXPECT_THROW(DS->Post(), Exception);
  EXPECT_TRUE(Fld("f")->IsNull()) << Fld("f")->AsFloat();
  EXPECT_EQ(e->Text(), "2E+");
}

} // namespace
} // namespace numtest
