// Dates and times: encoding across the calendar's corners, the clock-based "today" routines,
// two-digit years under each rule, parsing in each field order, formatter letters, round trips
// of every formatter with its parser, file times and date arithmetic.
//
// Every test runs under the US English defaults, a fixed clock (Thursday 24 December 2026,
// 10:30) and saved library settings.
#include "base/QORDates.h"

#include "base/QORSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using qor::TDateTime;
using qor::Word;

/// A date and time in the platform's encoding (the time follows the minus sign before 1899-12-30).
TDateTime At(Word Y, Word M, Word D, Word H = 0, Word N = 0, Word S = 0, Word MS = 0) {
  const TDateTime Day = qor::OptEncodeDateW(Y, M, D);
  const TDateTime Time = qor::QOREncodeTime(H, N, S, MS);
  return Day < 0 ? Day - Time : Day + Time;
}

std::string Show(TDateTime DT) {
  Word Y, M, D, H, N, S, MS;
  qor::OptDecodeDateW(DT, Y, M, D);
  qor::QORDecodeTime(DT, H, N, S, MS);
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u", Y, M, D, H, N, S, MS);
  return Buf;
}

class Dates : public ::testing::Test {
protected:
  Dates() : FClock(46380 + 10.5 / 24), FUseClock(&FClock, vcl::Clock, vcl::SetClock) {
    vcl::ResetLocaleSettings();
    qor::ResetQORSettings();
  }

  /// Sets the short date format and separator for the rest of the test.
  static void DateLocale(const char* Fmt, vcl::Char Sep) {
    vcl::ShortDateFormat = Fmt;
    vcl::DateSeparator = Sep;
  }

  vcl::TLocaleSettingsSaver FLocale;
  qor::TQORSettingsSaver FSettings;
  vcl::TFixedClock FClock;
  vcl::TServiceOverride<vcl::TClockService> FUseClock;
};

TEST_F(Dates, EncodeAndDecodeAcrossTheCalendarsCorners) {
  struct TCase {
    Word Y, M, D;
    double Serial;
    Word ISODOW;
  };
  const TCase Cases[] = {
      {1, 1, 1, -693593, 1},         {1601, 1, 1, -109205, 1},      {1899, 12, 29, -1, 5},
      {1899, 12, 30, 0, 6},          {1900, 1, 1, 2, 1},            {1900, 2, 28, 60, 3},
      {1900, 3, 1, 61, 4},           {2000, 2, 29, 36585, 2},       {2000, 3, 1, 36586, 3},
      {2024, 2, 29, 45351, 4},       {2026, 12, 24, 46380, 4},      {9999, 12, 31, 2958465, 5},
  };
  for (const TCase& C : Cases) {
    const TDateTime DT = qor::OptEncodeDateW(C.Y, C.M, C.D);
    EXPECT_EQ(DT, C.Serial) << C.Y << "-" << C.M << "-" << C.D;
    Word Y, M, D;
    qor::OptDecodeDateW(DT + (DT < 0 ? -0.75 : 0.75), Y, M, D);   // the time of day does not move the date
    EXPECT_EQ(Y, C.Y);
    EXPECT_EQ(M, C.M);
    EXPECT_EQ(D, C.D);
    EXPECT_EQ(qor::ISODayOfWeek(DT), C.ISODOW) << C.Y << "-" << C.M << "-" << C.D;
  }
}

TEST_F(Dates, ImpossibleDatesAndTimesRaiseConversionErrors) {
  EXPECT_THROW(qor::OptEncodeDateW(1900, 2, 29), vcl::EConvertError);   // 1900 is no leap year
  EXPECT_THROW(qor::OptEncodeDateW(2023, 2, 29), vcl::EConvertError);
  EXPECT_THROW(qor::OptEncodeDateW(2000, 4, 31), vcl::EConvertError);
  EXPECT_THROW(qor::OptEncodeDateW(2000, 13, 1), vcl::EConvertError);
  EXPECT_THROW(qor::OptEncodeDateW(2000, 0, 1), vcl::EConvertError);
  EXPECT_THROW(qor::OptEncodeDateW(0, 1, 1), vcl::EConvertError);
  EXPECT_THROW(qor::OptEncodeDateW(10000, 1, 1), vcl::EConvertError);
  EXPECT_THROW(qor::QOREncodeTime(24, 0, 0, 0), vcl::EConvertError);
  EXPECT_THROW(qor::QOREncodeTime(0, 60, 0, 0), vcl::EConvertError);
  EXPECT_THROW(qor::QOREncodeTime(0, 0, 60, 0), vcl::EConvertError);
  EXPECT_THROW(qor::QOREncodeTime(0, 0, 0, 1000), vcl::EConvertError);
}

TEST_F(Dates, LeapYearsAndWeekdayNumberings) {
  for (Word Y : {1600, 2000, 2024, 2400}) EXPECT_TRUE(qor::IsLeapYear(Y)) << Y;
  for (Word Y : {1700, 1800, 1900, 2023, 2100}) EXPECT_FALSE(qor::IsLeapYear(Y)) << Y;
  const Word DOW[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  const Word ISO[] = {0, 7, 1, 2, 3, 4, 5, 6, 0};
  for (size_t I = 0; I < std::size(DOW); ++I) EXPECT_EQ(qor::DOW2ISODOW(DOW[I]), ISO[I]) << DOW[I];
  const Word Back[] = {0, 2, 3, 4, 5, 6, 7, 1, 0};
  for (size_t I = 0; I < std::size(DOW); ++I) EXPECT_EQ(qor::ISODOW2DOW(DOW[I]), Back[I]) << DOW[I];
}

TEST_F(Dates, TodayRoutinesReadTheClockService) {
  EXPECT_EQ(qor::QORToday(), 46380);
  EXPECT_EQ(qor::OptThisYear(), 2026);
  EXPECT_EQ(qor::ThisYear(), 2026);
  EXPECT_EQ(qor::OptThisMonth(), 12);
  EXPECT_EQ(qor::ThisDOW(), 5);      // Thursday, Sunday first
  EXPECT_EQ(qor::ThisISODOW(), 4);   // Thursday, Monday first
  FClock.SetNow(At(2024, 2, 29, 23, 59));
  EXPECT_EQ(qor::QORToday(), 45351);
  EXPECT_EQ(qor::ThisDOW(), 5);
}

TEST_F(Dates, TimesEncodeAndDecodeToTheMillisecond) {
  const TDateTime T = qor::QOREncodeTime(6, 7, 8, 9);
  Word H, N, S, MS;
  qor::QORDecodeTime(T, H, N, S, MS);
  EXPECT_EQ(std::vector<Word>({H, N, S, MS}), std::vector<Word>({6, 7, 8, 9}));
  // Before the origin the time of day follows the minus sign.
  qor::QORDecodeTime(-1.25, H, N, S, MS);
  EXPECT_EQ(H, 6);
  EXPECT_EQ(N, 0);
  // A value a hair before midnight stays on its day.
  qor::QORDecodeTime(46380 + (86400 - 0.0001) / 86400, H, N, S, MS);
  EXPECT_EQ(std::vector<Word>({H, N, S, MS}), std::vector<Word>({23, 59, 59, 999}));
}

TEST_F(Dates, MonthAndDayNamesAreReadInEitherLength) {
  EXPECT_EQ(qor::MonthName2Month("jan"), 1);
  EXPECT_EQ(qor::MonthName2Month("JANUARY"), 1);
  EXPECT_EQ(qor::MonthName2Month(" September "), 9);
  EXPECT_EQ(qor::MonthName2Month("Sept"), 0);
  EXPECT_EQ(qor::MonthName2Month(""), 0);
  EXPECT_EQ(qor::DayName2DOW("sun"), 1);
  EXPECT_EQ(qor::DayName2DOW("Saturday"), 7);
  EXPECT_EQ(qor::DayName2DOW("Someday"), 0);
  vcl::LongMonthNames[3] = "März";
  EXPECT_EQ(qor::MonthName2Month("MÄRZ"), 3);
}

struct TParseCase {
  const char* Name;
  const char* Format;
  vcl::Char Sep;
  const char* Text;
  double Want;   // 0: the text is not a date
};

TEST_F(Dates, Str2DateReadsTheFieldsInTheShortDateFormatsOrder) {
  const TParseCase Cases[] = {
      {"month first", "m/d/yyyy", '/', "12/24/2026", 46380},
      {"month first, one-digit fields", "m/d/yyyy", '/', "3/7/2026", 46088},
      {"dashes for slashes", "m/d/yyyy", '/', "12-24-2026", 46380},
      {"blanks around the text", "m/d/yyyy", '/', "  12/24/2026 ", 46380},
      {"month name first", "m/d/yyyy", '/', "Dec 24 2026", 46380},
      {"month name in the middle", "m/d/yyyy", '/', "24-December-2026", 46380},
      {"no year means this year", "m/d/yyyy", '/', "3/7", 46088},
      {"leap day", "m/d/yyyy", '/', "2/29/2000", 36585},
      {"the origin", "m/d/yyyy", '/', "12/30/1899", 0.0},
      {"file-time epoch", "m/d/yyyy", '/', "1/1/1601", -109205},
      {"day first", "dd.mm.yyyy", '.', "24.12.2026", 46380},
      {"day first, slashes", "dd.mm.yyyy", '.', "7/3/2026", 46088},
      {"year first", "yyyy-mm-dd", '-', "2026-12-24", 46380},
      {"year first, two fields are month and day", "yyyy-mm-dd", '-', "3-7", 46088},
      {"day first with a month name format", "dd-mmm-yyyy", '-', "07-Mar-2026", 46088},
      {"not a leap year", "m/d/yyyy", '/', "2/29/1900", 0},
      {"month 13", "m/d/yyyy", '/', "13/1/2026", 0},
      {"day 32 in day-first order", "dd.mm.yyyy", '.', "32.01.2026", 0},
      {"month-first text in day-first order", "dd.mm.yyyy", '.', "12.24.2026", 0},
      {"empty text", "m/d/yyyy", '/', "", 0},
      {"one field", "m/d/yyyy", '/', "12", 0},
      {"four fields", "m/d/yyyy", '/', "1/2/2026/4", 0},
      {"empty field", "m/d/yyyy", '/', "12//2026", 0},
      {"trailing garbage", "m/d/yyyy", '/', "12/24/2026x", 0},
      {"five-digit year", "m/d/yyyy", '/', "12/24/20266", 0},
      {"two month names", "m/d/yyyy", '/', "Dec Jan 2026", 0},
      {"year zero", "m/d/yyyy", '/', "1/1/0000", 0},
  };
  for (const TParseCase& C : Cases) {
    DateLocale(C.Format, C.Sep);
    qor::QORRaiseDateError = false;
    EXPECT_EQ(qor::Str2Date(C.Text), C.Want) << C.Name;
    qor::QORRaiseDateError = true;
    if (C.Want == 0 && std::string(C.Name) != "the origin")
      EXPECT_THROW(qor::Str2Date(C.Text), vcl::EConvertError) << C.Name;
    else
      EXPECT_EQ(qor::Str2Date(C.Text), C.Want) << C.Name;
  }
}

TEST_F(Dates, TwoDigitYearsFollowTheSelectedRule) {
  struct TCase {
    const char* Name;
    qor::TQOR2DigitYr Rule;
    Word CutOff;
    const char* Text;
    Word Year;
  };
  const TCase Cases[] = {
      {"none keeps the year as typed", qor::dyNone, 1969, "1/2/03", 3},
      {"none keeps 99", qor::dyNone, 1969, "1/2/99", 99},
      {"cut-off 1969: 00 is 2000", qor::dyCutOff, 1969, "1/2/00", 2000},
      {"cut-off 1969: 68 is 2068", qor::dyCutOff, 1969, "1/2/68", 2068},
      {"cut-off 1969: 69 is 1969", qor::dyCutOff, 1969, "1/2/69", 1969},
      {"cut-off 1969: 99 is 1999", qor::dyCutOff, 1969, "1/2/99", 1999},
      {"cut-off 1969: one digit", qor::dyCutOff, 1969, "1/2/5", 2005},
      {"cut-off 1950: 49 is 2049", qor::dyCutOff, 1950, "1/2/49", 2049},
      {"cut-off 1950: 50 is 1950", qor::dyCutOff, 1950, "1/2/50", 1950},
      {"cut-off 2030: 29 is 2129", qor::dyCutOff, 2030, "1/2/29", 2129},
      {"cut-off 2030: 30 is 2030", qor::dyCutOff, 2030, "1/2/30", 2030},
      {"relative: 75 is 2075 seen from 2026", qor::dyRelative, 1969, "1/2/75", 2075},
      {"relative: 76 is 1976 seen from 2026", qor::dyRelative, 1969, "1/2/76", 1976},
      {"relative: 26 is 2026", qor::dyRelative, 1969, "1/2/26", 2026},
      {"four digits are never completed", qor::dyCutOff, 1969, "1/2/0003", 3},
      {"three digits are never completed", qor::dyRelative, 1969, "1/2/099", 99},
  };
  for (const TCase& C : Cases) {
    qor::QOR2DigitYr = C.Rule;
    qor::QOR2DigitCutOff = C.CutOff;
    Word Y, M, D;
    qor::OptDecodeDateW(qor::Str2Date(C.Text), Y, M, D);
    EXPECT_EQ(Y, C.Year) << C.Name;
    EXPECT_EQ(M, 1) << C.Name;
    EXPECT_EQ(D, 2) << C.Name;
  }
  // The relative window moves with the clock.
  qor::QOR2DigitYr = qor::dyRelative;
  FClock.SetNow(At(2090, 6, 1));
  Word Y, M, D;
  qor::OptDecodeDateW(qor::Str2Date("1/2/30"), Y, M, D);
  EXPECT_EQ(Y, 2130);
}

TEST_F(Dates, FormatLettersRenderEveryPart) {
  const TDateTime DT = At(2026, 3, 7, 14, 5, 9, 42);
  const std::pair<const char*, const char*> Cases[] = {
      {"d/m/yy", "7/3/26"},
      {"dd mm yyyy", "07 03 2026"},
      {"DD-MM-YYYY", "07-03-2026"},
      {"ddd dddd", "Sat Saturday"},
      {"mmm mmmm", "Mar March"},
      {"h:n:s", "14:5:9"},
      {"hh:mm:ss", "14:05:09"},
      {"hh mm", "14 05"},
      {"h:nn am/pm", "2:05 pm"},
      {"h:nn AM/PM", "2:05 PM"},
      {"h a/p", "2 p"},
      {"h ampm", "2 PM"},
      {"s.zzz", "9.042"},
      {"s.z", "9.42"},
      {"'d' dd \"yy\"yy", "d 07 yy26"},
      {"ddddd", "3/7/2026"},
      {"dddddd", "Saturday, March 7, 2026"},
      {"t", "2:05 PM"},
      {"tt", "2:05:09 PM"},
      {"c", "3/7/2026 2:05:09 PM"},
      {"yyyy.mm.dd", "2026.03.07"},
  };
  for (const auto& [Fmt, Want] : Cases) EXPECT_EQ(qor::Date2FormatStr(DT, Fmt), Want) << Fmt;
  EXPECT_EQ(qor::Time2FormatStr(At(2026, 3, 7), "h:nn ampm"), "12:00 AM");
  EXPECT_EQ(qor::Date2FormatStr(At(2026, 3, 7), "c"), "3/7/2026");   // no time at midnight
  EXPECT_EQ(qor::Time2FormatStr(At(2026, 3, 7, 12, 30), "h:nn ampm"), "12:30 PM");
  EXPECT_EQ(qor::Date2FormatStr(At(1, 1, 1), "yyyy/mm/dd"), "0001/01/01");
  vcl::DateSeparator = '.';
  vcl::TimeSeparator = '.';
  EXPECT_EQ(qor::Date2FormatStr(DT, "d/m/yyyy h:nn"), "7.3.2026 14.05");
}

TEST_F(Dates, Str2TimeReadsShortLongAndTwelveHourTimes) {
  struct TCase {
    const char* Text;
    int H, N, S, MS;   // H < 0: not a time
  };
  const TCase Cases[] = {
      {"13:05", 13, 5, 0, 0},          {"1:05 PM", 13, 5, 0, 0},      {"1:05 pm", 13, 5, 0, 0},
      {"1:05PM", 13, 5, 0, 0},         {"12:00 AM", 0, 0, 0, 0},      {"12:30 PM", 12, 30, 0, 0},
      {"11:59:59 PM", 23, 59, 59, 0},  {"PM 1:05", 13, 5, 0, 0},      {"1 PM", 13, 0, 0, 0},
      {"7:5:3.25", 7, 5, 3, 250},      {"23:59:59.999", 23, 59, 59, 999}, {" 08:00 ", 8, 0, 0, 0},
      {"9:15 a", 9, 15, 0, 0},         {"25:00", -1, 0, 0, 0},        {"13:00 PM", -1, 0, 0, 0},
      {"1:60", -1, 0, 0, 0},           {"1:05:60", -1, 0, 0, 0},      {"13", -1, 0, 0, 0},
      {"", -1, 0, 0, 0},               {"noon", -1, 0, 0, 0},         {"1:05 XM", -1, 0, 0, 0},
      {"1:", -1, 0, 0, 0},
  };
  for (const TCase& C : Cases) {
    qor::QORRaiseDateError = false;
    const TDateTime T = qor::Str2Time(C.Text);
    if (C.H < 0) {
      EXPECT_EQ(T, 0) << C.Text;
      qor::QORRaiseDateError = true;
      EXPECT_THROW(qor::Str2Time(C.Text), vcl::EConvertError) << C.Text;
    } else {
      EXPECT_EQ(T, qor::QOREncodeTime(C.H, C.N, C.S, C.MS)) << C.Text;
    }
  }
  vcl::TimeAMString = "vorm.";
  vcl::TimePMString = "nachm.";
  EXPECT_EQ(qor::Str2Time("3:00 nachm."), qor::QOREncodeTime(15, 0, 0, 0));
}

TEST_F(Dates, EveryFormatterOutputParsesBack) {
  const TDateTime Dates[] = {At(1601, 1, 1), At(1899, 12, 29), At(1899, 12, 30), At(1900, 2, 28), At(1900, 3, 1),
                             At(2000, 2, 29), At(2024, 12, 31), At(2026, 1, 9), At(2068, 7, 4), At(9999, 12, 31)};
  struct TLocale {
    const char* Format;
    vcl::Char Sep;
  };
  const TLocale Locales[] = {{"m/d/yyyy", '/'}, {"dd.mm.yyyy", '.'}, {"yyyy-mm-dd", '-'}, {"d-mmm-yyyy", '-'},
                             {"mmmm d, yyyy", '/'}, {"d/m/yy", '/'}};
  for (const TLocale& L : Locales) {
    DateLocale(L.Format, L.Sep);
    for (TDateTime D : Dates) {
      Word Y, M, Day;
      qor::OptDecodeDateW(D, Y, M, Day);
      // Two-digit output parses back inside the cut-off window only.
      if (std::string(L.Format) == "d/m/yy" && (Y < 1969 || Y > 2068)) continue;
      const std::string Text = qor::Date2Str(D);
      EXPECT_EQ(qor::Str2Date(Text), D) << L.Format << ": " << Text;
    }
  }
  const char* const Formats[] = {"yyyy-mm-dd hh:nn:ss.zzz", "dddd, mmmm d, yyyy", "d mmm yy h:nn am/pm",
                                 "\"day\" d \"of\" mmmm yyyy", "c", "yyyymmddhhnnss"};
  const TDateTime Values[] = {At(2026, 3, 7, 14, 5, 9, 42), At(2000, 2, 29, 0, 0, 1), At(2026, 12, 24, 12, 0, 0),
                              At(1999, 1, 1, 23, 59, 59, 999), At(2026, 1, 9)};
  for (const char* F : Formats)
    for (TDateTime V : Values) {
      const std::string Text = qor::Date2FormatStr(V, F);
      const TDateTime Back = qor::StrFormat2Date(Text, F);
      EXPECT_EQ(qor::Date2FormatStr(Back, F), Text) << F;
      EXPECT_EQ(qor::Date2FormatStr(Back, "yyyymmdd"), qor::Date2FormatStr(V, "yyyymmdd")) << F << ": " << Text;
    }
  // Times: the short format keeps minutes, the long one seconds, under 12- and 24-hour locales.
  for (const char* Short : {"h:nn AMPM", "hh:nn"})
    for (int Minute = 0; Minute < 24 * 60; Minute += 7) {
      vcl::ShortTimeFormat = Short;
      vcl::LongTimeFormat = std::string(Short) == "hh:nn" ? "hh:nn:ss" : "h:nn:ss AMPM";
      const TDateTime T = qor::QOREncodeTime(static_cast<Word>(Minute / 60), static_cast<Word>(Minute % 60),
                                             static_cast<Word>(Minute % 60), 0);
      EXPECT_EQ(qor::Str2Time(qor::Time2FormatStr(T, vcl::ShortTimeFormat)),
                qor::QOREncodeTime(static_cast<Word>(Minute / 60), static_cast<Word>(Minute % 60), 0, 0))
          << Short << " " << Minute;
      EXPECT_EQ(qor::Str2Time(qor::Time2Str(T)), T) << Short << " " << Minute;
    }
}

TEST_F(Dates, ZeroIsBlankOnlyWhileBlankWhenZero) {
  EXPECT_EQ(qor::Date2Str(0), "12/30/1899");
  EXPECT_EQ(qor::Time2Str(0), "12:00:00 AM");
  qor::QORBlankWhenZero = true;
  EXPECT_EQ(qor::Date2Str(0), "");
  EXPECT_EQ(qor::Date2FormatStr(0, "yyyy"), "");
  EXPECT_EQ(qor::Time2Str(0), "");
  EXPECT_EQ(qor::Time2FormatStr(0, "hh:nn"), "");
  EXPECT_EQ(qor::Date2Str(1), "12/31/1899");
  EXPECT_EQ(qor::Time2FormatStr(0.5, "hh:nn"), "12:00");
}

TEST_F(Dates, FileTimesCountTicksFromTheYear1601) {
  struct TCase {
    const char* Name;
    TDateTime DT;
    int64_t Ticks;
  };
  const TCase Cases[] = {
      {"the epoch", -109205, 0},
      {"six hours after the epoch", -109205.25, 216000000000},
      {"the day origin", 0, 94353120000000000},
      {"the Unix epoch", 25569, 116444736000000000},
      {"noon of the first day of 2000", 36526.5, (36526 + 109205) * 864000000000LL + 432000000000LL},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(qor::DateTime2FileTime(C.DT), C.Ticks) << C.Name;
    EXPECT_EQ(qor::FileTime2DateTime(C.Ticks), C.DT) << C.Name;
  }
  const TDateTime Odd = At(2026, 12, 24, 10, 30, 15, 123);
  EXPECT_NEAR(qor::FileTime2DateTime(qor::DateTime2FileTime(Odd)), Odd, 1e-11);
  EXPECT_THROW(qor::DateTime2FileTime(-109206), vcl::EConvertError);
  EXPECT_THROW(qor::FileTime2DateTime(-1), vcl::EConvertError);
}

TEST_F(Dates, ArithmeticKeepsTheTimeAndClampsTheDayOfMonth) {
  struct TCase {
    const char* Name;
    TDateTime Got;
    TDateTime Want;
  };
  const TCase Cases[] = {
      {"a month after 31 January of a leap year", qor::AddMonths(At(2024, 1, 31, 8), 1), At(2024, 2, 29, 8)},
      {"a month after 31 January", qor::AddMonths(At(2023, 1, 31), 1), At(2023, 2, 28)},
      {"a month before 31 March", qor::SubtractMonths(At(2024, 3, 31), 1), At(2024, 2, 29)},
      {"twelve months over the year end", qor::AddMonths(At(2026, 12, 24), 12), At(2027, 12, 24)},
      {"thirteen months back", qor::SubtractMonths(At(2026, 1, 15), 13), At(2024, 12, 15)},
      {"a year after a leap day", qor::AddYrs(At(2024, 2, 29), 1), At(2025, 2, 28)},
      {"four years after a leap day", qor::AddYrs(At(2024, 2, 29), 4), At(2028, 2, 29)},
      {"years back", qor::SubtractYrs(At(2000, 2, 29), 100), At(1900, 2, 28)},
      {"a quarter", qor::AddQuarters(At(2026, 11, 30), 1), At(2027, 2, 28)},
      {"quarters back", qor::SubtractQuarters(At(2026, 5, 31), 1), At(2026, 2, 28)},
      {"a semester", qor::AddSemesters(At(2026, 8, 31), 1), At(2027, 2, 28)},
      {"semesters back", qor::SubtractSemesters(At(2026, 8, 31), 2), At(2025, 8, 31)},
      {"days", qor::AddDays(At(2026, 12, 24, 10), 8), At(2027, 1, 1, 10)},
      {"days back over the origin", qor::SubtractDays(At(1899, 12, 30, 6), 1), At(1899, 12, 29, 6)},
      {"days forward over the origin", qor::AddDays(At(1899, 12, 28, 18), 3), At(1899, 12, 31, 18)},
      {"weeks", qor::AddWeeks(At(2026, 12, 24), 2), At(2027, 1, 7)},
      {"weeks back", qor::SubtractWeeks(At(2024, 3, 7), 2), At(2024, 2, 22)},
      {"months before the origin", qor::AddMonths(At(1899, 11, 30, 6), 1), At(1899, 12, 30, 6)},
      {"hours over midnight", qor::AddHrs(At(2026, 12, 24, 23), 2), At(2026, 12, 25, 1)},
      {"hours back over the origin", qor::SubtractHrs(At(1899, 12, 30, 6), 12), At(1899, 12, 29, 18)},
      {"fractional hours", qor::AddHrs(At(2026, 1, 1), 1.5L), At(2026, 1, 1, 1, 30)},
      {"minutes back over midnight", qor::SubtractMins(At(2026, 1, 1, 0, 10), 30), At(2025, 12, 31, 23, 40)},
      {"minutes", qor::AddMins(At(2026, 1, 1, 23, 50), 20), At(2026, 1, 2, 0, 10)},
      {"seconds", qor::AddSecs(At(2026, 1, 1, 23, 59, 59), 2), At(2026, 1, 2, 0, 0, 1)},
      {"seconds back", qor::SubtractSecs(At(2026, 1, 1), 1), At(2025, 12, 31, 23, 59, 59)},
  };
  for (const TCase& C : Cases) EXPECT_EQ(Show(C.Got), Show(C.Want)) << C.Name;
  EXPECT_THROW(qor::AddYrs(At(9999, 6, 1), 1), vcl::EConvertError);
  EXPECT_THROW(qor::SubtractMonths(At(1, 1, 1), 1), vcl::EConvertError);
}

// Values whose date lies outside the years 1 to 9999 have no text that reads back: formatting,
// decoding and arithmetic that would produce one raise EConvertError instead of writing garbage.
TEST_F(Dates, ValuesOutsideTheYears1To9999RaiseInsteadOfWritingUnreadableText) {
  const TDateTime nan = std::nan(""), inf = HUGE_VAL;
  const TDateTime last = At(9999, 12, 31, 23, 59), first = At(1, 1, 1, 12);
  struct TCase {
    const char* Name;
    std::function<void()> Call;
  };
  const TCase Cases[] = {
      {"Date2Str of NaN", [&] { (void)qor::Date2Str(nan); }},
      {"Date2Str of 1e300", [&] { (void)qor::Date2Str(1e300); }},
      {"Date2Str of -1e300", [&] { (void)qor::Date2Str(-1e300); }},
      {"Date2Str of infinity", [&] { (void)qor::Date2Str(inf); }},
      {"Date2Str of the day after 9999-12-31", [&] { (void)qor::Date2Str(2958466.0); }},
      {"Date2Str of the day before 0001-01-01", [&] { (void)qor::Date2Str(-693594.5); }},
      {"Date2FormatStr of NaN", [&] { (void)qor::Date2FormatStr(nan, "yyyy-mm-dd hh:nn"); }},
      {"Time2Str of NaN", [&] { (void)qor::Time2Str(nan); }},
      {"Time2FormatStr of 1e300", [&] { (void)qor::Time2FormatStr(1e300, "hh:nn"); }},
      {"decoding NaN", [&] { Word y, m, d; qor::OptDecodeDateW(nan, y, m, d); }},
      {"decoding 1e300", [&] { Word y, m, d; qor::OptDecodeDateW(1e300, y, m, d); }},
      {"decoding the time of NaN", [&] { Word h, n, s, ms; qor::QORDecodeTime(nan, h, n, s, ms); }},
      {"a day after 9999-12-31", [&] { (void)qor::AddDays(last, 1); }},
      {"a day before 0001-01-01", [&] { (void)qor::SubtractDays(first, 1); }},
      {"a week after 9999-12-30", [&] { (void)qor::AddWeeks(At(9999, 12, 30), 1); }},
      {"an hour past the last minute", [&] { (void)qor::AddHrs(last, 1); }},
      {"a huge number of seconds", [&] { (void)qor::AddSecs(At(2026, 1, 1), 1e300L); }},
      {"seconds added to NaN", [&] { (void)qor::AddSecs(nan, 1); }},
      {"a month added to 1e300", [&] { (void)qor::AddMonths(1e300, 1); }},
      {"a month added to NaN", [&] { (void)qor::AddMonths(nan, 1); }},
  };
  for (const TCase& C : Cases) EXPECT_THROW(C.Call(), vcl::EConvertError) << C.Name;
  // The corners themselves still work.
  EXPECT_EQ(qor::Date2Str(At(9999, 12, 31)), "12/31/9999");
  EXPECT_EQ(qor::Date2Str(At(1, 1, 1)), "1/1/0001");
  EXPECT_EQ(Show(qor::AddMins(At(9999, 12, 31, 23, 58), 1)), Show(last));
}

} // namespace

namespace {

// The library's own calendar and formatter against the platform's, over the whole year range
// and the format letters both know.
TEST_F(Dates, AgreeWithThePlatformCalendarAndFormatter) {
  for (int Day = -693593; Day <= 2958465; Day += 97) {
    const double DT = Day;
    qor::Word Y, M, D, VY, VM, VD;
    qor::OptDecodeDateW(DT, Y, M, D);
    vcl::DecodeDate(DT, VY, VM, VD);
    ASSERT_EQ(std::vector<qor::Word>({Y, M, D}), std::vector<qor::Word>({VY, VM, VD})) << Day;
    ASSERT_EQ(qor::OptEncodeDateW(Y, M, D), vcl::EncodeDate(Y, M, D)) << Day;
    ASSERT_EQ(qor::ISODayOfWeek(DT), qor::DOW2ISODOW(static_cast<qor::Word>(vcl::DayOfWeek(DT)))) << Day;
  }
  const char* const Formats[] = {"m/d/yyyy", "dd.mm.yy", "dddd, mmmm d, yyyy", "ddd mmm", "hh:nn:ss.zzz",
                                 "h:nn am/pm", "h:nn AMPM", "c", "ddddd t", "yyyy-mm-dd hh:mm", "'quoted' d"};
  const double Values[] = {0, 0.5, -1.25, 36585.75, 46380 + 10.5 / 24, 2958465.999};
  for (const char* F : Formats)
    for (double V : Values) EXPECT_EQ(qor::Date2FormatStr(V, F), vcl::FormatDateTime(F, V)) << F << " " << V;
}

} // namespace
