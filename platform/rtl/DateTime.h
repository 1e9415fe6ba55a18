// TDateTime: days since 30 December 1899 (= 0) in a double, the time of day in the fraction.
//
// Encoding, decoding, the clock (through the clock service, so tests can set "now"),
// FormatDateTime with the platform's format letters, and the text conversions that read the
// locale settings (ShortDateFormat order, DateSeparator, TimeSeparator, AM/PM strings).
#pragma once

#include "platform/rtl/String.h"

#include <cstdint>

namespace vcl {

using TDateTime = double;
using TDate = double;
using TTime = double;
using Word = uint16_t;

constexpr double MSecsPerDay = 86400000.0;
/// 1 January 1601, the file-time epoch, as a TDateTime.
constexpr TDateTime FileTimeEpoch = -109205.0;

bool IsLeapYear(Word Year);
/// Days in a month of a year (1..12); 0 for an invalid month.
Word DaysInAMonth(Word Year, Word Month);

/// Year 1..9999, month 1..12, day 1..days in month; EConvertError otherwise.
TDateTime EncodeDate(Word Year, Word Month, Word Day);
bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Result);
void DecodeDate(TDateTime DT, Word& Year, Word& Month, Word& Day);
/// Hour 0..23, minute and second 0..59, millisecond 0..999; EConvertError otherwise.
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Result);
void DecodeTime(TDateTime DT, Word& Hour, Word& Min, Word& Sec, Word& MSec);
/// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime DT);

/// A date and a time of day as one value. Before 30 December 1899 the fraction counts forward
/// from the day although the value is negative: day -1 at 06:00 is -1.25.
TDateTime CombineDateTime(TDate D, TTime T);

/// How StrToDate reads a two-digit year: 0 puts it in the current century; N > 0 puts it in the
/// hundred years that start N years before the clock's current year (default 50).
extern Word TwoDigitYearCenturyWindow;

/// Whole part and fraction (toward zero, as the platform's Int and Frac).
double Int(double X);
double Frac(double X);

/// Local date and time from the clock service.
TDateTime Now();
TDateTime Date();
TDateTime Time();

/// Formats with the letters d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
/// t tt c am/pm a/p ampm, "quoted" and 'quoted' literals, / (DateSeparator) and : (TimeSeparator).
String FormatDateTime(std::string_view Format, TDateTime DT);
String DateToStr(TDateTime DT);       // ShortDateFormat
String TimeToStr(TDateTime DT);       // LongTimeFormat
String DateTimeToStr(TDateTime DT);   // date, then the time when it is not midnight

/// Parse in the order of ShortDateFormat with DateSeparator; EConvertError naming the text.
TDateTime StrToDate(std::string_view S);
TDateTime StrToTime(std::string_view S);
TDateTime StrToDateTime(std::string_view S);
bool TryStrToDate(std::string_view S, TDateTime& Result);
bool TryStrToTime(std::string_view S, TDateTime& Result);
bool TryStrToDateTime(std::string_view S, TDateTime& Result);

/// ISO 8601 text ("2024-02-29", "13:05:00", "2024-02-29 13:05:00.250") as stored in databases.
String DateTimeToISO(TDateTime DT, bool WithDate = true, bool WithTime = true);
bool TryISOToDateTime(std::string_view S, TDateTime& Result);

} // namespace vcl
