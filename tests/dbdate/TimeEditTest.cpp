// The time edit: typed times written at exit and refused ones kept from the field, the time of day
// on date-time fields, wrapping arithmetic, part setters that change all or nothing, the
// NumericOnly character set, the blank zero and the bounds.
#include "base/QORResStrings.h"
#include "tests/dbdate/DateFixture.h"

namespace datetest {
namespace {

TEST_F(DateEditTest, ATypedTimeIsWrittenWhenTheControlIsLeft) {
  Record("t", "08:15:00");
  auto* e = Make<TQORDbTimeEdit>("t");
  EXPECT_EQ(e->Text(), "08:15");
  Retype("17:45");
  Leave();
  EXPECT_EQ(F.FocusedName(), "Other");
  EXPECT_DOUBLE_EQ(Fld("t")->AsDateTime(), At(17, 45));
  EXPECT_EQ(e->GetHourValue(), 17);
  EXPECT_EQ(e->GetMinuteValue(), 45);
}

struct RefusedTimeCase {
  const char* Name;
  const char* Typed;
};

class RefusedTime : public DateEditTest, public ::testing::WithParamInterface<RefusedTimeCase> {};

TEST_P(RefusedTime, KeepsTheFocusAndIsNeverWritten) {
  Record("t", "08:15:00");
  auto* e = Make<TQORDbTimeEdit>("t");
  Retype(GetParam().Typed);
  if (std::string(GetParam().Typed).empty()) F.Press(VK_BACK);
  Leave();
  EXPECT_NE(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "E");
  EXPECT_EQ(e->Text(), GetParam().Typed);
  EXPECT_THROW(DS->Post(), Exception);
  EXPECT_DOUBLE_EQ(Fld("t")->AsDateTime(), At(8, 15));
}

const RefusedTimeCase kRefusedTimes[] = {
    {"MinuteSixtyOneOfHourTwentyFive", "25:61"},
    {"ANegativeHour", "-1:00"},
    {"TwentyFourHundred", "24:00"},
    {"Letters", "noon"},
    {"Emptied", ""},
};
INSTANTIATE_TEST_SUITE_P(Table, RefusedTime, ::testing::ValuesIn(kRefusedTimes),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, OnADateTimeFieldTypingReplacesOnlyTheTimeOfDay) {
  Record("dt", "2024-03-01T10:00:00");
  auto* e = Make<TQORDbTimeEdit>("dt");
  Retype("18:30");
  Leave();
  EXPECT_DOUBLE_EQ(Fld("dt")->AsDateTime(), Day(2024, 3, 1) + At(18, 30));
  e->AddHours(6);
  DS->Post();
  EXPECT_DOUBLE_EQ(Fld("dt")->AsDateTime(), Day(2024, 3, 1) + At(0, 30)) << "wraps within the day";
}

TEST_F(DateEditTest, BoundsCompareTheTimeOfDayOfADateTimeField) {
  Record("dt", "2024-03-01T10:00:00");
  Make<TQORDbTimeEdit>("dt", [](TQORDbTimeEdit* x) {
    x->SetBoundLower(At(8, 0));
    x->SetBoundUpper(At(12, 0));
    x->SetBoundsEnabledProp(true);
  });
  Retype("11:00");
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  Retype("12:01");
  Leave();
  EXPECT_EQ(F.MessagesShown(), rsUpperBound() + "12:00:00");
}

struct TimeStepCase {
  const char* Name;
  const char* Stored;
  std::function<void(TQORDbTimeEdit*)> Step;
  TDateTime Expected;
};

class TimeArithmetic : public DateEditTest, public ::testing::WithParamInterface<TimeStepCase> {};

TEST_P(TimeArithmetic, WrapsAroundMidnight) {
  Record("t", GetParam().Stored);
  auto* e = Make<TQORDbTimeEdit>("t");
  GetParam().Step(e);
  EXPECT_NEAR(e->GetTimeValue(), GetParam().Expected, 1e-9);
  DS->Post();
  EXPECT_NEAR(Fld("t")->AsDateTime(), GetParam().Expected, 1e-8);
}

const TimeStepCase kTimeSteps[] = {
    {"TwoHoursAfterEleven", "23:00:00", [](TQORDbTimeEdit* x) { x->AddHours(2); }, At(1, 0)},
    {"HalfAnHourBeforeTenPastMidnight", "00:10:00", [](TQORDbTimeEdit* x) { x->SubtractMinutes(30); }, At(23, 40)},
    {"OneHourToMidnightIsZero", "23:00:00", [](TQORDbTimeEdit* x) { x->AddHours(1); }, 0},
    {"SecondsForward", "12:00:00", [](TQORDbTimeEdit* x) { x->AddSeconds(90); }, At(12, 1, 30)},
    {"ThreeDaysOfHoursBack", "06:00:00", [](TQORDbTimeEdit* x) { x->SubtractHours(72 + 7); }, At(23, 0)},
    {"SetDTValueTakesTheFraction", "06:00:00", [](TQORDbTimeEdit* x) { x->SetDTValue(12.75); }, At(18, 0)},
    {"PartSetter", "06:10:00", [](TQORDbTimeEdit* x) { x->SetHourValue(9); }, At(9, 10)},
};
INSTANTIATE_TEST_SUITE_P(Table, TimeArithmetic, ::testing::ValuesIn(kTimeSteps),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, APartSetterOutOfRangeRaisesAndChangesNothing) {
  Record("t", "06:10:00");
  auto* e = Make<TQORDbTimeEdit>("t");
  EXPECT_THROW(e->SetHourValue(24), EConvertError);
  EXPECT_THROW(e->SetMinuteValue(60), EConvertError);
  EXPECT_EQ(e->GetHourValue(), 6);
  EXPECT_EQ(e->Text(), "06:10");
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(DateEditTest, NumericOnlyAppliesOnceWrittenAndAdmitsTheTimeLetters) {
  Record("t", "06:10:00");
  auto* e = Make<TQORDbTimeEdit>("t");
  EXPECT_TRUE(e->NumericOnly());
  EXPECT_TRUE(e->ValidChars().Contains(U'x')) << "a new control accepts every character";
  e->SetNumericOnly(false);
  e->SetNumericOnly(true);
  for (Char c : {U'0', U'9', U':', U'.', U' ', U'A', U'p', U'M'}) EXPECT_TRUE(e->ValidChars().Contains(c)) << static_cast<int>(c);
  Retype("x");
  EXPECT_EQ(F.Beeps(), 1);
  EXPECT_EQ(e->Text(), "06:10");
}

TEST_F(DateEditTest, NumericOnlyIsIgnoredOnAReadOnlyControl) {
  auto* e = F.Add<TQORDbTimeEdit>("E");
  e->SetReadOnly(true);
  e->SetNumericOnly(false);
  EXPECT_TRUE(e->NumericOnly());
}

TEST_F(DateEditTest, WithBlankWhenZeroClearingTheTimeStoresMidnight) {
  Record("t", "06:10:00");
  auto* e = Make<TQORDbTimeEdit>("t", [](TQORDbTimeEdit* x) { x->SetBlankWhenZero(true); });
  Retype("1");
  F.Press(VK_BACK);
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(e->Text(), "");
  EXPECT_FALSE(Fld("t")->IsNull());
  EXPECT_DOUBLE_EQ(Fld("t")->AsDateTime(), 0);
}

TEST_F(DateEditTest, AnAMPMTimeIsReadInTheTwelveHourFormat) {
  Record("t", "06:10:00");
  auto* e = Make<TQORDbTimeEdit>("t", [](TQORDbTimeEdit* x) {
    x->SetFormatType(tfCustom);
    x->SetFormat("h:nn AMPM");
  });
  EXPECT_EQ(e->Text(), "6:10 AM");
  Retype("7:25 PM");
  Leave();
  EXPECT_DOUBLE_EQ(Fld("t")->AsDateTime(), At(19, 25));
  EXPECT_EQ(e->Text(), "7:25 PM");
}

} // namespace
} // namespace datetest
