// Date and time routines (see QORDates.h).
//
// One tokenizer reads format texts for both the formatter and the format parser, so the two
// agree on every letter. The formatter writes digits straight into the result and keeps the
// tokens of the last format used, since a control formats with the same format again and again.
#include "base/QORDates.h"

#include "base/QORCivilDate.h"
#include "base/QORSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <optional>
#include <vector>

namespace qor {

namespace {

using civil::DaysFromCivil;

[[noreturn]] void RaiseConvert(const String& Text) { throw vcl::EConvertError(Text); }

// ---- continuous time line ------------------------------------------------------------------------

/// A TDateTime as a point on a continuous day axis (-1.25, 29 Dec 1899 06:00, becomes -0.75).
double ToLine(TDateTime DT) {
  if (DT >= 0) return DT;
  const double Day = std::trunc(DT);
  return Day + std::fabs(DT - Day);
}

/// A point of the continuous axis in the platform's encoding.
TDateTime FromLine(double L) {
  if (L >= 0) return L;
  const double Day = std::floor(L);
  const double Frac = L - Day;
  return Frac == 0 ? Day : Day - Frac;
}

/// The day number (date part) of a value.
int64_t DayOf(TDateTime DT) { return static_cast<int64_t>(std::trunc(DT)); }

/// The day numbers of 1 January 0001 and 31 December 9999.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;

/// Raises EConvertError for a value whose date lies outside the years 1 to 9999 (NaN and the
/// infinities included): no text written for it would read back.
void CheckDateRange(TDateTime DT) {
  const double Day = std::trunc(DT);
  if (!(Day >= kFirstDay && Day <= kLastDay))
    RaiseConvert("The date value " + vcl::FloatToStr(DT) + " lies outside the years 1 to 9999");
}

/// Milliseconds of the time of day, 0..86399999, rounded; a value that rounds up to the next
/// midnight gives 86399999 so the date part is never changed by decoding the time.
int64_t TimeMSecsOf(TDateTime DT) {
  const double Frac = std::fabs(DT - std::trunc(DT));
  const auto MS = static_cast<int64_t>(std::llround(Frac * 86400000.0));
  return MS >= 86400000 ? 86399999 : MS;
}

struct TParts {
  int64_t Year = 0;
  unsigned Month = 0, Day = 0;
  unsigned Hour = 0, Min = 0, Sec = 0, MSec = 0;
  unsigned DOW = 0;   // 0 = Sunday
};

TParts Split(TDateTime DT) {
  CheckDateRange(DT);
  TParts P;
  const int64_t D = DayOf(DT);
  civil::CivilFromDays(D, P.Year, P.Month, P.Day);
  const int64_t MS = TimeMSecsOf(DT);
  P.Hour = static_cast<unsigned>(MS / 3600000);
  P.Min = static_cast<unsigned>(MS / 60000 % 60);
  P.Sec = static_cast<unsigned>(MS / 1000 % 60);
  P.MSec = static_cast<unsigned>(MS % 1000);
  P.DOW = civil::WeekDay(D);
  return P;
}

TDateTime Compose(int64_t Day, int64_t TimeMS) {
  const double T = static_cast<double>(TimeMS) / 86400000.0;
  const auto D = static_cast<double>(Day);
  return D < 0 ? D - T : D + T;
}

bool ValidDate(int64_t Y, unsigned M, unsigned D) {
  return Y >= 1 && Y <= 9999 && M >= 1 && M <= 12 && D >= 1 && D <= civil::DaysInMonth(Y, M);
}

// ---- format tokens -----------------------------------------------------------------------------

enum class TTok : uint8_t {
  Literal, Day, Day2, DayShort, DayLong, Month, Month2, MonthShort, MonthLong,
  Year2, Year4, Hour, Hour2, Min, Min2, Sec, Sec2, MSec, MSec3, AmPmLower, AmPmUpper, AmPmMixed,
  APLower, APUpper, AmPmLocale, DateSep, TimeSep,
  OptionalTime, OptionalTimeEnd   // "c": the time between them is left out at midnight
};

struct TToken {
  TTok Kind;
  String Text;   // Literal only
};

struct TFormat {
  std::vector<TToken> Tokens;
  bool Twelve = false;   // an am/pm token makes hours 12-hour
};

bool StartsWithNoCase(std::string_view S, size_t P, std::string_view W) {
  if (S.size() - P < W.size()) return false;
  for (size_t I = 0; I < W.size(); ++I) {
    char C = S[P + I];
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    if (C != W[I]) return false;
  }
  return true;
}

char Lower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

void AddLiteral(TFormat& F, std::string_view Text) {
  if (!F.Tokens.empty() && F.Tokens.back().Kind == TTok::Literal)
    F.Tokens.back().Text.append(Text);
  else
    F.Tokens.push_back({TTok::Literal, String(Text)});
}

void Tokenize(std::string_view S, TFormat& F, int Depth);

/// Expands a nested locale format (ddddd, t, c ...); the depth limit guards against a locale
/// format that names itself.
void Nested(TFormat& F, const String& Fmt, int Depth) {
  if (Depth < 3) Tokenize(Fmt, F, Depth + 1);
}

void Tokenize(std::string_view S, TFormat& F, int Depth) {
  size_t P = 0;
  bool LastWasHour = false;
  while (P < S.size()) {
    const char C = S[P];
    const char L = Lower(C);
    size_t Run = 1;
    while (P + Run < S.size() && Lower(S[P + Run]) == L) ++Run;
    bool Hour = false;
    if (C == '"' || C == '\'') {
      const size_t End = S.find(C, P + 1);
      const size_t Stop = End == std::string_view::npos ? S.size() : End;
      AddLiteral(F, S.substr(P + 1, Stop - P - 1));
      P = End == std::string_view::npos ? S.size() : End + 1;
      continue;
    }
    if (L == 'a') {
      if (StartsWithNoCase(S, P, "am/pm")) {
        const bool Up = S[P] == 'A', Up2 = S[P + 1] == 'M';
        F.Tokens.push_back({Up && Up2 ? TTok::AmPmUpper : (Up ? TTok::AmPmMixed : TTok::AmPmLower), {}});
        F.Twelve = true;
        P += 5;
        continue;
      }
      if (StartsWithNoCase(S, P, "a/p")) {
        F.Tokens.push_back({S[P] == 'A' ? TTok::APUpper : TTok::APLower, {}});
        F.Twelve = true;
        P += 3;
        continue;
      }
      if (StartsWithNoCase(S, P, "ampm")) {
        F.Tokens.push_back({TTok::AmPmLocale, {}});
        F.Twelve = true;
        P += 4;
        continue;
      }
      AddLiteral(F, S.substr(P, 1));
      ++P;
      continue;
    }
    switch (L) {
    case 'd':
      if (Run >= 6) Nested(F, vcl::LongDateFormat, Depth);
      else if (Run == 5) Nested(F, vcl::ShortDateFormat, Depth);
      else F.Tokens.push_back({Run == 1 ? TTok::Day : Run == 2 ? TTok::Day2 : Run == 3 ? TTok::DayShort : TTok::DayLong, {}});
      P += std::min<size_t>(Run, 6);
      break;
    case 'm':
      if (LastWasHour && Run <= 2) {
        F.Tokens.push_back({Run == 1 ? TTok::Min : TTok::Min2, {}});
      } else {
        const size_t N = std::min<size_t>(Run, 4);
        F.Tokens.push_back({N == 1 ? TTok::Month : N == 2 ? TTok::Month2 : N == 3 ? TTok::MonthShort : TTok::MonthLong, {}});
        Run = N;
      }
      P += std::min<size_t>(Run, 4);
      break;
    case 'y':
      F.Tokens.push_back({Run <= 2 ? TTok::Year2 : TTok::Year4, {}});
      P += Run;
      break;
    case 'h':
      F.Tokens.push_back({Run == 1 ? TTok::Hour : TTok::Hour2, {}});
      P += std::min<size_t>(Run, 2);
      Hour = true;
      break;
    case 'n':
      F.Tokens.push_back({Run == 1 ? TTok::Min : TTok::Min2, {}});
      P += std::min<size_t>(Run, 2);
      break;
    case 's':
      F.Tokens.push_back({Run == 1 ? TTok::Sec : TTok::Sec2, {}});
      P += std::min<size_t>(Run, 2);
      break;
    case 'z':
      F.Tokens.push_back({Run < 3 ? TTok::MSec : TTok::MSec3, {}});
      P += Run >= 3 ? 3 : Run;
      break;
    case 't':
      Nested(F, Run == 1 ? vcl::ShortTimeFormat : vcl::LongTimeFormat, Depth);
      P += std::min<size_t>(Run, 2);
      break;
    case 'c':
      Nested(F, vcl::ShortDateFormat, Depth);
      F.Tokens.push_back({TTok::OptionalTime, {}});
      AddLiteral(F, " ");
      Nested(F, vcl::LongTimeFormat, Depth);
      F.Tokens.push_back({TTok::OptionalTimeEnd, {}});
      ++P;
      break;
    case '/':
      F.Tokens.push_back({TTok::DateSep, {}});
      ++P;
      break;
    case ':':
      F.Tokens.push_back({TTok::TimeSep, {}});
      ++P;
      break;
    default:
      AddLiteral(F, S.substr(P, 1));
      ++P;
      continue;   // a literal does not end an hour: "h'h'mm" keeps minutes
    }
    // Minutes follow an hour across separators and blanks, as in "hh:mm" and "h mm".
    if (Hour) LastWasHour = true;
    else if (L != '/' && L != ':') LastWasHour = false;
  }
}

/// The tokens of a format; the last format's tokens are kept (the locale settings they expand
/// are part of the key).
const TFormat& FormatOf(std::string_view Fmt) {
  struct TCache {
    String Fmt, ShortDate, LongDate, ShortTime, LongTime;
    TFormat Tokens;
    bool Valid = false;
  };
  thread_local TCache Cache;
  if (!Cache.Valid || Cache.Fmt != Fmt || Cache.ShortDate != vcl::ShortDateFormat ||
      Cache.LongDate != vcl::LongDateFormat || Cache.ShortTime != vcl::ShortTimeFormat ||
      Cache.LongTime != vcl::LongTimeFormat) {
    Cache.Tokens = TFormat();
    Tokenize(Fmt, Cache.Tokens, 0);
    Cache.Fmt = String(Fmt);
    Cache.ShortDate = vcl::ShortDateFormat;
    Cache.LongDate = vcl::LongDateFormat;
    Cache.ShortTime = vcl::ShortTimeFormat;
    Cache.LongTime = vcl::LongTimeFormat;
    Cache.Valid = true;
  }
  return Cache.Tokens;
}

// ---- formatting --------------------------------------------------------------------------------

void PutNumber(String& Out, int64_t V, int Width) {
  if (V < 0) {
    Out += '-';
    V = -V;
  }
  char Buf[24];
  int N = 0;
  do {
    Buf[N++] = static_cast<char>('0' + V % 10);
    V /= 10;
  } while (V > 0);
  while (N < Width) Buf[N++] = '0';
  while (N > 0) Out += Buf[--N];
}

String FormatWith(const TFormat& F, TDateTime DT) {
  const TParts P = Split(DT);
  String Out;
  Out.reserve(32);
  const unsigned H12 = P.Hour % 12 == 0 ? 12 : P.Hour % 12;
  const unsigned H = F.Twelve ? H12 : P.Hour;
  const bool PM = P.Hour >= 12;
  const bool Midnight = P.Hour == 0 && P.Min == 0 && P.Sec == 0 && P.MSec == 0;
  bool Skipping = false;
  for (const TToken& T : F.Tokens) {
    if (Skipping && T.Kind != TTok::OptionalTimeEnd) continue;
    switch (T.Kind) {
    case TTok::OptionalTime: Skipping = Midnight; break;
    case TTok::OptionalTimeEnd: Skipping = false; break;
    case TTok::Literal: Out += T.Text; break;
    case TTok::Day: PutNumber(Out, P.Day, 1); break;
    case TTok::Day2: PutNumber(Out, P.Day, 2); break;
    case TTok::DayShort: Out += vcl::ShortDayNames[P.DOW + 1]; break;
    case TTok::DayLong: Out += vcl::LongDayNames[P.DOW + 1]; break;
    case TTok::Month: PutNumber(Out, P.Month, 1); break;
    case TTok::Month2: PutNumber(Out, P.Month, 2); break;
    case TTok::MonthShort: Out += vcl::ShortMonthNames[P.Month]; break;
    case TTok::MonthLong: Out += vcl::LongMonthNames[P.Month]; break;
    case TTok::Year2: PutNumber(Out, ((P.Year % 100) + 100) % 100, 2); break;
    case TTok::Year4: PutNumber(Out, P.Year, 4); break;
    case TTok::Hour: PutNumber(Out, H, 1); break;
    case TTok::Hour2: PutNumber(Out, H, 2); break;
    case TTok::Min: PutNumber(Out, P.Min, 1); break;
    case TTok::Min2: PutNumber(Out, P.Min, 2); break;
    case TTok::Sec: PutNumber(Out, P.Sec, 1); break;
    case TTok::Sec2: PutNumber(Out, P.Sec, 2); break;
    case TTok::MSec: PutNumber(Out, P.MSec, 1); break;
    case TTok::MSec3: PutNumber(Out, P.MSec, 3); break;
    case TTok::AmPmLower: Out += PM ? "pm" : "am"; break;
    case TTok::AmPmUpper: Out += PM ? "PM" : "AM"; break;
    case TTok::AmPmMixed: Out += PM ? "Pm" : "Am"; break;
    case TTok::APLower: Out += PM ? 'p' : 'a'; break;
    case TTok::APUpper: Out += PM ? 'P' : 'A'; break;
    case TTok::AmPmLocale: Out += PM ? vcl::TimePMString : vcl::TimeAMString; break;
    case TTok::DateSep: vcl::AppendUtf8(Out, vcl::DateSeparator); break;
    case TTok::TimeSep: vcl::AppendUtf8(Out, vcl::TimeSeparator); break;
    }
  }
  return Out;
}

String FormatOrBlank(TDateTime DT, std::string_view Fmt) {
  if (QORBlankWhenZero && DT == 0) return String();
  return FormatWith(FormatOf(Fmt), DT);
}

// ---- parsing -----------------------------------------------------------------------------------

/// Raises or gives 0, by QORRaiseDateError.
TDateTime Fail(std::string_view S, const char* What) {
  if (QORRaiseDateError) RaiseConvert(vcl::QuotedValue(S) + " is not a valid " + What);
  return 0;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsBlank(char C) { return C == ' ' || C == '\t'; }

/// Completes a year typed with Digits digits by the two-digit rule.
int64_t CompleteYear(int64_t Y, size_t Digits) {
  if (Digits > 2) return Y;
  switch (QOR2DigitYr) {
  case dyNone: return Y;
  case dyCutOff: {
    const int64_t Century = QOR2DigitCutOff / 100 * 100;
    return Century + Y + (Y < QOR2DigitCutOff % 100 ? 100 : 0);
  }
  case dyRelative: {
    // The year with these two digits in the window of fifty years before and forty-nine after
    // this year.
    const int64_t This = OptThisYear();
    int64_t C = This - This % 100 + Y;
    if (C < This - 50) C += 100;
    else if (C > This + 49) C -= 100;
    return C;
  }
  }
  return Y;
}

/// Matches a locale name at P (ignoring case); the longest matching name wins.
template <size_t N> unsigned MatchName(std::string_view S, size_t& P, const std::array<String, N>& A,
                                       const std::array<String, N>& B) {
  unsigned Best = 0;
  size_t BestLen = 0;
  for (const auto* Names : {&A, &B})
    for (unsigned I = 1; I < N; ++I) {
      const String& Name = (*Names)[I];
      if (Name.empty() || Name.size() <= BestLen || S.size() - P < Name.size()) continue;
      if (vcl::SameText(S.substr(P, Name.size()), Name)) {
        Best = I;
        BestLen = Name.size();
      }
    }
  P += BestLen;
  return Best;
}

/// Reads up to MaxDigits digits; the count read goes to Digits.
bool ReadNumber(std::string_view S, size_t& P, int64_t& V, size_t MaxDigits, size_t& Digits) {
  Digits = 0;
  V = 0;
  while (P < S.size() && IsDigit(S[P]) && Digits < MaxDigits) {
    V = V * 10 + (S[P++] - '0');
    ++Digits;
  }
  return Digits > 0;
}

bool ReadNumber(std::string_view S, size_t& P, int64_t& V, size_t MaxDigits = 9) {
  size_t D;
  return ReadNumber(S, P, V, MaxDigits, D);
}

void SkipBlanks(std::string_view S, size_t& P) {
  while (P < S.size() && IsBlank(S[P])) ++P;
}

bool MatchText(std::string_view S, size_t& P, std::string_view Text) {
  if (Text.empty() || S.size() - P < Text.size() || !vcl::SameText(S.substr(P, Text.size()), Text)) return false;
  P += Text.size();
  return true;
}

bool MatchChar(std::string_view S, size_t& P, vcl::Char C) {
  String T;
  vcl::AppendUtf8(T, C);
  return MatchText(S, P, T);
}

/// Reads an AM/PM marker at P: the locale strings or AM/PM, A/P. Gives 1 for AM, 2 for PM.
int ReadAmPm(std::string_view S, size_t& P) {
  if (MatchText(S, P, vcl::TimeAMString)) return 1;
  if (MatchText(S, P, vcl::TimePMString)) return 2;
  if (MatchText(S, P, "am")) return 1;
  if (MatchText(S, P, "pm")) return 2;
  if (MatchText(S, P, "a")) return 1;
  if (MatchText(S, P, "p")) return 2;
  return 0;
}

/// Applies the 12-hour marker to an hour; false for an hour the marker does not allow.
bool ApplyAmPm(int64_t& Hour, int Marker) {
  if (Marker == 0) return Hour <= 23;
  if (Hour > 12) return false;
  if (Hour == 12) Hour = 0;
  if (Marker == 2) Hour += 12;
  return true;
}

/// The order of day, month and year in ShortDateFormat, as "dmy", "mdy" or "ymd" style letters.
String DateOrder() {
  String Order;
  for (const TToken& T : FormatOf(vcl::ShortDateFormat).Tokens) {
    char L = 0;
    switch (T.Kind) {
    case TTok::Day: case TTok::Day2: L = 'd'; break;
    case TTok::Month: case TTok::Month2: case TTok::MonthShort: case TTok::MonthLong: L = 'm'; break;
    case TTok::Year2: case TTok::Year4: L = 'y'; break;
    default: break;
    }
    if (L && Order.find(L) == String::npos) Order += L;
  }
  for (char L : {'m', 'd', 'y'})
    if (Order.find(L) == String::npos) Order += L;
  return Order;
}

std::optional<int64_t> TimeOfDay(int64_t H, int64_t M, int64_t S, int64_t MS) {
  if (H > 23 || M > 59 || S > 59 || MS > 999) return std::nullopt;
  return ((H * 60 + M) * 60 + S) * 1000 + MS;
}

std::optional<TDateTime> ParseTime(std::string_view S) {
  size_t P = 0;
  SkipBlanks(S, P);
  int Marker = ReadAmPm(S, P);
  SkipBlanks(S, P);
  int64_t H = 0, M = 0, Sec = 0, MS = 0;
  if (!ReadNumber(S, P, H, 2)) return std::nullopt;
  bool HasMinutes = false;
  if (MatchChar(S, P, vcl::TimeSeparator) || MatchText(S, P, ":")) {
    if (!ReadNumber(S, P, M, 2)) return std::nullopt;
    HasMinutes = true;
    if (MatchChar(S, P, vcl::TimeSeparator) || MatchText(S, P, ":")) {
      if (!ReadNumber(S, P, Sec, 2)) return std::nullopt;
      if (MatchChar(S, P, vcl::DecimalSeparator)) {
        size_t Digits;
        if (!ReadNumber(S, P, MS, 3, Digits)) return std::nullopt;
        for (; Digits < 3; ++Digits) MS *= 10;
        while (P < S.size() && IsDigit(S[P])) ++P;   // beyond milliseconds: dropped
      }
    }
  }
  SkipBlanks(S, P);
  if (Marker == 0) {
    Marker = ReadAmPm(S, P);
    SkipBlanks(S, P);
  }
  if (P != S.size() || (!HasMinutes && Marker == 0)) return std::nullopt;
  if (!ApplyAmPm(H, Marker)) return std::nullopt;
  const auto T = TimeOfDay(H, M, Sec, MS);
  if (!T) return std::nullopt;
  return Compose(0, *T);
}

std::optional<TDateTime> ParseDate(std::string_view S) {
  const String Order = DateOrder();
  size_t P = 0;
  SkipBlanks(S, P);
  int64_t Num[3] = {0, 0, 0};
  size_t Digits[3] = {0, 0, 0};
  unsigned NamedMonth = 0;
  int Count = 0;
  while (P < S.size() && Count < 3) {
    if (IsDigit(S[P])) {
      if (!ReadNumber(S, P, Num[Count], 4, Digits[Count])) return std::nullopt;
      if (P < S.size() && IsDigit(S[P])) return std::nullopt;
    } else {
      const unsigned M = MatchName(S, P, vcl::LongMonthNames, vcl::ShortMonthNames);
      if (M == 0 || NamedMonth != 0) return std::nullopt;
      NamedMonth = M;
      Num[Count] = -1;   // marks the named month's slot
    }
    ++Count;
    SkipBlanks(S, P);
    if (P >= S.size()) break;
    if (MatchChar(S, P, vcl::DateSeparator) || MatchText(S, P, "/") || MatchText(S, P, "-") || MatchText(S, P, ".") ||
        MatchText(S, P, ",")) {
      SkipBlanks(S, P);
      if (P >= S.size()) return std::nullopt;
    } else if (!IsBlank(S[P - 1])) {
      return std::nullopt;
    }
  }
  if (P != S.size() || Count < 2) return std::nullopt;
  // Assign the fields in the locale's order; a named month takes the month's place wherever it
  // stands, and two fields leave out the year.
  String Fields = Order;
  if (Count == 2) Fields.erase(Fields.find('y'), 1);
  int64_t Y = -1, M = -1, D = -1;
  size_t YDigits = 0;
  if (NamedMonth) {
    M = NamedMonth;
    String Rest = Fields;
    Rest.erase(Rest.find('m'), 1);
    int R = 0;
    for (int I = 0; I < Count; ++I) {
      if (Num[I] < 0) continue;
      if (Rest[static_cast<size_t>(R)] == 'd') D = Num[I];
      else Y = Num[I], YDigits = Digits[I];
      ++R;
    }
  } else {
    for (int I = 0; I < Count; ++I) {
      const char F = Fields[static_cast<size_t>(I)];
      if (F == 'd') D = Num[I];
      else if (F == 'm') M = Num[I];
      else Y = Num[I], YDigits = Digits[I];
    }
  }
  Y = Y < 0 ? OptThisYear() : CompleteYear(Y, YDigits);
  if (!ValidDate(Y, static_cast<unsigned>(M), static_cast<unsigned>(D))) return std::nullopt;
  return static_cast<double>(DaysFromCivil(Y, static_cast<unsigned>(M), static_cast<unsigned>(D)));
}

std::optional<TDateTime> ParseFormat(std::string_view S, const TFormat& F) {
  size_t P = 0;
  int64_t Y = -1, M = -1, D = -1, H = 0, N = 0, Sec = 0, MS = 0;
  size_t YDigits = 4;
  int Marker = 0;
  bool HasDate = false, HasTime = false, Skipping = false;
  for (const TToken& T : F.Tokens) {
    if (Skipping && T.Kind != TTok::OptionalTimeEnd) continue;
    size_t Digits = 0;
    switch (T.Kind) {
    case TTok::OptionalTime:
      SkipBlanks(S, P);
      Skipping = P == S.size();
      break;
    case TTok::OptionalTimeEnd:
      Skipping = false;
      break;
    case TTok::Literal: {
      // Blanks in the format match any run of blanks, also none.
      size_t I = 0;
      while (I < T.Text.size()) {
        if (IsBlank(T.Text[I])) {
          SkipBlanks(S, P);
          ++I;
          continue;
        }
        if (P >= S.size() || Lower(S[P]) != Lower(T.Text[I])) return std::nullopt;
        ++P, ++I;
      }
      break;
    }
    case TTok::Day: case TTok::Day2:
      if (!ReadNumber(S, P, D, 2)) return std::nullopt;
      HasDate = true;
      break;
    case TTok::DayShort: case TTok::DayLong:
      if (MatchName(S, P, vcl::LongDayNames, vcl::ShortDayNames) == 0) return std::nullopt;
      break;
    case TTok::Month: case TTok::Month2:
      if (!ReadNumber(S, P, M, 2)) return std::nullopt;
      HasDate = true;
      break;
    case TTok::MonthShort: case TTok::MonthLong:
      M = MatchName(S, P, vcl::LongMonthNames, vcl::ShortMonthNames);
      if (M == 0) return std::nullopt;
      HasDate = true;
      break;
    case TTok::Year2: case TTok::Year4:
      if (!ReadNumber(S, P, Y, 4, YDigits)) return std::nullopt;
      HasDate = true;
      break;
    case TTok::Hour: case TTok::Hour2:
      if (!ReadNumber(S, P, H, 2)) return std::nullopt;
      HasTime = true;
      break;
    case TTok::Min: case TTok::Min2:
      if (!ReadNumber(S, P, N, 2)) return std::nullopt;
      HasTime = true;
      break;
    case TTok::Sec: case TTok::Sec2:
      if (!ReadNumber(S, P, Sec, 2)) return std::nullopt;
      HasTime = true;
      break;
    case TTok::MSec: case TTok::MSec3:
      if (!ReadNumber(S, P, MS, 3, Digits)) return std::nullopt;
      HasTime = true;
      break;
    case TTok::AmPmLower: case TTok::AmPmUpper: case TTok::AmPmMixed: case TTok::APLower: case TTok::APUpper:
    case TTok::AmPmLocale:
      Marker = ReadAmPm(S, P);
      if (Marker == 0) return std::nullopt;
      break;
    case TTok::DateSep:
      if (!MatchChar(S, P, vcl::DateSeparator)) return std::nullopt;
      break;
    case TTok::TimeSep:
      if (!MatchChar(S, P, vcl::TimeSeparator)) return std::nullopt;
      break;
    }
    (void)Digits;
  }
  SkipBlanks(S, P);
  if (P != S.size() || (!HasDate && !HasTime)) return std::nullopt;
  int64_t Day = 0;
  if (HasDate) {
    const TParts Today = Split(QORToday());
    Y = Y < 0 ? Today.Year : CompleteYear(Y, YDigits);
    if (M < 0) M = Today.Month;
    if (D < 0) D = 1;
    if (!ValidDate(Y, static_cast<unsigned>(M), static_cast<unsigned>(D))) return std::nullopt;
    Day = DaysFromCivil(Y, static_cast<unsigned>(M), static_cast<unsigned>(D));
  }
  if (!ApplyAmPm(H, Marker)) return std::nullopt;
  const auto T = TimeOfDay(H, N, Sec, MS);
  if (!T) return std::nullopt;
  return Compose(Day, *T);
}

TDateTime AddMonthsImpl(TDateTime DT, int64_t N) {
  const TParts P = Split(DT);
  const int64_t Total = P.Year * 12 + (P.Month - 1) + N;
  const int64_t Y = civil::FloorDiv(Total, 12);
  const auto M = static_cast<unsigned>(Total - Y * 12 + 1);
  if (Y < 1 || Y > 9999) RaiseConvert("Adding " + std::to_string(N) + " months leaves the years 1 to 9999");
  const unsigned D = std::min(P.Day, civil::DaysInMonth(Y, M));
  return Compose(DaysFromCivil(Y, M, D), TimeMSecsOf(DT));
}

TDateTime AddDaysOnLine(TDateTime DT, long double Days) {
  const TDateTime R = FromLine(static_cast<double>(static_cast<long double>(ToLine(DT)) + Days));
  CheckDateRange(R);
  return R;
}

constexpr int64_t kTicksPerDay = 864000000000;   // 100 ns ticks
constexpr int64_t kFileTimeEpochDays = 109205;   // days from 1601-01-01 to the origin

} // namespace

// ---- encoding ----------------------------------------------------------------------------------

TDateTime OptEncodeDateW(Word Year, Word Month, Word Day) {
  if (Year < 1 || Year > 9999) RaiseConvert("Year " + std::to_string(Year) + " is outside 1 to 9999");
  if (Month < 1 || Month > 12) RaiseConvert("Month " + std::to_string(Month) + " is outside 1 to 12");
  if (Day < 1 || Day > civil::DaysInMonth(Year, Month))
    RaiseConvert("Day " + std::to_string(Day) + " does not exist in " + std::to_string(Year) + "-" +
                 std::to_string(Month));
  return static_cast<double>(DaysFromCivil(Year, Month, Day));
}

void OptDecodeDateW(TDateTime DT, Word& Year, Word& Month, Word& Day) {
  const TParts P = Split(DT);
  Year = static_cast<Word>(P.Year);
  Month = static_cast<Word>(P.Month);
  Day = static_cast<Word>(P.Day);
}

TDateTime QOREncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  const auto T = TimeOfDay(Hour, Min, Sec, MSec);
  if (!T)
    RaiseConvert("The time " + std::to_string(Hour) + ":" + std::to_string(Min) + ":" + std::to_string(Sec) + "." +
                 std::to_string(MSec) + " is not valid");
  return Compose(0, *T);
}

void QORDecodeTime(TDateTime DT, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  if (!std::isfinite(DT)) RaiseConvert("The time value " + vcl::FloatToStr(DT) + " is not a number");
  const int64_t MS = TimeMSecsOf(DT);
  Hour = static_cast<Word>(MS / 3600000);
  Min = static_cast<Word>(MS / 60000 % 60);
  Sec = static_cast<Word>(MS / 1000 % 60);
  MSec = static_cast<Word>(MS % 1000);
}

// ---- today -------------------------------------------------------------------------------------

TDateTime QORToday() { return std::trunc(vcl::Clock().Now()); }
Word OptThisYear() { return static_cast<Word>(Split(QORToday()).Year); }
Word ThisYear() { return OptThisYear(); }
Word OptThisMonth() { return static_cast<Word>(Split(QORToday()).Month); }
Word ThisDOW() { return static_cast<Word>(civil::WeekDay(DayOf(QORToday())) + 1); }
Word ThisISODOW() { return ISODayOfWeek(QORToday()); }

// ---- calendar ----------------------------------------------------------------------------------

bool IsLeapYear(Word Year) { return civil::IsLeap(Year); }

Word ISODayOfWeek(TDateTime DT) {
  const unsigned W = civil::WeekDay(DayOf(DT));
  return static_cast<Word>(W == 0 ? 7 : W);
}

Word DOW2ISODOW(Word DOW) {
  if (DOW < 1 || DOW > 7) return 0;
  return static_cast<Word>(DOW == 1 ? 7 : DOW - 1);
}

Word ISODOW2DOW(Word ISODOW) {
  if (ISODOW < 1 || ISODOW > 7) return 0;
  return static_cast<Word>(ISODOW == 7 ? 1 : ISODOW + 1);
}

Word MonthName2Month(std::string_view S) {
  const String T = vcl::Trim(S);
  for (Word M = 1; M <= 12; ++M)
    if ((!vcl::ShortMonthNames[M].empty() && vcl::SameText(T, vcl::ShortMonthNames[M])) ||
        (!vcl::LongMonthNames[M].empty() && vcl::SameText(T, vcl::LongMonthNames[M])))
      return M;
  return 0;
}

Word DayName2DOW(std::string_view S) {
  const String T = vcl::Trim(S);
  for (Word D = 1; D <= 7; ++D)
    if ((!vcl::ShortDayNames[D].empty() && vcl::SameText(T, vcl::ShortDayNames[D])) ||
        (!vcl::LongDayNames[D].empty() && vcl::SameText(T, vcl::LongDayNames[D])))
      return D;
  return 0;
}

// ---- text --------------------------------------------------------------------------------------

TDateTime Str2Date(std::string_view S) {
  const auto D = ParseDate(S);
  return D ? *D : Fail(S, "date");
}

TDateTime StrFormat2Date(std::string_view S, std::string_view Fmt) {
  const auto D = ParseFormat(S, FormatOf(Fmt));
  return D ? *D : Fail(S, ("date in the format '" + String(Fmt) + "'").c_str());
}

TDateTime Str2Time(std::string_view S) {
  const auto T = ParseTime(S);
  return T ? *T : Fail(S, "time");
}

namespace {
bool Take(const std::optional<TDateTime>& V, TDateTime& Result) {
  if (V) Result = *V;
  return V.has_value();
}
} // namespace

bool TryStr2Date(std::string_view S, TDateTime& Result) { return Take(ParseDate(S), Result); }
bool TryStrFormat2Date(std::string_view S, std::string_view Fmt, TDateTime& Result) {
  return Take(ParseFormat(S, FormatOf(Fmt)), Result);
}
bool TryStr2Time(std::string_view S, TDateTime& Result) { return Take(ParseTime(S), Result); }

String Date2Str(TDateTime DT) { return FormatOrBlank(DT, vcl::ShortDateFormat); }
String Date2FormatStr(TDateTime DT, std::string_view Fmt) { return FormatOrBlank(DT, Fmt); }
String Time2Str(TDateTime DT) { return FormatOrBlank(DT, vcl::LongTimeFormat); }
String Time2FormatStr(TDateTime DT, std::string_view Fmt) { return FormatOrBlank(DT, Fmt); }

// ---- file times --------------------------------------------------------------------------------

int64_t DateTime2FileTime(TDateTime DT) {
  const double Day = std::trunc(DT);
  if (!std::isfinite(DT) || Day < -static_cast<double>(kFileTimeEpochDays) || Day > 2958465)
    RaiseConvert("The date " + std::to_string(DT) + " has no file time (before 1601 or after 9999)");
  const auto Frac = static_cast<long double>(std::fabs(DT - Day));
  const auto Ticks = static_cast<int64_t>(std::llround(Frac * kTicksPerDay));
  const int64_t T = (static_cast<int64_t>(Day) + kFileTimeEpochDays) * kTicksPerDay + Ticks;
  if (T < 0) RaiseConvert("The date " + std::to_string(DT) + " lies before 1 January 1601");
  return T;
}

TDateTime FileTime2DateTime(int64_t FileTime) {
  if (FileTime < 0) RaiseConvert("The file time " + std::to_string(FileTime) + " is negative");
  const int64_t Day = FileTime / kTicksPerDay - kFileTimeEpochDays;
  const long double Frac = static_cast<long double>(FileTime % kTicksPerDay) / kTicksPerDay;
  const auto D = static_cast<long double>(Day);
  return static_cast<double>(Day < 0 ? D - Frac : D + Frac);
}

// ---- arithmetic --------------------------------------------------------------------------------

TDateTime AddDays(TDateTime DT, int N) { return AddDaysOnLine(DT, N); }
TDateTime SubtractDays(TDateTime DT, int N) { return AddDaysOnLine(DT, -static_cast<long double>(N)); }
TDateTime AddWeeks(TDateTime DT, int N) { return AddDaysOnLine(DT, 7.0L * N); }
TDateTime SubtractWeeks(TDateTime DT, int N) { return AddDaysOnLine(DT, -7.0L * N); }
TDateTime AddMonths(TDateTime DT, int N) { return AddMonthsImpl(DT, N); }
TDateTime SubtractMonths(TDateTime DT, int N) { return AddMonthsImpl(DT, -static_cast<int64_t>(N)); }
TDateTime AddQuarters(TDateTime DT, int N) { return AddMonthsImpl(DT, 3 * static_cast<int64_t>(N)); }
TDateTime SubtractQuarters(TDateTime DT, int N) { return AddMonthsImpl(DT, -3 * static_cast<int64_t>(N)); }
TDateTime AddSemesters(TDateTime DT, int N) { return AddMonthsImpl(DT, 6 * static_cast<int64_t>(N)); }
TDateTime SubtractSemesters(TDateTime DT, int N) { return AddMonthsImpl(DT, -6 * static_cast<int64_t>(N)); }
TDateTime AddYrs(TDateTime DT, int N) { return AddMonthsImpl(DT, 12 * static_cast<int64_t>(N)); }
TDateTime SubtractYrs(TDateTime DT, int N) { return AddMonthsImpl(DT, -12 * static_cast<int64_t>(N)); }
TDateTime AddHrs(TDateTime DT, long double N) { return AddDaysOnLine(DT, N / 24); }
TDateTime SubtractHrs(TDateTime DT, long double N) { return AddDaysOnLine(DT, -N / 24); }
TDateTime AddMins(TDateTime DT, long double N) { return AddDaysOnLine(DT, N / 1440); }
TDateTime SubtractMins(TDateTime DT, long double N) { return AddDaysOnLine(DT, -N / 1440); }
TDateTime AddSecs(TDateTime DT, long double N) { return AddDaysOnLine(DT, N / 86400); }
TDateTime SubtractSecs(TDateTime DT, long double N) { return AddDaysOnLine(DT, -N / 86400); }

} // namespace qor
