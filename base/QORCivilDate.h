// Proleptic Gregorian day arithmetic shared by the date and time-zone routines.
//
// Day numbers count from 30 December 1899 (day 0), the platform's TDateTime origin. A TDateTime
// before that origin keeps its time of day as a positive fraction after the minus sign
// (-1.25 is 29 December 1899, 06:00), so conversions split day and fraction explicitly instead
// of flooring the value.
#pragma once

#include <cmath>
#include <cstdint>

namespace qor::civil {

/// Days from 30 December 1899 to the given date (any year, month 1..12, day 1..31).
constexpr int64_t DaysFromCivil(int64_t Y, unsigned M, unsigned D) {
  Y -= M <= 2;
  const int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const auto YoE = static_cast<unsigned>(Y - Era * 400);
  const unsigned DoY = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
  const unsigned DoE = YoE * 365 + YoE / 4 - YoE / 100 + DoY;
  return Era * 146097 + static_cast<int64_t>(DoE) - 719468 + 25569;
}

/// The date of a day number (the inverse of DaysFromCivil).
constexpr void CivilFromDays(int64_t Days, int64_t& Y, unsigned& M, unsigned& D) {
  const int64_t Z = Days - 25569 + 719468;
  const int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const auto DoE = static_cast<unsigned>(Z - Era * 146097);
  const unsigned YoE = (DoE - DoE / 1460 + DoE / 36524 - DoE / 146096) / 365;
  const unsigned DoY = DoE - (365 * YoE + YoE / 4 - YoE / 100);
  const unsigned MP = (5 * DoY + 2) / 153;
  D = DoY - (153 * MP + 2) / 5 + 1;
  M = MP < 10 ? MP + 3 : MP - 9;
  Y = static_cast<int64_t>(YoE) + Era * 400 + (M <= 2);
}

/// A / B rounded toward minus infinity (B > 0).
constexpr int64_t FloorDiv(int64_t A, int64_t B) { return A / B - ((A % B != 0) && (A < 0)); }

constexpr bool IsLeap(int64_t Y) { return (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0; }

constexpr unsigned DaysInMonth(int64_t Y, unsigned M) {
  constexpr unsigned Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return M == 2 && IsLeap(Y) ? 29 : Days[M - 1];
}

/// 0 = Sunday ... 6 = Saturday.
constexpr unsigned WeekDay(int64_t Days) {
  // Day 0 (30 December 1899) was a Saturday.
  const int64_t W = (Days + 6) % 7;
  return static_cast<unsigned>(W < 0 ? W + 7 : W);
}

/// Milliseconds of a TDateTime counted from the origin on a continuous axis (rounded to the
/// nearest millisecond), honouring the sign rule of the file comment.
inline int64_t DateTimeToMSecs(double DT) {
  const double Day = std::trunc(DT);
  const double Frac = std::fabs(DT - Day);
  return static_cast<int64_t>(Day) * 86400000 + static_cast<int64_t>(std::llround(Frac * 86400000.0));
}

/// The TDateTime of a continuous millisecond count (the inverse of DateTimeToMSecs).
inline double MSecsToDateTime(int64_t MS) {
  int64_t Day = MS / 86400000;
  int64_t Rem = MS % 86400000;
  if (Rem < 0) {
    Rem += 86400000;
    --Day;
  }
  const double Frac = static_cast<double>(Rem) / 86400000.0;
  return Day >= 0 ? static_cast<double>(Day) + Frac : static_cast<double>(Day) - Frac;
}

/// Seconds of the Unix epoch (1970-01-01 00:00) as a day number: 25569.
constexpr int64_t UnixEpochDays = 25569;

} // namespace qor::civil
