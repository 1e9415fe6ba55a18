// The calculators' arithmetic as key sequences: each row types its keys into a fresh engine and
// checks the display and what Enter would accept. A key is one character: digits, "." the
// separator, + - * / % ^ operators, = equals, n +/-, b Backspace, E EE, c CE, C clear, p pi,
// and the functions as letters in brackets ([sqrt] [sq] [inv] [ln] [log] [exp] [exp10] [sin]
// [cos] [tan] [asin] [acos] [atan]).
#include "base/QORCalcEngine.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace qor;

namespace {

void Press(TQORCalcEngine& E, const std::string& Keys) {
  for (size_t i = 0; i < Keys.size(); ++i) {
    const char k = Keys[i];
    if (k == '[') {
      const size_t end = Keys.find(']', i);
      const std::string f = Keys.substr(i + 1, end - i - 1);
      i = end;
      static const std::pair<const char*, TQORCalcFunc> funcs[] = {
          {"sqrt", cfSqrt}, {"sq", cfSquare},     {"inv", cfReciprocal}, {"ln", cfLn},   {"log", cfLog},
          {"exp", cfExp},   {"exp10", cfExp10},   {"sin", cfSin},        {"cos", cfCos}, {"tan", cfTan},
          {"asin", cfArcSin}, {"acos", cfArcCos}, {"atan", cfArcTan}};
      bool found = false;
      for (const auto& [name, fn] : funcs)
        if (f == name) {
          E.Function(fn);
          found = true;
        }
      ASSERT_TRUE(found) << f;
      continue;
    }
    if (k >= '0' && k <= '9') E.Digit(k - '0');
    else if (k == '.') E.Decimal();
    else if (k == '+') E.Operator(coAdd);
    else if (k == '-') E.Operator(coSub);
    else if (k == '*') E.Operator(coMul);
    else if (k == '/') E.Operator(coDiv);
    else if (k == '%') E.Operator(coPercent);
    else if (k == '^') E.Operator(coPower);
    else if (k == '=') E.Equals();
    else if (k == 'n') E.Negate();
    else if (k == 'b') E.Backspace();
    else if (k == 'E') E.Exponent();
    else if (k == 'c') E.ClearEntry();
    else if (k == 'C') E.Clear();
    else if (k == 'p') E.Pi();
    else FAIL() << "unknown key " << k;
  }
}

struct TKeysCase {
  const char* Name;
  const char* Keys;
  const char* Display;     // after the keys
  bool Accepts;
  long double Accepted;    // with 4 decimals
};

class CalcKeysTest : public ::testing::TestWithParam<TKeysCase> {};

TEST_P(CalcKeysTest, TheKeysGiveTheDisplayAndTheAcceptedValue) {
  const TKeysCase& c = GetParam();
  TQORCalcEngine e;
  Press(e, c.Keys);
  EXPECT_EQ(e.Display(), c.Display);
  long double v = -12345;
  EXPECT_EQ(e.Accept(4, v), c.Accepts);
  if (c.Accepts) {
    EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.Accepted), 1e-12 * std::max(1.0, std::fabs(static_cast<double>(c.Accepted))));
  } else {
    EXPECT_EQ(v, -12345) << "a refused accept leaves the caller's value alone";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalcKeysTest,
    ::testing::Values(
        TKeysCase{"Typing", "12.5", "12.5", true, 12.5L},
        TKeysCase{"LeadingZeroIsReplaced", "007", "7", true, 7},
        TKeysCase{"SecondSeparatorIgnored", "1.2.3", "1.23", true, 1.23L},
        TKeysCase{"SeparatorFirst", ".5", "0.5", true, 0.5L},
        TKeysCase{"LeftToRight", "2+3*4=", "20", true, 20},
        TKeysCase{"OperatorShowsRunningResult", "2+3*", "5", true, 25},
        TKeysCase{"EnterEvaluatesPending", "2+3", "3", true, 5},
        TKeysCase{"PercentIsAProductOverHundred", "50%20=", "10", true, 10},
        TKeysCase{"RepeatedEqualsRepeats", "5+3===", "14", true, 14},
        TKeysCase{"RepeatedEqualsOnANewNumber", "5*2=7=", "14", true, 14},
        TKeysCase{"EqualsWithoutOperandUsesTheLeft", "5+=", "10", true, 10},
        TKeysCase{"OperatorReplacedWhenPressedTwice", "8+-2=", "6", true, 6},
        TKeysCase{"Negate", "12n", "-12", true, -12},
        TKeysCase{"NegateResult", "3*4=n", "-12", true, -12},
        TKeysCase{"Backspace", "123b", "12", true, 12},
        TKeysCase{"BackspaceToNothingShowsZero", "1b", "0", true, 0},
        TKeysCase{"ClearEntryKeepsTheOperation", "9-5c2=", "7", true, 7},
        TKeysCase{"ClearAll", "9-5C", "0", true, 0},
        TKeysCase{"RoundedOnAccept", "2/3=", "0.666666666666667", true, 0.6667L},
        TKeysCase{"TinyFloatNoiseRoundedAway", ".1+.2=", "0.3", true, 0.3L},
        TKeysCase{"DivisionByZeroIsAnError", "7/0=", "Error", false, 0},
        TKeysCase{"ErrorSwallowsOperators", "7/0=+=", "Error", false, 0},
        TKeysCase{"DigitAfterErrorStartsOver", "7/0=4", "4", true, 4},
        TKeysCase{"OverflowIsAnError", "1E300*1E300=", "Error", false, 0},
        TKeysCase{"TypedValueBeyondTheRangeIsAnError", "1E4000=", "Error", false, 0},
        TKeysCase{"TypedValueBeyondTheRangeRefusedOnAccept", "1E4000", "1E4000", false, 0},
        TKeysCase{"ExponentEntry", "1.5E3", "1.5E3", true, 1500},
        TKeysCase{"NegativeExponent", "25E2n", "25E-2", true, 0.25L},
        TKeysCase{"LargeResultInScientificForm", "1E20*3=", "3E+20", true, 3e20L},
        TKeysCase{"SquareRoot", "16[sqrt]", "4", true, 4},
        TKeysCase{"SquareRootOfNegativeIsAnError", "4n[sqrt]", "Error", false, 0},
        TKeysCase{"FunctionResultIsTheOperand", "2+9[sqrt]=", "5", true, 5},
        TKeysCase{"Power", "2^10=", "1024", true, 1024},
        TKeysCase{"Reciprocal", "4[inv]", "0.25", true, 0.25L},
        TKeysCase{"ReciprocalOfZero", "0[inv]", "Error", false, 0},
        TKeysCase{"LnOfZero", "0[ln]", "Error", false, 0},
        TKeysCase{"Log", "1000[log]", "3", true, 3},
        TKeysCase{"TenToThe", "3[exp10]", "1000", true, 1000},
        TKeysCase{"SineInDegrees", "30[sin]", "0.5", true, 0.5L},
        TKeysCase{"SineExactAt180", "180[sin]", "0", true, 0},
        TKeysCase{"CosineOfMinus90", "90n[cos]", "0", true, 0},
        TKeysCase{"TangentOf45", "45[tan]", "1", true, 1},
        TKeysCase{"TangentOf90IsAnError", "90[tan]", "Error", false, 0},
        TKeysCase{"ArcSineGivesDegrees", "1[asin]", "90", true, 90},
        TKeysCase{"ArcCosineOutsideItsDomain", "2[acos]", "Error", false, 0},
        TKeysCase{"ArcTangent", "1[atan]", "45", true, 45},
        TKeysCase{"Pi", "p", "3.14159265358979", true, 3.1416L},
        TKeysCase{"ExpOverflow", "20000[exp]", "Error", false, 0}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(CalcEngine, StartsFromTheGivenValueAndTypingReplacesIt) {
  TQORCalcEngine e;
  e.SetValue(42.5L);
  EXPECT_EQ(e.Display(), "42.5");
  Press(e, "+1=");
  EXPECT_EQ(e.Display(), "43.5");
  e.SetValue(42.5L);
  Press(e, "7");
  EXPECT_EQ(e.Display(), "7");
}

TEST(CalcEngine, ShowsTheDecimalSeparatorInForce) {
  TQORCalcEngine e;
  Press(e, "1.25");
  EXPECT_EQ(e.Display(U','), "1,25");
  Press(e, "=");
  EXPECT_EQ(e.Display(U','), "1,25");
}

TEST(CalcEngine, ALimitRefusesWhatTheCallerCannotStore) {
  TQORCalcEngine e;
  e.SetLimit(21474836.47L);
  Press(e, "21474836");
  long double v = 0;
  EXPECT_TRUE(e.Accept(2, v));
  EXPECT_EQ(v, 21474836.0L);
  e.Clear();
  Press(e, "30000000");
  EXPECT_FALSE(e.Accept(2, v));
  EXPECT_TRUE(e.Error());
  EXPECT_EQ(v, 21474836.0L);
}

TEST(CalcEngine, ANonFiniteStartValueIsAnErrorNeverAccepted) {
  for (long double start : {std::nanl(""), HUGE_VALL, -HUGE_VALL, 1e4000L}) {
    TQORCalcEngine e;
    e.SetValue(start);
    EXPECT_EQ(e.Display(), "Error");
    long double v = 1;
    EXPECT_FALSE(e.Accept(2, v));
    EXPECT_EQ(v, 1);
  }
}

struct TStyleCase {
  const char* Name;
  bool SciRange;
  long double Value;
  const char* Display;
};

class CalcSciStyleTest : public ::testing::TestWithParam<TStyleCase> {};

TEST_P(CalcSciStyleTest, TheScientificDisplayFollowsTheRangeWindow) {
  TQORCalcEngine e;
  TQORCalcDisplayStyle s;
  s.Scientific = true;
  s.SciRange = GetParam().SciRange;
  e.SetStyle(s);
  e.SetValue(GetParam().Value);
  EXPECT_EQ(e.Display(), GetParam().Display);
}

INSTANTIATE_TEST_SUITE_P(Table, CalcSciStyleTest,
                         ::testing::Values(TStyleCase{"ScientificWithoutRange", false, 12.5L, "1.25E+01"},
                                           TStyleCase{"InsideTheWindowFixed", true, 12.5L, "12.5"},
                                           TStyleCase{"SmallInsideFixed", true, 0.001L, "0.001"},
                                           TStyleCase{"AtTheLowerLimitScientific", true, 0.0001L, "1E-04"},
                                           TStyleCase{"AtTheUpperLimitScientific", true, 1000000.0L, "1E+06"},
                                           TStyleCase{"ZeroFixed", false, 0, "0"}),
                         [](const auto& I) { return std::string(I.param.Name); });

struct TRoundCase {
  const char* Name;
  long double Value;
  int Decimals;
  bool Scientific;
  long double Expected;
};

class CalcRoundTest : public ::testing::TestWithParam<TRoundCase> {};

TEST_P(CalcRoundTest, RoundsToTheDecimalsAsked) {
  const TRoundCase& c = GetParam();
  EXPECT_EQ(QORCalcRound(c.Value, c.Decimals, c.Scientific), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CalcRoundTest,
                         ::testing::Values(TRoundCase{"HalfAwayFromZero", 2.5L, 0, false, 3},
                                           TRoundCase{"NegativeHalf", -0.125L, 2, false, -0.13L},
                                           TRoundCase{"TwoDecimals", 1.23456L, 2, false, 1.23L},
                                           TRoundCase{"NegativeZeroBecomesZero", -0.001L, 2, false, 0},
                                           TRoundCase{"HugeKeptAsIs", 1e30L, 4, false, 1e30L},
                                           TRoundCase{"MantissaDecimals", 123456.0L, 2, true, 123000.0L}),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
