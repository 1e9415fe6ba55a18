// The currency edits: the three formats with and without symbol and with custom separators,
// typing amounts into the 32-bit and the platform currency fields, decimals limits, the format
// settings rules, untouched amounts that are never rewritten, and bound messages.
#include "tests/dbnum/NumFixture.h"

namespace numtest {
namespace {

struct FormatCase {
  const char* Name;
  const char* Value;
  std::function<void(TQORDbCurrencyEdit*)> Setup;
  const char* Shown;
};

class CurrencyFormats : public NumEditTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CurrencyFormats, ShowTheAmountInTheChosenFormat) {
  Record("cur", GetParam().Value);
  auto* e = Make<TQORDbCurrencyEdit>("cur", [](TQORDbCurrencyEdit* x) {
    x->SetThousandSeparators(ssShown);
    if (GetParam().Setup) GetParam().Setup(x);
  });
  EXPECT_EQ(e->Text(), GetParam().Shown);
  EXPECT_EQ(CurrencyString, "$");
  EXPECT_EQ(ThousandSeparator, U',');
}

const FormatCase kFormats[] = {
    {"NoSymbol", "1234.5", {}, "1,234.50"},
    {"NoSymbolNegative", "-2", {}, "-2.00"},
    {"SystemFormat", "1234.5", [](TQORDbCurrencyEdit* x) { x->SetFormatType(cftSystem); }, "$1,234.50"},
    {"SystemFormatNegative", "-2", [](TQORDbCurrencyEdit* x) { x->SetFormatType(cftSystem); }, "($2.00)"},
    {"OwnSymbolAfter", "1234.5",
     [](TQORDbCurrencyEdit* x) {
       x->SetFormatType(cftCustom);
       x->SetCurrencyStr("EUR");
       x->SetCurrencyFormat(cfSymbolAfterSpace);
     },
     "1,234.50 EUR"},
    {"OwnNegativeForm", "-2",
     [](TQORDbCurrencyEdit* x) {
       x->SetFormatType(cftCustom);
       x->SetCurrencyStr("EUR");
       x->SetNegativeFormat(nfMinusSpaceSymbolAfter);
     },
     "-2.00 EUR"},
    {"CustomSeparators", "1234.5",
     [](TQORDbCurrencyEdit* x) {
       x->SetFormatType(cftSystem);
       x->SetCustomSeparators(true);
       x->SetCustomThousands(U'.');
       x->SetCustomDecimal(U',');
     },
     "$1.234,50"},
    {"BlankZero", "0", [](TQORDbCurrencyEdit* x) { x->SetBlankWhenZero(true); }, ""},
    {"FourDecimals", "1.2345", [](TQORDbCurrencyEdit* x) { x->SetDecimals(4); }, "1.2345"},
};
INSTANTIATE_TEST_SUITE_P(Table, CurrencyFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& I) { return std::string(I.param.Name); });

using CurrEditTest = NumEditTest;

TEST_F(CurrEditTest, TheLibraryCurrencyIsHundredthsInAnIntegerField) {
  Record("hund", "1234");
  auto* e = Make<TQORDbCurrEdit>("hund");
  EXPECT_EQ(e->Text(), "12.34");
  F.Press('A', {ssCtrl});
  F.Type("5.5");
  Leave();
  EXPECT_EQ(Fld("hund")->AsInteger(), 550);
  EXPECT_EQ(e->Text(), "5.50");
  EXPECT_EQ(e->CurrencyValue(), TQORCurrency(550));
}

TEST_F(CurrEditTest, TypedAmountsWithTheOwnSymbolAndSeparatorsAreReadBack) {
  Record("cur", "");
  auto* e = Make<TQORDbCurrencyEdit>("cur", [](TQORDbCurrencyEdit* x) {
    x->SetFormatType(cftCustom);
    x->SetCurrencyStr("kr");
    x->SetCurrencyFormat(cfSymbolAfterSpace);
    x->SetCustomSeparators(true);
    x->SetCustomThousands(U'.');
    x->SetCustomDecimal(U',');
    x->SetThousandSeparators(ssShownTyping);
  });
  F.Focus("E");
  F.Type("12345,5 kr");
  EXPECT_EQ(e->Text(), "12.345,5 kr");
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(Fld("cur")->AsCurrency(), Currency::FromRaw(123455000));
  EXPECT_EQ(e->Text(), "12.345,50 kr");
  EXPECT_EQ(CurrencyString, "$");
}

struct UntouchedCase {
  const char* Name;
  bool UseInteger;  // TQORDbCurrEdit on the hundredths field
  const char* Value;
};

class UntouchedAmount : public NumEditTest, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(UntouchedAmount, IsNeverRewrittenWhenTheControlIsLeft) {
  const char* field = GetParam().UseInteger ? "hund" : "cur";
  Record(field, GetParam().Value);
  if (GetParam().UseInteger)
    Make<TQORDbCurrEdit>(field);
  else
    Make<TQORDbCurrencyEdit>(field);
  Enter();
  Leave();
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(Fld(field)->AsString(), GetParam().Value);
}

const UntouchedCase kUntouched[] = {
    {"MoreDecimalsThanShown", false, "12.3456"},
    {"Hundredths", true, "1234"},
    {"Negative", false, "-0.5"},
};
INSTANTIATE_TEST_SUITE_P(Table, UntouchedAmount, ::testing::ValuesIn(kUntouched),
                         [](const auto& I) { return std::string(I.param.Name); });

// A typed text for the amount already shown (12.3456 shown "12.35", typed on to "12.350") is not
// a new amount: full accuracy keeps every digit, otherwise the shown rounding is written.
struct SameAmountCase {
  const char* Name;
  bool FullAccuracy;
  const char* Typed;
  const char* Written;
};

class SameAmount : public NumEditTest, public ::testing::WithParamInterface<SameAmountCase> {};

TEST_P(SameAmount, TypedForTheShownAmountKeepsOrRoundsTheValue) {
  Record("cur", "12.3456");
  auto* e = Make<TQORDbCurrencyEdit>("cur", [](TQORDbCurrencyEdit* x) { x->SetFullAccuracy(GetParam().FullAccuracy); });
  ASSERT_EQ(e->Text(), "12.35");
  Enter();
  F.Type(GetParam().Typed);
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  DS->Post();
  EXPECT_EQ(Fld("cur")->AsString(), GetParam().Written);
}

const SameAmountCase kSameAmount[] = {
    {"FullAccuracyKeepsEveryDigit", true, "0", "12.3456"},
    {"OtherwiseTheShownRounding", false, "0", "12.35"},
    {"ADigitPastTheDecimalsIsTheSameAmount", true, "1", "12.3456"},
    {"ANewAmountIsWritten", true, "\b6", "12.36"},
};
INSTANTIATE_TEST_SUITE_P(Table, SameAmount, ::testing::ValuesIn(kSameAmount),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(CurrEditTest, DecimalPlacesAreLimitedByTheHeldType) {
  auto* c = F.Add<TQORDbCurrEdit>("C");
  c->SetDecimals(3);
  EXPECT_EQ(c->DecimalPlaces(), 2);
  EXPECT_EQ(F.MessagesShown(), "Cannot show more than 2 decimal places");
  F.Dialogs().ClearMessages();
  auto* e = F.Add<TQORDbCurrencyEdit>("E");
  e->SetDecimals(4);
  EXPECT_EQ(e->DecimalPlaces(), 4);
  e->SetDecimals(5);
  EXPECT_EQ(e->DecimalPlaces(), 4);
  EXPECT_EQ(F.MessagesShown(), "Cannot show more than 4 decimal places");
  e->SetUseFloat(true);
  e->SetDecimals(5);
  EXPECT_EQ(e->DecimalPlaces(), 5);
}

TEST_F(CurrEditTest, TheOwnCurrencySettingsFollowTheFormatType) {
  auto* e = F.Add<TQORDbCurrencyEdit>("E");
  e->SetCurrencyStr("EUR");
  EXPECT_EQ(e->CurrencyStr(), "$");  // ignored at run time outside the own format
  EXPECT_EQ(F.MessagesShown(), "");
  e->SetFormatType(cftCustom);
  e->SetCurrencyStr("  EUR ");
  EXPECT_EQ(e->CurrencyStr(), "EUR");
  e->SetFormatType(cftNone);
  e->SetFormatType(cftCustom);
  EXPECT_EQ(e->CurrencyStr(), "$");
}

TEST_F(CurrEditTest, TheOwnSettingsWarnOnlyInTheFormDesigner) {
  auto* e = F.Add<TQORDbCurrencyEdit>("E");
  e->SetDesigning(true);
  e->SetCurrencyStr("EUR");
  e->SetCurrencyFormat(cfSymbolAfter);
  EXPECT_EQ(F.Dialogs().Messages().size(), 2u);
  EXPECT_EQ(e->CurrencyStr(), "$");
  EXPECT_EQ(e->CurrencyFormat(), cfSymbolBefore);
}

TEST_F(CurrEditTest, ScaleDividesTheShownAmountAndMultipliesTheTypedOne) {
  Record("hund", "250000");
  auto* e = Make<TQORDbCurrEdit>("hund", [](TQORDbCurrEdit* x) { x->SetScale(1000); });
  EXPECT_EQ(e->Text(), "2.50");
  F.Press('A', {ssCtrl});
  F.Type("3");
  Leave();
  EXPECT_EQ(Fld("hund")->AsInteger(), 300000);
}

TEST_F(CurrEditTest, ScaleZeroIsIgnored) {
  auto* e = F.Add<TQORDbCurrencyEdit>("E");
  e->SetScale(100);
  e->SetScale(0);
  EXPECT_EQ(e->Scale(), 100);
}

TEST_F(CurrEditTest, LettersCanBeTypedAndTheExitDecides) {
  Record("cur", "");
  auto* e = Make<TQORDbCurrencyEdit>("cur");
  F.Focus("E");
  F.Type("ab");
  EXPECT_EQ(e->Text(), "ab");
  EXPECT_EQ(F.Beeps(), 0);
  Leave();
  EXPECT_NE(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "E");
}

TEST_F(CurrEditTest, DeletingTheWholeTextWithTypedThousandsLeavesItEmpty) {
  Record("cur", "1234");
  auto* e = Make<TQORDbCurrencyEdit>("cur", [](TQORDbCurrencyEdit* x) { x->SetThousandSeparators(ssShownTyping); });
  EXPECT_EQ(e->Text(), "1,234.00");
  F.Press('A', {ssCtrl});
  F.Press(VK_BACK);
  EXPECT_EQ(e->Text(), "");
}

TEST_F(CurrEditTest, ASecondDecimalSeparatorIsRefusedWithABeep) {
  Record("cur", "");
  auto* e = Make<TQORDbCurrencyEdit>("cur");
  F.Focus("E");
  F.Type("1.2.5");
  EXPECT_EQ(e->Text(), "1.25");
  EXPECT_EQ(F.Beeps(), 1);
}

struct CurrBoundCase {
  const char* Name;
  bool UseInteger;
  const char* Typed;
  const char* Message;
};

class CurrBounds : public NumEditTest, public ::testing::WithParamInterface<CurrBoundCase> {};

TEST_P(CurrBounds, NameTheBoundInTheCurrencyFormat) {
  const CurrBoundCase& c = GetParam();
  const char* field = c.UseInteger ? "hund" : "cur";
  Record(field, "");
  auto setup = [](TQORDbBaseCurrEdit* x) {
    x->SetFormatType(cftSystem);
    x->SetBoundLower(-10);
    x->SetBoundUpper(1000);
    x->SetBoundsEnabledProp(true);
  };
  if (c.UseInteger)
    Make<TQORDbCurrEdit>(field, setup);
  else
    Make<TQORDbCurrencyEdit>(field, setup);
  F.Focus("E");
  F.Type(c.Typed);
  Leave();
  EXPECT_EQ(F.MessagesShown(), c.Message);
  EXPECT_EQ(F.FocusedName(), c.Message[0] ? "E" : "Other");
}

const CurrBoundCase kCurrBounds[] = {
    {"CurrencyAbove", false, "1000.01", "The value must not be greater than $1000.00"},
    {"CurrencyBelow", false, "-10.5", "The value must not be less than ($10.00)"},
    {"CurrencyOnTheBound", false, "1000", ""},
    {"HundredthsAbove", true, "1001", "The value must not be greater than $1000.00"},
    {"HundredthsBelow", true, "-11", "The value must not be less than ($10.00)"},
};
INSTANTIATE_TEST_SUITE_P(Table, CurrBounds, ::testing::ValuesIn(kCurrBounds),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace numtest
