// The integer edits through the keyboard: signs, thousands while typing, leading zeroes, bounds
// messages, field ranges and the field-type checks.
#include "tests/dbnum/NumFixture.h"

namespace numtest {
namespace {

struct SignCase {
  const char* Name;
  bool Positive;         // TQORDbPosEdit instead of TQORDbIntEdit
  bool Toggling;         // UseSignToggling
  const char* Start;     // the field value
  const char* Keys;      // typed at the end of the text
  const char* Shown;     // the text afterwards
  int64_t Stored;        // the field after leaving
  int Beeps;
};

class IntSignKeys : public NumEditTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(IntSignKeys, WorkOnTheValueNotTheText) {
  const SignCase& c = GetParam();
  Record("i", c.Start);
  TQORDbPosEdit* e = c.Positive ? Make<TQORDbPosEdit>("i") : Make<TQORDbIntEdit>("i");
  e->SetUseSignToggling(c.Toggling);
  Enter();
  F.Type(c.Keys);
  EXPECT_EQ(e->Text(), c.Shown);
  EXPECT_EQ(F.Beeps(), c.Beeps);
  Leave();
  EXPECT_EQ(Fld("i")->AsLargeInt(), c.Stored);
}

const SignCase kSignCases[] = {
    {"MinusNegates", false, true, "5", "-", "-5", -5, 0},
    {"MinusTwiceRestoresTheSign", false, true, "5", "--", "5", 5, 0},
    {"MinusWithoutTogglingOnlyMakesNegative", false, false, "5", "--", "-5", -5, 0},
    {"MinusOnZeroLeavesZero", false, true, "0", "-", "0", 0, 0},
    {"PlusMakesANegativeValuePositive", false, true, "-12", "+", "+12", 12, 0},
    {"PlusTwiceHidesThePlusAgain", false, true, "12", "++", "12", 12, 0},
    {"PlusWithoutTogglingKeepsThePlusHidden", false, false, "-12", "+", "12", 12, 0},
    {"DigitsAfterTheSignGoWhereTheCaretWas", false, true, "5", "-3", "-53", -53, 0},
    {"PosEditRefusesMinusWithABeep", true, true, "5", "-", "5", 5, 1},
    {"PosEditPlusOnANegativeFieldValue", true, true, "-7", "+", "+7", 7, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, IntSignKeys, ::testing::ValuesIn(kSignCases),
                         [](const auto& I) { return std::string(I.param.Name); });

using IntEditTest = NumEditTest;

TEST_F(IntEditTest, TypingInsertsThousandsWithTheCaretKeptAtTheEnd) {
  Record("i", "");
  auto* e = Make<TQORDbIntEdit>("i", [](TQORDbIntEdit* x) { x->SetThousandSeparators(ssShownTyping); });
  Enter();
  F.Type("1234567");
  EXPECT_EQ(e->Text(), "1,234,567");
  EXPECT_EQ(e->SelStart(), 9);
  F.Type("8");
  EXPECT_EQ(e->Text(), "12,345,678");
  Leave();
  EXPECT_EQ(Fld("i")->AsInteger(), 12345678);
}

struct StyleCase {
  const char* Name;
  bool Float;                    // a float edit with two decimals instead of an integer edit
  TQORSeparatorStyle Style;
  const char* WhileTyping;       // the text after typing 1500
  const char* AfterExit;
};

class ThousandsStyle : public NumEditTest, public ::testing::WithParamInterface<StyleCase> {};

// Only the typing style inserts separators at the keystroke; the shown style groups the value
// when it is rendered (at exit or when a record loads).
TEST_P(ThousandsStyle, DecidesWhetherSeparatorsAppearWhileTypingOrOnlyOnceShown) {
  const StyleCase& c = GetParam();
  TQORDbBaseNumericEdit* e;
  if (c.Float) {
    Record("f", "");
    e = Make<TQORDbFloatEdit>("f", [&](TQORDbFloatEdit* x) {
      x->SetThousandSeparators(c.Style);
      x->SetDecimalPlaces(2);
    });
  } else {
    Record("i", "");
    e = Make<TQORDbIntEdit>("i", [&](TQORDbIntEdit* x) { x->SetThousandSeparators(c.Style); });
  }
  Enter();
  F.Type("1500");
  EXPECT_EQ(e->Text(), c.WhileTyping);
  EXPECT_EQ(e->SelStart(), static_cast<int>(std::string(c.WhileTyping).size()));
  Leave();
  EXPECT_EQ(e->Text(), c.AfterExit);
  EXPECT_EQ(Fld(c.Float ? "f" : "i")->AsFloat(), 1500);
}

const StyleCase kStyleCases[] = {
    {"IntegerNone", false, ssNone, "1500", "1500"},
    {"IntegerShownGroupsOnlyAtExit", false, ssShown, "1500", "1,500"},
    {"IntegerShownTypingGroupsAtTheKeystroke", false, ssShownTyping, "1,500", "1,500"},
    {"FloatNone", true, ssNone, "1500", "1500.00"},
    {"FloatShownGroupsOnlyAtExit", true, ssShown, "1500", "1,500.00"},
    {"FloatShownTypingGroupsAtTheKeystroke", true, ssShownTyping, "1,500", "1,500.00"},
};
INSTANTIATE_TEST_SUITE_P(Table, ThousandsStyle, ::testing::ValuesIn(kStyleCases),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(IntEditTest, ADigitTypedInsideAGroupRegroupsAndKeepsTheCaretBehindIt) {
  Record("i", "1234");
  auto* e = Make<TQORDbIntEdit>("i", [](TQORDbIntEdit* x) { x->SetThousandSeparators(ssShownTyping); });
  Enter();
  ASSERT_EQ(e->Text(), "1,234");
  F.Press(VK_HOME);
  F.Press(VK_RIGHT, {});
  F.Press(VK_RIGHT);
  F.Press(VK_RIGHT);  // behind "1,2"
  F.Type("9");
  EXPECT_EQ(e->Text(), "12,934");
  EXPECT_EQ(e->SelStart(), 4);  // behind "12,9"
  F.Press(VK_BACK);
  EXPECT_EQ(e->Text(), "1,234");
}

TEST_F(IntEditTest, ThousandsUseTheControlsOwnSeparatorAndLeaveTheGlobalsAlone) {
  Record("i", "");
  auto* e = Make<TQORDbIntEdit>("i", [](TQORDbIntEdit* x) {
    x->SetCustomSeparators(true);
    x->SetCustomThousands(U'.');
    x->SetCustomDecimal(U',');
    x->SetThousandSeparators(ssShownTyping);
  });
  Enter();
  F.Type("1234567");
  EXPECT_EQ(e->Text(), "1.234.567");
  EXPECT_EQ(ThousandSeparator, U',');
  EXPECT_EQ(DecimalSeparator, U'.');
  Leave();
  EXPECT_EQ(Fld("i")->AsInteger(), 1234567);
}

struct PadCase {
  const char* Name;
  const char* Value;
  bool PosSign;
  const char* Shown;
};

class IntZeroPad : public NumEditTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(IntZeroPad, PadsToMaxLengthWithTheSignInFront) {
  Record("i", GetParam().Value);
  auto* e = Make<TQORDbIntEdit>("i", [](TQORDbIntEdit* x) {
    x->SetMaxLength(3);
    x->SetZeroPad(true);
    x->SetShowPosSign(GetParam().PosSign);
  });
  EXPECT_EQ(e->Text(), GetParam().Shown);
}

const PadCase kPadCases[] = {
    {"Negative", "-7", false, "-07"},
    {"PositiveWithSign", "7", true, "+07"},
    {"PositiveWithoutSign", "7", false, "007"},
    {"WiderThanMaxLength", "12345", false, "12345"},
};
INSTANTIATE_TEST_SUITE_P(Table, IntZeroPad, ::testing::ValuesIn(kPadCases),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(IntEditTest, AnUnboundEditShowsNoTextWhateverItsValue) {
  auto* e = F.Add<TQORDbIntEdit>("E");
  e->SetAsInt64(42);
  EXPECT_EQ(e->AsInt64(), 42);
  EXPECT_EQ(e->Text(), "");
}

TEST_F(IntEditTest, InTheFormDesignerAnUnboundEditShowsItsValue) {
  auto* e = F.Add<TQORDbIntEdit>("E");
  e->SetDesigning(true);
  e->SetThousandSeparators(ssShown);
  e->SetAsInt64(-4200);
  EXPECT_EQ(e->Text(), "-4,200");
}

TEST_F(IntEditTest, OnKeyPressRunsTwicePerKey) {
  Record("i", "1");
  auto* e = Make<TQORDbIntEdit>("i");
  int calls = 0;
  e->SetOnKeyPress([&](TObject*, Char&) { ++calls; });
  Enter();
  F.Type("2");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(e->Text(), "12");
}

TEST_F(IntEditTest, ALoneMinusWhileTypingIsNoErrorAndConvertsToZero) {
  Record("i", "");
  auto* e = Make<TQORDbIntEdit>("i");
  Enter();
  F.Type("-");
  EXPECT_EQ(e->Text(), "-");
  EXPECT_EQ(F.MessagesShown(), "");
  F.Type("4");
  EXPECT_EQ(e->AsInt64(), -4);
}

TEST_F(IntEditTest, SignKeysOnAReadOnlyDatasetOnlyBeep) {
  Record("i", "5");
  auto* e = Make<TQORDbIntEdit>("i");
  DS->SetReadOnly(true);
  Enter();
  F.Type("-+");
  EXPECT_EQ(e->Text(), "5");
  EXPECT_EQ(F.Beeps(), 2);
  EXPECT_EQ(Fld("i")->AsInteger(), 5);
}

struct BoundCase {
  const char* Name;
  const char* Typed;
  const char* Message;
};

class IntBounds : public NumEditTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(IntBounds, NameTheBoundInTheControlsFormatAndKeepTheFocus) {
  Record("i", "");
  Make<TQORDbIntEdit>("i", [](TQORDbIntEdit* x) {
    x->SetCustomSeparators(true);
    x->SetCustomThousands(U'.');
    x->SetBoundLower(-1500);
    x->SetBoundUpper(1500);
    x->SetBoundsEnabledProp(true);
  });
  Enter();
  F.Type(GetParam().Typed);
  Leave();
  EXPECT_EQ(F.MessagesShown(), GetParam().Message);
  EXPECT_EQ(F.FocusedName(), GetParam().Message[0] ? "E" : "Other");
  // The value is reported, not refused: it is written all the same.
  EXPECT_EQ(Fld("i")->AsString(), GetParam().Typed);
}

const BoundCase kIntBounds[] = {
    {"Below", "-2000", "The value must not be less than -1500"},
    {"Above", "2000", "The value must not be greater than 1500"},
    {"Inside", "1500", ""},
};
INSTANTIATE_TEST_SUITE_P(Table, IntBounds, ::testing::ValuesIn(kIntBounds),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(IntEditTest, OnBoundsErrorReplacesTheMessage) {
  Record("i", "");
  auto* e = Make<TQORDbIntEdit>("i", [](TQORDbIntEdit* x) {
    x->SetBoundUpper(9);
    x->SetBoundsEnabledProp(true);
  });
  std::string seen;
  e->SetOnBoundsError([&](TObject*, const String& T, uint8_t S) { seen = T + "/" + std::to_string(S); });
  Enter();
  F.Type("12");
  Leave();
  EXPECT_EQ(seen, "12/2");
  EXPECT_EQ(F.MessagesShown(), "");
}

struct RangeCase {
  const char* Name;
  const char* Field;
  const char* Typed;
  bool Fits;
};

class IntFieldRange : public NumEditTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(IntFieldRange, AValueTheFieldCannotHoldIsAnErrorNotAWrap) {
  const RangeCase& c = GetParam();
  Record(c.Field, "");
  Make<TQORDbIntEdit>(c.Field);
  Enter();
  F.Type(c.Typed);
  Leave();
  if (c.Fits) {
    EXPECT_EQ(F.MessagesShown(), "");
    EXPECT_EQ(Fld(c.Field)->AsString(), c.Typed);
  } else {
    EXPECT_NE(F.MessagesShown().find(c.Typed), std::string::npos) << F.MessagesShown();
    EXPECT_EQ(F.FocusedName(), "E");
    EXPECT_TRUE(Fld(c.Field)->IsNull());
  }
}

const RangeCase kRanges[] = {
    {"SmallintHolds32767", "si", "32767", true},
    {"SmallintRefuses40000", "si", "40000", false},
    {"WordRefusesNegatives", "w", "-1", false},
    {"IntegerRefuses3000000000", "i", "3000000000", false},
    {"LargeintHoldsFiveBillion", "big", "5000000000", true},
};
INSTANTIATE_TEST_SUITE_P(Table, IntFieldRange, ::testing::ValuesIn(kRanges),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(IntEditTest, ALargeintValueBeyond32BitsIsShownAndKept) {
  Record("big", "-6000000000");
  auto* e = Make<TQORDbIntEdit>("big", [](TQORDbIntEdit* x) { x->SetThousandSeparators(ssShown); });
  EXPECT_EQ(e->Text(), "-6,000,000,000");
  Enter();
  F.Type("-");
  Leave();
  EXPECT_EQ(Fld("big")->AsLargeInt(), 6000000000LL);
}

TEST_F(IntEditTest, NullFieldShowsTheNullTextAndTheFirstDigitReplacesIt) {
  Record("i", "");
  auto* e = Make<TQORDbIntEdit>("i");
  EXPECT_EQ(e->Text(), "(null)");
  F.Focus("E");
  F.Type("7");
  EXPECT_EQ(e->Text(), "7");
  Leave();
  EXPECT_EQ(Fld("i")->AsInteger(), 7);
}

TEST_F(IntEditTest, LoadingARecordNeverEditsTheDataset) {
  DS->Close();
  DS->LoadFromCSVText(std::string(kColumns) + "\n1,,,,,,,\n2,,,,,,,\n");
  DS->Open();
  Make<TQORDbIntEdit>("i", [](TQORDbIntEdit* x) {
    x->SetThousandSeparators(ssShown);
    x->SetZeroPad(true);
    x->SetMaxLength(4);
  });
  DS->Next();
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(Text(F.Find("E")), "0002");
}

} // namespace
} // namespace numtest
