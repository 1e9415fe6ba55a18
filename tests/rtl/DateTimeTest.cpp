// TDateTime: the calendar across 1601, 1899, 1900 and leap years, negative values, the clock,
// FormatDateTime letter by letter, the text parsers in each date order, and the ISO helpers.
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace vcl;

namespace {

template <typename T> std::string CaseName(const testing::TestParamInfo<T>& I) { return I.param.Name; }

TDateTime At(Word Y, Word M, Word D, Word H = 0, Word N = 0, Word S = 0, Word Z = 0) {
  return CombineDateTime(EncodeDate(Y, M, D), EncodeTime(H, N, S, Z));
}

// Installs a fixed clock for one test and restores the previous clock afterwards.
class TClockFixture {
public:
  explicit TClockFixture(TDateTime Now) : FClock(Now), FOverride(&FClock, &Clock, &SetClock) {}

private:
  TFixedClock FClock;
  TServiceOverride<TClockService> FOverride;
};

// ---- calendar -------------------------------------------------------------------------------------

struct DateCase {
  const char* Name;
  Word Year, Month, Day;
  double Serial;
  int Weekday;   // 1 = Sunday
};

const DateCase kDates[] = {
    {"ZeroIsThirtiethOfDecember1899", 1899, 12, 30, 0, 7},
    {"DayAfterZero", 1899, 12, 31, 1, 1},
    {"DayBeforeZero", 1899, 12, 29, -1, 6},
    {"LastOfFebruary1900", 1900, 2, 28, 60, 4},
    {"March1900FollowsFebruary28", 1900, 3, 1, 61, 5},
    {"FileTimeEpoch", 1601, 1, 1, -109205, 2},
    {"LeapDay1600", 1600, 2, 29, -109512, 3},
    {"LeapDay2000", 2000, 2, 29, 36585, 3},
    {"March2000FollowsLeapDay", 2000, 3, 1, 36586, 4},
    {"LeapDay2024", 2024, 2, 29, 45351, 5},
    {"FirstDayOfYearOne", 1, 1, 1, -693593, 2},
    {"LastDayOfYear9999", 9999, 12, 31, 2958465, 6},
};

class CalendarTable : public testing::TestWithParam<DateCase> {};

TEST_P(CalendarTable, EncodesDecodesAndNamesTheWeekday) {
  const auto& c = GetParam();
  EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Serial);
  Word y = 0, m = 0, d = 0;
  DecodeDate(c.Serial, y, m, d);
  EXPECT_EQ(y, c.Year);
  EXPECT_EQ(m, c.Month);
  EXPECT_EQ(d, c.Day);
  EXPECT_EQ(DayOfWeek(c.Serial), c.Weekday);
}

INSTANTIATE_TEST_SUITE_P(Table, CalendarTable, testing::ValuesIn(kDates), CaseName<DateCase>);

TEST(Calendar, FileTimeEpochConstantMatchesTheCalendar) {
  EXPECT_EQ(EncodeDate(1601, 1, 1), FileTimeEpoch);
}

TEST(Calendar, LeapYearsFollowTheGregorianRule) {
  const std::pair<Word, bool> years[] = {{1600, true}, {1700, false}, {1900, false}, {2000, true},
                                         {2023, false}, {2024, true}, {2100, false}};
  for (const auto& [year, leap] : years) {
    EXPECT_EQ(IsLeapYear(year), leap) << year;
    EXPECT_EQ(DaysInAMonth(year, 2), leap ? 29 : 28) << year;
  }
  EXPECT_EQ(DaysInAMonth(2024, 13), 0);
}

TEST(Calendar, InvalidDatesAndTimesRaiseConvertError) {
  const Word bad[][3] = {{1900, 2, 29}, {2023, 2, 29}, {2000, 13, 1}, {2000, 0, 1}, {0, 1, 1},
                         {10000, 1, 1}, {2000, 4, 31}, {2000, 1, 0}};
  for (const auto& b : bad) {
    TDateTime r = 123;
    EXPECT_FALSE(TryEncodeDate(b[0], b[1], b[2], r)) << b[0] << "-" << b[1] << "-" << b[2];
    EXPECT_EQ(r, 123);
    EXPECT_THROW(EncodeDate(b[0], b[1], b[2]), EConvertError);
  }
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

struct SplitCase {
  const char* Name;
  double Value;
  Word Year, Month, Day, Hour, Min, Sec, MSec;
};

const SplitCase kSplits[] = {
    {"NegativeFractionCountsForwardFromTheDay", -1.25, 1899, 12, 29, 6, 0, 0, 0},
    {"NegativeHalfDayIsNoonOfDayZero", -0.5, 1899, 12, 30, 12, 0, 0, 0},
    {"PositiveFraction", 1.75, 1899, 12, 31, 18, 0, 0, 0},
    {"NoonOfTheFileTimeEpoch", -109205.5, 1601, 1, 1, 12, 0, 0, 0},
    {"AlmostMidnightRoundsToTheNextDay", 0.99999999999, 1899, 12, 31, 0, 0, 0, 0},
    {"Milliseconds", 45351 + (13 * 3600000.0 + 5 * 60000.0 + 250) / MSecsPerDay, 2024, 2, 29, 13, 5, 0, 250},
};

class SplitTable : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, DecodesTheDayAndTheTimeOfDay) {
  const auto& c = GetParam();
  Word y, m, d, h, n, s, z;
  DecodeDate(c.Value, y, m, d);
  DecodeTime(c.Value, h, n, s, z);
  EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}),
            (std::vector<int>{c.Year, c.Month, c.Day, c.Hour, c.Min, c.Sec, c.MSec}));
  // -0.5 and 0.5 are the same moment of day zero; everywhere else encoding gives the value back.
  if (c.Value >= 0 || c.Value <= -1) {
    EXPECT_NEAR(At(c.Year, c.Month, c.Day, c.Hour, c.Min, c.Sec, c.MSec), c.Value, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SplitTable, testing::ValuesIn(kSplits), CaseName<SplitCase>);

TEST(Calendar, IntAndFracSplitTowardZero) {
  EXPECT_EQ(Int(-1.25), -1);
  EXPECT_EQ(Frac(-1.25), -0.25);
  EXPECT_EQ(Int(2.75), 2);
  EXPECT_EQ(Frac(2.75), 0.75);
}

TEST(Calendar, ValuesOutsideTheCalendarRaiseInsteadOfDecodingGarbage) {
  Word y, m, d;
  for (double bad : {1e10, -1e10, std::numeric_limits<double>::quiet_NaN(), -693593.9999999999, 2958466.0})
    EXPECT_THROW(DecodeDate(bad, y, m, d), EConvertError) << bad;
}

TEST(Clock, NowDateAndTimeComeFromTheClockService) {
  TClockFixture clock(At(2024, 2, 29, 13, 5, 0, 250));
  EXPECT_EQ(Now(), At(2024, 2, 29, 13, 5, 0, 250));
  EXPECT_EQ(Date(), 45351);
  EXPECT_NEAR(Time(), EncodeTime(13, 5, 0, 250), 1e-12);
}

// ---- FormatDateTime -------------------------------------------------------------------------------

struct FormatCase {
  const char* Name;
  const char* Format;
  TDateTime Value;
  const char* Text;
};

// A Monday afternoon with single-digit day, month, minute, second and millisecond.
const TDateTime kMon = At(2024, 2, 5, 13, 4, 9, 7);
const TDateTime kMorning = At(2024, 11, 25, 9, 45, 30, 250);

const FormatCase kFormats[] = {
    {"DayWithoutZero", "d", kMon, "5"},
    {"DayTwoDigits", "dd", kMon, "05"},
    {"ShortDayName", "ddd", kMon, "Mon"},
    {"LongDayName", "dddd", kMon, "Monday"},
    {"ShortDateFormat", "ddddd", kMon, "2/5/2024"},
    {"LongDateFormat", "dddddd", kMon, "Monday, February 5, 2024"},
    {"MonthWithoutZero", "m", kMon, "2"},
    {"MonthTwoDigits", "mm", kMon, "02"},
    {"ShortMonthName", "mmm", kMon, "Feb"},
    {"LongMonthName", "mmmm", kMon, "February"},
    {"TwoDigitYear", "yy", kMon, "24"},
    {"FourDigitYear", "yyyy", kMon, "2024"},
    {"FourDigitYearPadded", "yyyy", At(5, 1, 1), "0005"},
    {"TwoDigitYearPadded", "yy", At(2005, 1, 1), "05"},
    {"HourWithoutZero", "h", kMorning, "9"},
    {"HourTwoDigits", "hh", kMorning, "09"},
    {"AfternoonHour", "h", kMon, "13"},
    {"MinuteWithoutZero", "n", kMon, "4"},
    {"MinuteTwoDigits", "nn", kMon, "04"},
    {"SecondWithoutZero", "s", kMon, "9"},
    {"SecondTwoDigits", "ss", kMon, "09"},
    {"MillisecondWithoutZeros", "z", kMon, "7"},
    {"MillisecondThreeDigits", "zzz", kMon, "007"},
    {"MAfterHourIsMinute", "h:m", kMon, "13:4"},
    {"MmAfterHourIsMinute", "hh:mm", kMon, "13:04"},
    {"MAfterDayIsMonth", "d/m", kMon, "5/2"},
    {"MmmAfterHourStaysMonth", "h mmm", kMon, "13 Feb"},
    {"LowerAmPmKeepsLowerCase", "h am/pm", kMon, "1 pm"},
    {"UpperAmPmKeepsUpperCase", "h AM/PM", kMorning, "9 AM"},
    {"MixedCaseAmPmKeepsItsCase", "h Am/Pm", kMon, "1 Pm"},
    {"LowerAP", "h a/p", kMon, "1 p"},
    {"UpperAP", "h A/P", kMorning, "9 A"},
    {"AmpmUsesTheLocaleStrings", "h ampm", kMon, "1 PM"},
    {"MidnightIsTwelveAm", "hh:nn ampm", At(2024, 1, 1, 0, 30), "12:30 AM"},
    {"NoonIsTwelvePm", "h ampm", At(2024, 1, 1, 12, 0), "12 PM"},
    {"HourBeforeAmPmOnlyCountsWhenItFollows", "ampm h", kMon, "PM 13"},
    {"ShortTimeFormat", "t", kMon, "1:04 PM"},
    {"LongTimeFormat", "tt", kMon, "1:04:09 PM"},
    {"DateAndTime", "c", kMon, "2/5/2024 1:04:09 PM"},
    {"DateAloneAtMidnight", "c", At(2024, 2, 5), "2/5/2024"},
    {"DoubleQuotedLiteral", "\"at\" h", kMon, "at 13"},
    {"SingleQuotedLiteral", "'d' d", kMon, "d 5"},
    {"UpperCaseLetters", "DD/MM/YYYY HH:NN:SS", kMon, "05/02/2024 13:04:09"},
    {"OtherCharactersAreLiteral", "yyyy-mm-dd\xC2\xB7x", kMon, "2024-02-05\xC2\xB7x"},
    {"NegativeValue", "yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00"},
};

class FormatDateTimeTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDateTimeTable, FormatsEachLetter) {
  EXPECT_EQ(FormatDateTime(GetParam().Format, GetParam().Value), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatDateTimeTable, testing::ValuesIn(kFormats), CaseName<FormatCase>);

TEST(FormatDateTime, SeparatorsAndNamesComeFromTheLocaleSettings) {
  TLocaleSettingsSaver saver;
  DateSeparator = '.';
  TimeSeparator = 'h';
  LongMonthNames[2] = "Februar";
  ShortDayNames[2] = "Mo";
  TimePMString = "nachm.";
  ShortDateFormat = "dd/mm/yyyy";
  EXPECT_EQ(FormatDateTime("d/m/yy h:nn", kMon), "5.2.24 13h04");
  EXPECT_EQ(FormatDateTime("ddd d mmmm", kMon), "Mo 5 Februar");
  EXPECT_EQ(FormatDateTime("h ampm", kMon), "1 nachm.");
  EXPECT_EQ(DateToStr(kMon), "05.02.2024");
}

TEST(FormatDateTime, ASettingThatNamesItselfDoesNotRecurseForever) {
  TLocaleSettingsSaver saver;
  ShortDateFormat = "ddddd";
  EXPECT_NO_THROW(FormatDateTime("ddddd", kMon));
}

TEST(DateTimeToStr, ShowsTheTimeOnlyWhenItIsNotMidnight) {
  EXPECT_EQ(DateTimeToStr(kMon), "2/5/2024 1:04:09 PM");
  EXPECT_EQ(DateTimeToStr(At(2024, 2, 5)), "2/5/2024");
  EXPECT_EQ(DateToStr(kMon), "2/5/2024");
  EXPECT_EQ(TimeToStr(kMon), "1:04:09 PM");
}

// ---- parsing --------------------------------------------------------------------------------------

struct ParseDateCase {
  const char* Name;
  const char* ShortFormat;
  Char Separator;
  const char* Text;
  bool Valid;
  Word Year, Month, Day;
};

// The clock stands at 2026-06-15 for the cases that need the current year.
const ParseDateCase kParseDates[] = {
    {"MonthDayYear", "m/d/yyyy", '/', "2/5/2024", true, 2024, 2, 5},
    {"MonthDayYearEndOfYear", "m/d/yyyy", '/', " 12/31/1999 ", true, 1999, 12, 31},
    {"DayMonthYear", "d/m/yyyy", '.', "5.2.2024", true, 2024, 2, 5},
    {"DayMonthYearEndOfYear", "dd/mm/yyyy", '.', "31.12.1999", true, 1999, 12, 31},
    {"YearMonthDay", "yyyy/mm/dd", '-', "2024-02-05", true, 2024, 2, 5},
    {"TwoNumbersAreInTheCurrentYear", "m/d/yyyy", '/', "2/5", true, 2026, 2, 5},
    {"TwoNumbersDayFirst", "d/m/yyyy", '/', "2/5", true, 2026, 5, 2},
    {"TwoDigitYearRecent", "m/d/yy", '/', "2/5/24", true, 2024, 2, 5},
    {"TwoDigitYearAtPivot", "m/d/yy", '/', "2/5/76", true, 1976, 2, 5},
    {"TwoDigitYearBeforePivot", "m/d/yy", '/', "2/5/75", true, 2075, 2, 5},
    {"LeapDay", "m/d/yyyy", '/', "2/29/2000", true, 2000, 2, 29},
    {"No29February1900", "m/d/yyyy", '/', "2/29/1900", false, 0, 0, 0},
    {"MonthOutOfRange", "m/d/yyyy", '/', "13/1/2024", false, 0, 0, 0},
    {"DayOrderWrongForFormat", "d/m/yyyy", '/', "2/13/2024", false, 0, 0, 0},
    {"WrongSeparator", "m/d/yyyy", '/', "2-5-2024", false, 0, 0, 0},
    {"TrailingText", "m/d/yyyy", '/', "2/5/2024x", false, 0, 0, 0},
    {"FourNumbers", "m/d/yyyy", '/', "2/5/2024/1", false, 0, 0, 0},
    {"OneNumber", "m/d/yyyy", '/', "2", false, 0, 0, 0},
    {"Letters", "m/d/yyyy", '/', "abc", false, 0, 0, 0},
    {"Empty", "m/d/yyyy", '/', "", false, 0, 0, 0},
};

class StrToDateTable : public testing::TestWithParam<ParseDateCase> {};

TEST_P(StrToDateTable, ReadsTheOrderOfShortDateFormat) {
  const auto& c = GetParam();
  TClockFixture clock(At(2026, 6, 15, 10, 0));
  TLocaleSettingsSaver saver;
  ShortDateFormat = c.ShortFormat;
  DateSeparator = c.Separator;
  if (c.Valid) {
    EXPECT_EQ(StrToDate(c.Text), EncodeDate(c.Year, c.Month, c.Day));
    return;
  }
  TDateTime r = 7;
  EXPECT_FALSE(TryStrToDate(c.Text, r));
  EXPECT_EQ(r, 7);
  try {
    StrToDate(c.Text);
    ADD_FAILURE() << "no exception for " << c.Text;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), std::string("'") + c.Text + "' is not a valid date");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StrToDateTable, testing::ValuesIn(kParseDates), CaseName<ParseDateCase>);

TEST(StrToDate, WindowZeroKeepsTwoDigitYearsInTheCurrentCentury) {
  TClockFixture clock(At(2026, 6, 15));
  const Word saved = TwoDigitYearCenturyWindow;
  TwoDigitYearCenturyWindow = 0;
  const TDateTime r = StrToDate("2/5/80");
  TwoDigitYearCenturyWindow = saved;
  EXPECT_EQ(r, EncodeDate(2080, 2, 5));
}

struct ParseTimeCase {
  const char* Name;
  const char* Text;
  bool Valid;
  Word Hour, Min, Sec, MSec;
};

const ParseTimeCase kParseTimes[] = {
    {"HoursAndMinutes", "13:04", true, 13, 4, 0, 0},
    {"WithSeconds", " 1:04:09 ", true, 1, 4, 9, 0},
    {"WithMilliseconds", "1:04:09.25", true, 1, 4, 9, 250},
    {"Pm", "1:04 PM", true, 13, 4, 0, 0},
    {"PmLowerCase", "1:04 pm", true, 13, 4, 0, 0},
    {"TwelveAmIsMidnight", "12:00 AM", true, 0, 0, 0, 0},
    {"TwelvePmIsNoon", "12:30 PM", true, 12, 30, 0, 0},
    {"HourAloneWithPm", "1 PM", true, 13, 0, 0, 0},
    {"PmBeforeTheTime", "PM 1:15", true, 13, 15, 0, 0},
    {"HourAloneWithoutAmPm", "13", false, 0, 0, 0, 0},
    {"TwentyFourHourWithPm", "13:00 PM", false, 0, 0, 0, 0},
    {"HourZeroWithAm", "0:30 AM", false, 0, 0, 0, 0},
    {"HourOutOfRange", "24:00", false, 0, 0, 0, 0},
    {"MinuteOutOfRange", "1:60", false, 0, 0, 0, 0},
    {"SecondOutOfRange", "1:00:60", false, 0, 0, 0, 0},
    {"MissingMinutes", "1:", false, 0, 0, 0, 0},
    {"TrailingText", "1:00 XM", false, 0, 0, 0, 0},
    {"Letters", "abc", false, 0, 0, 0, 0},
};

class StrToTimeTable : public testing::TestWithParam<ParseTimeCase> {};

TEST_P(StrToTimeTable, ReadsTwentyFourAndTwelveHourTimes) {
  const auto& c = GetParam();
  if (c.Valid) {
    EXPECT_NEAR(StrToTime(c.Text), EncodeTime(c.Hour, c.Min, c.Sec, c.MSec), 1e-12);
    return;
  }
  TDateTime r = 7;
  EXPECT_FALSE(TryStrToTime(c.Text, r));
  EXPECT_EQ(r, 7);
  EXPECT_THROW(StrToTime(c.Text), EConvertError);
}

INSTANTIATE_TEST_SUITE_P(Table, StrToTimeTable, testing::ValuesIn(kParseTimes), CaseName<ParseTimeCase>);

TEST(StrToTime, UsesTheLocaleSeparatorAndDayHalfNames) {
  TLocaleSettingsSaver saver;
  TimeSeparator = '.';
  TimeAMString = "vorm.";
  TimePMString = "nachm.";
  EXPECT_NEAR(StrToTime("1.04 nachm."), EncodeTime(13, 4, 0, 0), 1e-12);
  EXPECT_NEAR(StrToTime("11.30 VORM."), EncodeTime(11, 30, 0, 0), 1e-12);
  EXPECT_THROW(StrToTime("1:04"), EConvertError);
}

TEST(StrToDateTime, ReadsADateATimeOrBoth) {
  EXPECT_NEAR(StrToDateTime("2/5/2024 13:04:09"), At(2024, 2, 5, 13, 4, 9), 1e-9);
  EXPECT_EQ(StrToDateTime("2/5/2024"), EncodeDate(2024, 2, 5));
  EXPECT_NEAR(StrToDateTime("1:04 PM"), EncodeTime(13, 4, 0, 0), 1e-12);
  EXPECT_EQ(StrToDateTime("12/29/1899 6:00 AM"), -1.25);
  for (const char* bad : {"2/5/2024 xx", "2/5/2024 25:00", "", "tomorrow"}) {
    TDateTime r = 7;
    EXPECT_FALSE(TryStrToDateTime(bad, r)) << bad;
    EXPECT_EQ(r, 7);
  }
  EXPECT_THROW(StrToDateTime("2/5/2024 xx"), EConvertError);
}

TEST(StrToDateTime, ReadsBackWhatDateTimeToStrWrote) {
  TClockFixture clock(At(2026, 6, 15));
  const TDateTime values[] = {At(2024, 2, 5, 13, 4, 9), At(2024, 2, 5), At(1601, 1, 1, 23, 59, 59), -1.25, At(9999, 12, 31, 0, 0, 1)};
  for (TDateTime v : values) EXPECT_NEAR(StrToDateTime(DateTimeToStr(v)), v, 1e-9) << DateTimeToStr(v);
}

// ---- ISO 8601 -------------------------------------------------------------------------------------

struct IsoCase {
  const char* Name;
  TDateTime Value;
  bool WithDate, WithTime;
  const char* Text;
};

const IsoCase kIso[] = {
    {"DateAndTimeWithMilliseconds", At(2024, 2, 29, 13, 5, 0, 250), true, true, "2024-02-29 13:05:00.250"},
    {"DateAndTimeWholeSeconds", At(2024, 2, 29, 13, 5), true, true, "2024-02-29 13:05:00"},
    {"DateOnly", At(2024, 2, 29, 13, 5), true, false, "2024-02-29"},
    {"TimeOnly", EncodeTime(13, 5, 0, 0), false, true, "13:05:00"},
    {"NegativeValue", -1.25, true, true, "1899-12-29 06:00:00"},
    {"YearOne", At(1, 1, 1), true, false, "0001-01-01"},
};

class IsoTable : public testing::TestWithParam<IsoCase> {};

TEST_P(IsoTable, WritesAndReadsBack) {
  const auto& c = GetParam();
  EXPECT_EQ(DateTimeToISO(c.Value, c.WithDate, c.WithTime), c.Text);
  TDateTime r = 0;
  ASSERT_TRUE(TryISOToDateTime(c.Text, r));
  EXPECT_NEAR(r, c.WithTime ? c.Value : Int(c.Value), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, IsoTable, testing::ValuesIn(kIso), CaseName<IsoCase>);

TEST(ISOToDateTime, AcceptsTheSeparatorTAndDropsDigitsBelowTheMillisecond) {
  TDateTime r = 0;
  ASSERT_TRUE(TryISOToDateTime("2024-02-29T13:05", r));
  EXPECT_NEAR(r, At(2024, 2, 29, 13, 5), 1e-9);
  ASSERT_TRUE(TryISOToDateTime("2024-02-29 23:59:59.9999", r));
  EXPECT_NEAR(r, At(2024, 2, 29, 23, 59, 59, 999), 1e-9);
}

TEST(ISOToDateTime, RejectsMalformedText) {
  for (const char* bad : {"", "2024-2-29", "2023-02-29", "2024-02-29 25:00", "2024-02-29x", "13:5",
                          "2024-02-29 13:05:00.", "24-02-29", "2024-02-29 13:05 +02:00"}) {
    TDateTime r = 7;
    EXPECT_FALSE(TryISOToDateTime(bad, r)) << bad;
    EXPECT_EQ(r, 7);
  }
}

} // namespace
