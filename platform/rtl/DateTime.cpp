// TDateTime: calendar arithmetic, the clock, FormatDateTime and the text conversions.
//
// Day numbers come from a proleptic Gregorian day count (exact for every year 1..9999, so
// 1 January 1601 is -109205 and 1900 has no 29 February). A value splits into a day, the whole
// part toward zero, and a time of day, the absolute fraction: -1.25 is 29 December 1899 06:00.
// Decoding rounds to the millisecond first, so 0.99999999999 reads as the next midnight rather
// than 23:59:59.999 with a day that disagrees with its time.
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

#include <cmath>
#include <vector>

namespace vcl {

Word TwoDigitYearCenturyWindow = 50;

namespace {

constexpr int64_t kMSecsPerDay = 86400000;
constexpr int64_t kDaysTo1970 = 25569;   // 1899-12-30 .. 1970-01-01
constexpr double kMinDateTime = -693593.0;  // 0001-01-01
constexpr double kMaxDateTime = 2958466.0;  // 10000-01-01, exclusive

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

// The day number and the millisecond of the day, after rounding to the millisecond.
struct TSplit {
  int64_t Day;
  int64_t MSec;
};

TSplit Split(TDateTime DT) {
  if (!(DT > kMinDateTime - 1 && DT < kMaxDateTime))
    throw EConvertError("Invalid date-time value " + std::to_string(DT));
  const int64_t total = std::llround(std::fabs(DT) * MSecsPerDay);
  const int64_t day = DT < 0 ? -(total / kMSecsPerDay) : total / kMSecsPerDay;
  // Rounding to the millisecond can still carry a value just outside the calendar into year 0.
  if (day < static_cast<int64_t>(kMinDateTime) || day >= static_cast<int64_t>(kMaxDateTime))
    throw EConvertError("Invalid date-time value " + std::to_string(DT));
  return {day, total % kMSecsPerDay};
}

String Pad(unsigned V, int Width) {
  String s = std::to_string(V);
  if (int(s.size()) < Width) s.insert(0, size_t(Width) - s.size(), '0');
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view S, size_t At, std::string_view Word) {
  if (S.size() - At < Word.size()) return false;
  for (size_t i = 0; i < Word.size(); ++i)
    if (Lower(S[At + i]) != Word[i]) return false;
  return true;
}

// Length of the am/pm marker at At (0 when there is none).
size_t AmPmAt(std::string_view F, size_t At) {
  if (StartsWithNoCase(F, At, "am/pm")) return 5;
  if (StartsWithNoCase(F, At, "ampm")) return 4;
  if (StartsWithNoCase(F, At, "a/p")) return 3;
  return 0;
}

// True when an am/pm marker appears at or after From outside quotes.
bool AmPmFollows(std::string_view F, size_t From) {
  char quote = 0;
  for (size_t i = From; i < F.size(); ++i) {
    const char c = F[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (AmPmAt(F, i) != 0) {
      return true;
    }
  }
  return false;
}

size_t RunLength(std::string_view F, size_t At) {
  size_t n = 1;
  while (At + n < F.size() && Lower(F[At + n]) == Lower(F[At])) ++n;
  return n;
}

struct TParts {
  int64_t Year;
  unsigned Month, Day, Hour, Min, Sec, MSec;
  int Weekday;   // 1 = Sunday
  bool Midnight;
};

TParts PartsOf(TDateTime DT) {
  const TSplit s = Split(DT);
  TParts p{};
  CivilFromDays(s.Day - kDaysTo1970, p.Year, p.Month, p.Day);
  p.Hour = unsigned(s.MSec / 3600000);
  p.Min = unsigned(s.MSec / 60000 % 60);
  p.Sec = unsigned(s.MSec / 1000 % 60);
  p.MSec = unsigned(s.MSec % 1000);
  p.Weekday = int(((s.Day % 7) + 7 + 6) % 7) + 1;
  p.Midnight = s.MSec == 0;
  return p;
}

void AppendFormatted(String& Out, std::string_view F, const TParts& P, int Depth);

void AppendNested(String& Out, const String& F, const TParts& P, int Depth) {
  // The nested formats come from settings; a setting that names itself must not loop forever.
  if (Depth < 4) AppendFormatted(Out, F, P, Depth + 1);
}

void AppendFormatted(String& Out, std::string_view F, const TParts& P, int Depth) {
  bool lastWasHour = false;
  size_t i = 0;
  while (i < F.size()) {
    const char c = F[i];
    const char lc = Lower(c);
    if (c == '"' || c == '\'') {
      const size_t close = F.find(c, i + 1);
      const size_t end = close == std::string_view::npos ? F.size() : close;
      Out.append(F.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    if (const size_t n = AmPmAt(F, i)) {
      const bool pm = P.Hour >= 12;
      if (n == 4) Out += pm ? TimePMString : TimeAMString;
      else if (n == 5) Out.append(F.substr(pm ? i + 3 : i, 2));   // keeps the case as written
      else Out += F[pm ? i + 2 : i];
      i += n;
      continue;
    }
    switch (lc) {
      case 'd': {
        size_t n = std::min<size_t>(RunLength(F, i), 6);
        switch (n) {
          case 1: Out += std::to_string(P.Day); break;
          case 2: Out += Pad(P.Day, 2); break;
          case 3: Out += ShortDayNames[size_t(P.Weekday)]; break;
          case 4: Out += LongDayNames[size_t(P.Weekday)]; break;
          case 5: AppendNested(Out, ShortDateFormat, P, Depth); break;
          default: AppendNested(Out, LongDateFormat, P, Depth); break;
        }
        i += n;
        lastWasHour = false;
        continue;
      }
      case 'm': {
        size_t n = std::min<size_t>(RunLength(F, i), 4);
        if (lastWasHour && n <= 2) Out += n == 1 ? std::to_string(P.Min) : Pad(P.Min, 2);
        else if (n == 1) Out += std::to_string(P.Month);
        else if (n == 2) Out += Pad(P.Month, 2);
        else if (n == 3) Out += ShortMonthNames[P.Month];
        else Out += LongMonthNames[P.Month];
        i += n;
        lastWasHour = false;
        continue;
      }
      case 'y': {
        const size_t n = RunLength(F, i);
        Out += n <= 2 ? Pad(unsigned(P.Year % 100), 2) : Pad(unsigned(P.Year), 4);
        i += n;
        lastWasHour = false;
        continue;
      }
      case 'h': {
        const size_t n = std::min<size_t>(RunLength(F, i), 2);
        unsigned h = P.Hour;
        if (AmPmFollows(F, i + n)) {
          h %= 12;
          if (h == 0) h = 12;
        }
        Out += n == 1 ? std::to_string(h) : Pad(h, 2);
        i += n;
        lastWasHour = true;
        continue;
      }
      case 'n':
      case 's': {
        const size_t n = std::min<size_t>(RunLength(F, i), 2);
        const unsigned v = lc == 'n' ? P.Min : P.Sec;
        Out += n == 1 ? std::to_string(v) : Pad(v, 2);
        i += n;
        lastWasHour = false;
        continue;
      }
      case 'z': {
        const size_t n = RunLength(F, i) >= 3 ? 3 : 1;
        Out += n == 1 ? std::to_string(P.MSec) : Pad(P.MSec, 3);
        i += n;
        lastWasHour = false;
        continue;
      }
      case 't': {
        const size_t n = std::min<size_t>(RunLength(F, i), 2);
        AppendNested(Out, n == 1 ? ShortTimeFormat : LongTimeFormat, P, Depth);
        i += n;
        lastWasHour = false;
        continue;
      }
      case 'c': {
        AppendNested(Out, ShortDateFormat, P, Depth);
        if (!P.Midnight) {
          Out += ' ';
          AppendNested(Out, LongTimeFormat, P, Depth);
        }
        ++i;
        lastWasHour = false;
        continue;
      }
      case '/': AppendUtf8(Out, DateSeparator); break;
      case ':': AppendUtf8(Out, TimeSeparator); break;
      default: Out += c; break;   // bytes of other characters, multi-byte ones included
    }
    ++i;
  }
}

// ---- parsing ----------------------------------------------------------------------------------------

// A cursor over text being parsed.
struct TScanner {
  std::string_view S;
  size_t I = 0;
  void SkipBlanks() {
    while (I < S.size() && static_cast<unsigned char>(S[I]) <= ' ') ++I;
  }
  bool AtEnd() const { return I >= S.size(); }
  bool Take(std::string_view Token) {
    if (Token.empty() || S.substr(I, Token.size()) != Token) return false;
    I += Token.size();
    return true;
  }
  // Up to MaxDigits decimal digits; the count read in Digits.
  bool Number(unsigned& V, int& Digits, int MaxDigits = 9) {
    V = 0;
    Digits = 0;
    while (I < S.size() && S[I] >= '0' && S[I] <= '9' && Digits < MaxDigits) {
      V = V * 10 + unsigned(S[I++] - '0');
      ++Digits;
    }
    return Digits > 0;
  }
  bool TakeNoCase(const String& Word) {
    if (Word.empty() || S.size() - I < Word.size()) return false;
    if (AnsiCompareText(S.substr(I, Word.size()), Word) != 0) return false;
    I += Word.size();
    return true;
  }
};

// The order of day, month and year in ShortDateFormat, as "dmy", "mdy" or "ymd" etc.
std::string DateOrder() {
  std::string order;
  const String& f = ShortDateFormat;
  char quote = 0;
  for (char c : f) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    const char lc = Lower(c);
    if ((lc == 'd' || lc == 'm' || lc == 'y') && order.find(lc) == std::string::npos) order += lc;
  }
  for (char c : std::string("mdy"))
    if (order.find(c) == std::string::npos) order += c;
  return order;
}

int64_t CurrentYear() {
  Word y, m, d;
  DecodeDate(Clock().Now(), y, m, d);
  return y;
}

unsigned ExpandTwoDigitYear(unsigned Y) {
  const int64_t now = CurrentYear();
  int64_t year = now / 100 * 100 + Y;
  if (TwoDigitYearCenturyWindow > 0) {
    const int64_t pivot = now - TwoDigitYearCenturyWindow;
    while (year < pivot) year += 100;
    while (year >= pivot + 100) year -= 100;
  }
  return unsigned(year);
}

bool ScanDate(TScanner& Sc, TDateTime& Result) {
  const std::string order = DateOrder();
  const String sep = CharToString(DateSeparator);
  unsigned v[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int count = 0;
  while (count < 3) {
    if (count > 0 && !Sc.Take(sep)) break;
    if (!Sc.Number(v[count], digits[count], 4)) return false;
    ++count;
  }
  if (count < 2) return false;
  unsigned day = 0, month = 0, year = 0;
  int yearDigits = 0;
  if (count == 3) {
    for (int k = 0; k < 3; ++k) {
      if (order[size_t(k)] == 'd') day = v[k];
      else if (order[size_t(k)] == 'm') month = v[k];
      else year = v[k], yearDigits = digits[k];
    }
  } else {
    // Two numbers are day and month in the order the format gives them, in the current year.
    const std::string dm = order.find('d') < order.find('m') ? "dm" : "md";
    day = dm[0] == 'd' ? v[0] : v[1];
    month = dm[0] == 'd' ? v[1] : v[0];
    year = unsigned(CurrentYear());
    yearDigits = 4;
  }
  if (yearDigits <= 2) year = ExpandTwoDigitYear(year);
  if (year > 9999 || month > 12 || day > 31) return false;
  return TryEncodeDate(Word(year), Word(month), Word(day), Result);
}

bool ScanAmPm(TScanner& Sc, int& AmPm) {
  if (Sc.TakeNoCase(TimeAMString) || Sc.TakeNoCase("AM")) AmPm = 0;
  else if (Sc.TakeNoCase(TimePMString) || Sc.TakeNoCase("PM")) AmPm = 1;
  else return false;
  return true;
}

bool ScanTime(TScanner& Sc, TDateTime& Result) {
  const String sep = CharToString(TimeSeparator);
  int ampm = -1;
  if (ScanAmPm(Sc, ampm)) Sc.SkipBlanks();
  unsigned h = 0, m = 0, s = 0, ms = 0;
  int d = 0;
  if (!Sc.Number(h, d, 2)) return false;
  bool hasMinutes = false;
  if (Sc.Take(sep)) {
    if (!Sc.Number(m, d, 2)) return false;
    hasMinutes = true;
    if (Sc.Take(sep)) {
      if (!Sc.Number(s, d, 2)) return false;
      if (Sc.Take(CharToString(DecimalSeparator)) || Sc.Take(".")) {
        if (!Sc.Number(ms, d, 3)) return false;
        for (; d < 3; ++d) ms *= 10;
      }
    }
  }
  const size_t before = Sc.I;
  Sc.SkipBlanks();
  if (ampm < 0 && !ScanAmPm(Sc, ampm)) Sc.I = before;
  if (!hasMinutes && ampm < 0) return false;
  if (ampm >= 0) {
    if (h == 0 || h > 12) return false;
    h = (h % 12) + (ampm == 1 ? 12 : 0);
  }
  return TryEncodeTime(Word(h), Word(m), Word(s), Word(ms), Result);
}

[[noreturn]] void NotValid(std::string_view S, const char* What) {
  throw EConvertError(QuotedValue(S) + " is not a valid " + What);
}

} // namespace

// ---- calendar -----------------------------------------------------------------------------------

bool IsLeapYear(Word Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

Word DaysInAMonth(Word Year, Word Month) {
  static const Word kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && IsLeapYear(Year) ? 29 : kDays[Month - 1];
}

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Result) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month))
    return false;
  Result = static_cast<double>(DaysFromCivil(Year, Month, Day) + kDaysTo1970);
  return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  TDateTime r = 0;
  if (!TryEncodeDate(Year, Month, Day, r))
    throw EConvertError("Invalid date: year " + std::to_string(Year) + ", month " + std::to_string(Month) +
                        ", day " + std::to_string(Day));
  return r;
}

void DecodeDate(TDateTime DT, Word& Year, Word& Month, Word& Day) {
  const TParts p = PartsOf(DT);
  Year = Word(p.Year);
  Month = Word(p.Month);
  Day = Word(p.Day);
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Result) {
  if (Hour > 23 || Min > 59 || Sec > 59 || MSec > 999) return false;
  Result = (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime r = 0;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, r))
    throw EConvertError("Invalid time: " + std::to_string(Hour) + ":" + std::to_string(Min) + ":" +
                        std::to_string(Sec) + "." + std::to_string(MSec));
  return r;
}

void DecodeTime(TDateTime DT, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  const TParts p = PartsOf(DT);
  Hour = Word(p.Hour);
  Min = Word(p.Min);
  Sec = Word(p.Sec);
  MSec = Word(p.MSec);
}

int DayOfWeek(TDateTime DT) { return PartsOf(DT).Weekday; }

TDateTime CombineDateTime(TDate D, TTime T) {
  const double day = Int(D), time = std::fabs(Frac(T));
  return day < 0 ? day - time : day + time;
}

double Int(double X) { return std::trunc(X); }
double Frac(double X) { return X - std::trunc(X); }

TDateTime Now() { return Clock().Now(); }
TDateTime Date() { return Int(Clock().Now()); }
TDateTime Time() { return std::fabs(Frac(Clock().Now())); }

// ---- text ---------------------------------------------------------------------------------------

String FormatDateTime(std::string_view Format, TDateTime DT) {
  const TParts p = PartsOf(DT);
  String out;
  AppendFormatted(out, Format, p, 0);
  return out;
}

String DateToStr(TDateTime DT) { return FormatDateTime(ShortDateFormat, DT); }
String TimeToStr(TDateTime DT) { return FormatDateTime(LongTimeFormat, DT); }
String DateTimeToStr(TDateTime DT) { return FormatDateTime("c", DT); }

bool TryStrToDate(std::string_view S, TDateTime& Result) {
  TScanner sc{S};
  sc.SkipBlanks();
  TDateTime r = 0;
  if (!ScanDate(sc, r)) return false;
  sc.SkipBlanks();
  if (!sc.AtEnd()) return false;
  Result = r;
  return true;
}

bool TryStrToTime(std::string_view S, TDateTime& Result) {
  TScanner sc{S};
  sc.SkipBlanks();
  TDateTime r = 0;
  if (!ScanTime(sc, r)) return false;
  sc.SkipBlanks();
  if (!sc.AtEnd()) return false;
  Result = r;
  return true;
}

bool TryStrToDateTime(std::string_view S, TDateTime& Result) {
  TScanner sc{S};
  sc.SkipBlanks();
  TDateTime d = 0, t = 0;
  if (ScanDate(sc, d)) {
    sc.SkipBlanks();
    if (!sc.AtEnd() && !ScanTime(sc, t)) return false;
  } else {
    // No date: the text may be a time alone.
    sc.I = 0;
    sc.SkipBlanks();
    if (!ScanTime(sc, t)) return false;
  }
  sc.SkipBlanks();
  if (!sc.AtEnd()) return false;
  Result = CombineDateTime(d, t);
  return true;
}

TDateTime StrToDate(std::string_view S) {
  TDateTime r = 0;
  if (!TryStrToDate(S, r)) NotValid(S, "date");
  return r;
}

TDateTime StrToTime(std::string_view S) {
  TDateTime r = 0;
  if (!TryStrToTime(S, r)) NotValid(S, "time");
  return r;
}

TDateTime StrToDateTime(std::string_view S) {
  TDateTime r = 0;
  if (!TryStrToDateTime(S, r)) NotValid(S, "date and time");
  return r;
}

// ---- ISO 8601 -------------------------------------------------------------------------------------

String DateTimeToISO(TDateTime DT, bool WithDate, bool WithTime) {
  const TParts p = PartsOf(DT);
  String s;
  if (WithDate) s = Pad(unsigned(p.Year), 4) + "-" + Pad(p.Month, 2) + "-" + Pad(p.Day, 2);
  if (WithTime) {
    if (!s.empty()) s += ' ';
    s += Pad(p.Hour, 2) + ":" + Pad(p.Min, 2) + ":" + Pad(p.Sec, 2);
    if (p.MSec != 0) {
      s += '.';
      s += Pad(p.MSec, 3);
    }
  }
  return s;
}

bool TryISOToDateTime(std::string_view S, TDateTime& Result) {
  const String text = Trim(S);
  TScanner sc{text};
  TDateTime date = 0, time = 0;
  unsigned a = 0, b = 0, c = 0;
  int da = 0, db = 0, dc = 0;
  const size_t start = sc.I;
  bool hasDate = false;
  if (sc.Number(a, da, 4) && da == 4 && sc.Take("-")) {
    if (!sc.Number(b, db, 2) || db != 2 || !sc.Take("-") || !sc.Number(c, dc, 2) || dc != 2) return false;
    if (!TryEncodeDate(Word(a), Word(b), Word(c), date)) return false;
    hasDate = true;
    if (sc.AtEnd()) {
      Result = date;
      return true;
    }
    if (!sc.Take("T") && !sc.Take(" ")) return false;
  } else {
    sc.I = start;
  }
  // hh:mm[:ss[.fraction]]
  if (!sc.Number(a, da, 2) || da != 2 || !sc.Take(":") || !sc.Number(b, db, 2) || db != 2) return false;
  c = 0;
  double msec = 0;
  if (sc.Take(":")) {
    if (!sc.Number(c, dc, 2) || dc != 2) return false;
    if (sc.Take(".")) {
      double scale = 100;
      int digits = 0;
      while (!sc.AtEnd() && sc.S[sc.I] >= '0' && sc.S[sc.I] <= '9') {
        msec += (sc.S[sc.I++] - '0') * scale;
        scale /= 10;
        ++digits;
      }
      if (digits == 0) return false;
    }
  }
  if (!sc.AtEnd() || a > 23 || b > 59 || c > 59) return false;
  // Digits below the millisecond are dropped, so 23:59:59.9999 stays on its own day.
  time = (a * 3600000.0 + b * 60000.0 + c * 1000.0 + std::floor(msec)) / MSecsPerDay;
  Result = hasDate ? CombineDateTime(date, time) : time;
  return true;
}

} // namespace vcl
