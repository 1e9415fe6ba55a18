// Date and time routines of the date, time, month and day-of-week edits and the date-time label.
//
// Values are the platform's TDateTime (days since 30 December 1899, the time of day in the
// fraction, after the minus sign before that origin). "Now" comes from the clock service, names
// and separators from the platform's locale settings, and the parsers and formatters read the
// library's globals: QOR2DigitYr / QOR2DigitCutOff complete two-digit years, the parsers raise
// EConvertError only while QORRaiseDateError is set (otherwise bad text gives 0), and the
// formatters give '' for the value 0 while QORBlankWhenZero is set. Every formatter's output
// parses back with its parser under the same settings: Date2Str with Str2Date,
// Date2FormatStr(., F) with StrFormat2Date(., F), Time2FormatStr with the short or long time
// format and Time2Str with Str2Time.
//
// Format letters (case-insensitive, as the platform's FormatDateTime): d dd ddd dddd ddddd
// (ShortDateFormat) dddddd (LongDateFormat), m mm mmm mmmm (minutes right after h or hh),
// yy yyyy, h hh, n nn, s ss, z zzz, t (ShortTimeFormat) tt (LongTimeFormat), c (short date, then
// the long time unless it is midnight), am/pm a/p ampm (12-hour clock), / (DateSeparator), : (TimeSeparator), and literal
// text in "double" or 'single' quotes.
#pragma once

#include "base/QORTypes.h"

#include <cstdint>
#include <string_view>

namespace qor {

using vcl::TDateTime;
using vcl::Word;

// ---- encoding ----------------------------------------------------------------------------------

/// The date of year 1..9999, month 1..12, day 1..days of the month; EConvertError naming the
/// wrong part otherwise.
TDateTime OptEncodeDateW(Word Year, Word Month, Word Day);
/// The year, month and day of a value (its date part).
void OptDecodeDateW(TDateTime DT, Word& Year, Word& Month, Word& Day);
/// The time of hour 0..23, minute and second 0..59, millisecond 0..999; EConvertError otherwise.
TDateTime QOREncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
/// Hour, minute, second and millisecond of a value's time of day (rounded to the millisecond).
void QORDecodeTime(TDateTime DT, Word& Hour, Word& Min, Word& Sec, Word& MSec);

// ---- today -------------------------------------------------------------------------------------

/// Today's date (without time) from the clock service.
TDateTime QORToday();
/// This year, from the clock service.
Word OptThisYear();
Word ThisYear();
/// This month 1..12.
Word OptThisMonth();
/// Today's day of the week, 1 = Sunday ... 7 = Saturday.
Word ThisDOW();
/// Today's ISO day of the week, 1 = Monday ... 7 = Sunday.
Word ThisISODOW();

// ---- calendar ----------------------------------------------------------------------------------

bool IsLeapYear(Word Year);
/// 1 = Monday ... 7 = Sunday.
Word ISODayOfWeek(TDateTime DT);
/// Converts 1 = Sunday ... 7 = Saturday to 1 = Monday ... 7 = Sunday; 0 (and anything outside
/// 1..7) gives 0.
Word DOW2ISODOW(Word DOW);
/// The inverse of DOW2ISODOW; 0 (and anything outside 1..7) gives 0.
Word ISODOW2DOW(Word ISODOW);
/// The month 1..12 whose short or long locale name equals S (ignoring case and surrounding
/// blanks), 0 when none.
Word MonthName2Month(std::string_view S);
/// The day 1 = Sunday ... 7 whose short or long locale name equals S, 0 when none.
Word DayName2DOW(std::string_view S);

// ---- text --------------------------------------------------------------------------------------

/// Reads a date in the day, month and year order of ShortDateFormat, the parts separated by
/// DateSeparator (or '/', '-', '.', ',' or blanks); a month may be a locale name; without a year, this
/// year. Two-digit years follow QOR2DigitYr. Bad text raises EConvertError while
/// QORRaiseDateError is set and gives 0 otherwise.
TDateTime Str2Date(std::string_view S);
/// Reads S by the format letters of Fmt (date and, when Fmt has them, time). Same error rule.
TDateTime StrFormat2Date(std::string_view S, std::string_view Fmt);
/// Reads a time of day: hour[:minute[:second[.millisecond]]] with TimeSeparator and
/// DecimalSeparator, and TimeAMString / TimePMString (or AM / PM) before or after it. Same error rule.
TDateTime Str2Time(std::string_view S);

/// As Str2Date, StrFormat2Date and Str2Time, but answering False for bad text instead of raising
/// or giving 0 (whatever QORRaiseDateError says); Result is set only on success. For readers that
/// must tell a bad text from 30 December 1899 or midnight, such as a control while it is typed in.
bool TryStr2Date(std::string_view S, TDateTime& Result);
bool TryStrFormat2Date(std::string_view S, std::string_view Fmt, TDateTime& Result);
bool TryStr2Time(std::string_view S, TDateTime& Result);

/// The value in ShortDateFormat; '' for 0 while QORBlankWhenZero.
String Date2Str(TDateTime DT);
/// The value in the format Fmt; '' for 0 while QORBlankWhenZero.
String Date2FormatStr(TDateTime DT, std::string_view Fmt);
/// The time in LongTimeFormat; '' for 0 while QORBlankWhenZero.
String Time2Str(TDateTime DT);
/// The time in the format Fmt; '' for 0 while QORBlankWhenZero.
String Time2FormatStr(TDateTime DT, std::string_view Fmt);

// ---- file times --------------------------------------------------------------------------------

/// 100-nanosecond ticks since 1 January 1601 (TDateTime -109205); EConvertError before that.
int64_t DateTime2FileTime(TDateTime DT);
/// The value of a file time; EConvertError for a negative one.
TDateTime FileTime2DateTime(int64_t FileTime);

// ---- arithmetic --------------------------------------------------------------------------------
// Days and weeks move the date and keep the time; months, quarters (3), semesters (6) and years
// (12 months) keep the day, or take the last day of a shorter month (31 January + 1 month is
// 28 or 29 February); EConvertError outside years 1..9999. Hours, minutes and seconds are plain
// time arithmetic without wrap at midnight. All work on the continuous time line, also before
// the origin.

TDateTime AddDays(TDateTime DT, int N);
TDateTime SubtractDays(TDateTime DT, int N);
TDateTime AddWeeks(TDateTime DT, int N);
TDateTime SubtractWeeks(TDateTime DT, int N);
TDateTime AddMonths(TDateTime DT, int N);
TDateTime SubtractMonths(TDateTime DT, int N);
TDateTime AddQuarters(TDateTime DT, int N);
TDateTime SubtractQuarters(TDateTime DT, int N);
TDateTime AddSemesters(TDateTime DT, int N);
TDateTime SubtractSemesters(TDateTime DT, int N);
TDateTime AddYrs(TDateTime DT, int N);
TDateTime SubtractYrs(TDateTime DT, int N);
TDateTime AddHrs(TDateTime DT, long double N);
TDateTime SubtractHrs(TDateTime DT, long double N);
TDateTime AddMins(TDateTime DT, long double N);
TDateTime SubtractMins(TDateTime DT, long double N);
TDateTime AddSecs(TDateTime DT, long double N);
TDateTime SubtractSecs(TDateTime DT, long double N);

} // namespace qor
