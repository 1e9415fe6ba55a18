// LoadLocaleSettings: fills the locale settings from a system locale through glibc's locale data.
//
// Which locale: the name given, or, when it is empty, per category the first non-empty of LC_ALL,
// the category's variable (LC_NUMERIC, LC_MONETARY, LC_TIME; LC_CTYPE for SysLocale) and LANG.
// A category whose name is empty, "C", "POSIX" or "C.<codeset>" gets the US English defaults,
// since the C locale has no currency, no thousands separator and a two-digit year. A name the
// C library does not know raises EConvertError naming it (and the variable it came from); the
// settings then stay untouched, as they do for any failure: everything is read first and
// assigned at the end. Text from a locale whose codeset is not UTF-8 is converted to UTF-8.
//
// The mapping:
// - DecimalSeparator: RADIXCHAR. ThousandSeparator: THOUSEP, else the monetary thousands
//   separator, else whichever of "," and "." is not the decimal separator (the settings hold one
//   character, and an empty one would glue digit groups together).
// - CurrencyString: the currency symbol. CurrencyDecimals: frac_digits (2 when the locale leaves
//   it unset).
// - CurrencyFormat from p_cs_precedes and p_sep_by_space: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
//   (sep_by_space 1 or 2 count as a space between symbol and amount).
// - NegCurrFormat from n_cs_precedes, n_sep_by_space and n_sign_posn, to the platform's sixteen
//   forms: 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $",
//   9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)". Placements the
//   platform cannot express (a space between sign and symbol) take the nearest form with a space.
// - ShortDateFormat and DateSeparator from D_FMT: %d -> dd, %e / %-d -> d, %m -> mm, %-m -> m,
//   %y -> yy, %Y -> yyyy (%D and %F expanded first). When D_FMT is numeric day, month and year
//   with one punctuation separator ("%d.%m.%Y", "%m/%d/%Y", "%Y-%m-%d") the translation is used
//   as it is and DateSeparator is that separator; otherwise (month names, weekdays, different
//   separators such as "%Y年%m月%d日") the three fields are written numerically in D_FMT's order
//   with "/" as separator.
// - LongDateFormat: D_FMT's translation when it names the month (%b -> mmm, %B -> mmmm, %a ->
//   ddd, %A -> dddd); otherwise by field order: "dddd, d mmmm yyyy", "dddd, mmmm d, yyyy" or
//   "yyyy mmmm d, dddd".
// - LongTimeFormat from T_FMT (%T, %R, %r expanded; %r is T_FMT_AMPM): %H -> hh, %k / %-H -> h,
//   %I -> hh, %l / %-I -> h, %M -> nn, %S -> ss, %p / %P -> AMPM. ShortTimeFormat is the same
//   without the seconds. TimeSeparator is the punctuation between hours and minutes, else ":".
// - TimeAMString / TimePMString: AM_STR / PM_STR, kept at "AM" / "PM" when the locale has none
//   (24-hour locales), so that a format asking for AMPM still tells morning from afternoon.
// - Month and day names: ABMON_n, MON_n, ABDAY_n, DAY_n (glibc starts the week on Sunday, as the
//   platform does), without the blanks and no-break spaces some locales pad them with.
// - SysLocale.MiddleEast for the right-to-left languages ar, he (iw), fa and ur; FarEast for ja,
//   zh and ko; taken from the language of the LC_CTYPE locale.
// ASCII letters in literal parts of a format are quoted, so that they stay literal.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <optional>

namespace vcl {

namespace {

// ---- reading the C library's data -----------------------------------------------------------------

// A locale object, freed on scope exit.
class TLocaleHandle {
public:
  explicit TLocaleHandle(locale_t L) : FL(L) {}
  ~TLocaleHandle() {
    if (FL) freelocale(FL);
  }
  TLocaleHandle(const TLocaleHandle&) = delete;
  TLocaleHandle& operator=(const TLocaleHandle&) = delete;
  locale_t Get() const { return FL; }

private:
  locale_t FL;
};

// Reads text items of one locale, converted to UTF-8.
class TLocaleReader {
public:
  explicit TLocaleReader(locale_t L) : FL(L) {
    const String codeset = nl_langinfo_l(CODESET, L);
    FUtf8 = SameText(codeset, "UTF-8") || SameText(codeset, "utf8");
    if (!FUtf8) FConv = iconv_open("UTF-8", codeset.c_str());
  }
  ~TLocaleReader() {
    if (FConv != reinterpret_cast<iconv_t>(-1)) iconv_close(FConv);
  }
  TLocaleReader(const TLocaleReader&) = delete;
  TLocaleReader& operator=(const TLocaleReader&) = delete;

  String Text(nl_item Item) const { return ToUtf8(nl_langinfo_l(Item, FL)); }
  /// A one-byte numeric item; nullopt when the locale leaves it unset (CHAR_MAX).
  std::optional<int> Number(nl_item Item) const {
    const char* p = nl_langinfo_l(Item, FL);
    if (!p) return std::nullopt;
    const int v = static_cast<unsigned char>(*p);
    if (v == 127 || v == 255) return std::nullopt;
    return v;
  }

private:
  String ToUtf8(const char* Raw) const {
    const String s = Raw ? Raw : "";
    if (FUtf8 || s.empty()) return SanitizeUtf8(s);
    if (FConv == reinterpret_cast<iconv_t>(-1)) return SanitizeUtf8(s);
    iconv(FConv, nullptr, nullptr, nullptr, nullptr);
    String out(s.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(s.data());
    size_t inLeft = s.size();
    char* o = out.data();
    size_t outLeft = out.size();
    if (iconv(FConv, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) return SanitizeUtf8(s);
    out.resize(out.size() - outLeft);
    return out;
  }

  locale_t FL;
  bool FUtf8 = true;
  iconv_t FConv = reinterpret_cast<iconv_t>(-1);
};

// A month or day name without the blanks and no-break spaces some locales pad it with ("P\u00A0").
String TrimName(const String& S) {
  const std::string_view nbsp = "\xC2\xA0";
  std::string_view v = S;
  auto blankFront = [&] {
    if (!v.empty() && static_cast<unsigned char>(v.front()) <= ' ') return size_t(1);
    return v.substr(0, 2) == nbsp ? size_t(2) : size_t(0);
  };
  auto blankBack = [&] {
    if (!v.empty() && static_cast<unsigned char>(v.back()) <= ' ') return size_t(1);
    return v.size() >= 2 && v.substr(v.size() - 2) == nbsp ? size_t(2) : size_t(0);
  };
  while (size_t n = blankFront()) v.remove_prefix(n);
  while (size_t n = blankBack()) v.remove_suffix(n);
  return String(v);
}

bool IsCLocale(const String& Name) {
  return Name.empty() || Name == "C" || Name == "POSIX" || Name.rfind("C.", 0) == 0;
}

// ---- strftime formats ----------------------------------------------------------------------------

struct TToken {
  bool Directive = false;
  char Conv = 0;      // the conversion letter
  bool NoPad = false; // the "-" flag
  String Text;        // literal text
};

// Replaces the composite directives by their parts.
String ExpandFormat(const String& Fmt, const TLocaleReader& R, int Depth = 0) {
  String out;
  for (size_t i = 0; i < Fmt.size(); ++i) {
    if (Fmt[i] != '%' || i + 1 >= Fmt.size()) {
      out += Fmt[i];
      continue;
    }
    const char c = Fmt[i + 1];
    String part;
    switch (c) {
    case 'D': part = "%m/%d/%y"; break;
    case 'F': part = "%Y-%m-%d"; break;
    case 'T': part = "%H:%M:%S"; break;
    case 'R': part = "%H:%M"; break;
    case 'r': {
      part = Depth < 2 ? R.Text(T_FMT_AMPM) : String();
      if (part.empty()) part = "%I:%M:%S %p";
      part = ExpandFormat(part, R, Depth + 1);
      break;
    }
    default:
      out += Fmt[i];
      continue;
    }
    out += part;
    ++i;
  }
  return out;
}

std::vector<TToken> Tokenize(const String& Fmt) {
  std::vector<TToken> tokens;
  auto literal = [&](char C) {
    if (tokens.empty() || tokens.back().Directive) tokens.push_back(TToken{});
    tokens.back().Text += C;
  };
  for (size_t i = 0; i < Fmt.size(); ++i) {
    if (Fmt[i] != '%') {
      literal(Fmt[i]);
      continue;
    }
    size_t j = i + 1;
    bool noPad = false;
    while (j < Fmt.size() && String("-_0^#").find(Fmt[j]) != String::npos) noPad = noPad || Fmt[j++] == '-';
    while (j < Fmt.size() && Fmt[j] >= '0' && Fmt[j] <= '9') ++j;
    while (j < Fmt.size() && (Fmt[j] == 'E' || Fmt[j] == 'O')) ++j;
    if (j >= Fmt.size()) break;
    if (Fmt[j] == '%') {
      literal('%');
    } else if (Fmt[j] == 'n' || Fmt[j] == 't') {
      literal(' ');
    } else {
      TToken t;
      t.Directive = true;
      t.Conv = Fmt[j];
      t.NoPad = noPad;
      tokens.push_back(t);
    }
    i = j;
  }
  return tokens;
}

bool HasAsciiLetter(std::string_view S) {
  for (char c : S)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return false;
}

// True for text made only of ASCII punctuation and blanks, with at least one punctuation mark.
bool IsPunctuationSeparator(std::string_view S) {
  bool mark = false;
  for (char c : S) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return false;
    if (c != ' ') mark = true;
  }
  return mark;
}

Char FirstMark(std::string_view S) {
  for (char c : S)
    if (c != ' ') return static_cast<unsigned char>(c);
  return '/';
}

// Literal text in the platform's format syntax: ASCII letters would be read as format letters.
String LiteralText(const String& S) {
  if (!HasAsciiLetter(S)) return S;
  const char q = S.find('"') == String::npos ? '"' : '\'';
  String out(1, q);
  for (char c : S)
    if (c != q) out += c;
  out += q;
  return out;
}

// The platform's letters for one date directive; empty for directives it has no letter for.
String DateLetters(const TToken& T) {
  switch (T.Conv) {
  case 'd': return T.NoPad ? "d" : "dd";
  case 'e': return "d";
  case 'm': return T.NoPad ? "m" : "mm";
  case 'y': return "yy";
  case 'Y': return "yyyy";
  case 'b':
  case 'h': return "mmm";
  case 'B': return "mmmm";
  case 'a': return "ddd";
  case 'A': return "dddd";
  default: return {};
  }
}

String TimeLetters(const TToken& T) {
  switch (T.Conv) {
  case 'H': return T.NoPad ? "h" : "hh";
  case 'k': return "h";
  case 'I': return T.NoPad ? "h" : "hh";
  case 'l': return "h";
  case 'M': return T.NoPad ? "n" : "nn";
  case 'S': return T.NoPad ? "s" : "ss";
  case 'p':
  case 'P': return "AMPM";
  default: return {};
  }
}

String Render(const std::vector<TToken>& Tokens, String (*Letters)(const TToken&)) {
  String out;
  for (const TToken& t : Tokens) out += t.Directive ? Letters(t) : LiteralText(t.Text);
  return Trim(out);
}

struct TDatePart {
  char Kind;        // 'd', 'm' or 'y'
  bool Numeric;
  String Letters;   // numeric letters for the short format
};

struct TDateFormats {
  String Short, Long;
  Char Separator = '/';
  bool Valid = false;
};

TDateFormats TranslateDate(const String& DFmt, const TLocaleReader& R) {
  TDateFormats f;
  std::vector<TToken> tokens = Tokenize(ExpandFormat(DFmt, R));
  // Drop directives the platform cannot show (%Z, %j ...) so that only meaningful parts remain.
  std::vector<TToken> kept;
  for (TToken& t : tokens)
    if (!t.Directive || !DateLetters(t).empty()) kept.push_back(t);
  // Merge literals that became neighbours.
  std::vector<TToken> merged;
  for (TToken& t : kept) {
    if (!t.Directive && !merged.empty() && !merged.back().Directive)
      merged.back().Text += t.Text;
    else
      merged.push_back(t);
  }
  std::vector<TDatePart> parts;
  std::vector<String> between;  // literal text between consecutive date parts
  bool weekday = false;
  bool named = false;
  String pending;
  for (const TToken& t : merged) {
    if (!t.Directive) {
      pending += t.Text;
      continue;
    }
    TDatePart p{};
    switch (t.Conv) {
    case 'd': p = {'d', true, t.NoPad ? "d" : "dd"}; break;
    case 'e': p = {'d', true, "d"}; break;
    case 'm': p = {'m', true, t.NoPad ? "m" : "mm"}; break;
    case 'b':
    case 'h':
    case 'B':
      p = {'m', false, "mm"};
      named = true;
      break;
    case 'y': p = {'y', true, "yy"}; break;
    case 'Y': p = {'y', true, "yyyy"}; break;
    default:
      weekday = true;
      pending.clear();
      continue;
    }
    if (!parts.empty()) between.push_back(pending);
    pending.clear();
    parts.push_back(p);
  }
  const bool complete = parts.size() == 3 && parts[0].Kind != parts[1].Kind &&
                        parts[0].Kind != parts[2].Kind && parts[1].Kind != parts[2].Kind;
  if (!complete) return f;
  f.Valid = true;
  const bool sameSeparator = between.size() == 2 && between[0] == between[1] && IsPunctuationSeparator(between[0]);
  const bool allNumeric = parts[0].Numeric && parts[1].Numeric && parts[2].Numeric;
  if (sameSeparator && allNumeric && !weekday) {
    f.Short = Render(merged, &DateLetters);
    f.Separator = FirstMark(between[0]);
  } else {
    f.Separator = sameSeparator ? FirstMark(between[0]) : Char('/');
    const String sep = CharToString(f.Separator);
    f.Short = parts[0].Letters + sep + parts[1].Letters + sep + parts[2].Letters;
  }
  if (named) {
    f.Long = Render(merged, &DateLetters);
  } else {
    const String order{parts[0].Kind, parts[1].Kind, parts[2].Kind};
    if (order == "mdy")
      f.Long = "dddd, mmmm d, yyyy";
    else if (order[0] == 'y')
      f.Long = "yyyy mmmm d, dddd";
    else
      f.Long = "dddd, d mmmm yyyy";
  }
  return f;
}

struct TTimeFormats {
  String Long, Short;
  Char Separator = ':';
  bool Valid = false;
};

TTimeFormats TranslateTime(const String& TFmt, const TLocaleReader& R) {
  TTimeFormats f;
  std::vector<TToken> tokens;
  for (TToken& t : Tokenize(ExpandFormat(TFmt, R)))
    if (!t.Directive || !TimeLetters(t).empty()) tokens.push_back(t);
  int hour = -1, minute = -1, second = -1;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].Directive) continue;
    const char c = tokens[i].Conv;
    if (c == 'H' || c == 'k' || c == 'I' || c == 'l') hour = static_cast<int>(i);
    else if (c == 'M') minute = static_cast<int>(i);
    else if (c == 'S') second = static_cast<int>(i);
  }
  if (hour < 0 || minute < 0) return f;
  f.Valid = true;
  if (minute == hour + 2 && IsPunctuationSeparator(tokens[static_cast<size_t>(hour + 1)].Text))
    f.Separator = FirstMark(tokens[static_cast<size_t>(hour + 1)].Text);
  f.Long = Render(tokens, &TimeLetters);
  std::vector<TToken> shortTokens = tokens;
  if (second >= 0) {
    // Seconds go with the punctuation before them ("hh:nn:ss") or with the unit word after
    // them ("hh時nn分ss秒").
    const auto s = static_cast<size_t>(second);
    size_t from = s, to = s + 1;
    if (s > 0 && !shortTokens[s - 1].Directive && IsPunctuationSeparator(shortTokens[s - 1].Text))
      from = s - 1;
    else if (s + 1 < shortTokens.size() && !shortTokens[s + 1].Directive)
      to = s + 2;
    shortTokens.erase(shortTokens.begin() + static_cast<long>(from), shortTokens.begin() + static_cast<long>(to));
  }
  f.Short = Render(shortTokens, &TimeLetters);
  return f;
}

// ---- currency --------------------------------------------------------------------------------------

uint8_t PositiveCurrencyFormat(int Precedes, int Sep) {
  const bool space = Sep == 1 || Sep == 2;
  if (Precedes) return space ? 2 : 0;
  return space ? 3 : 1;
}

uint8_t NegativeCurrencyFormat(int Precedes, int Sep, int SignPosn) {
  const bool space = Sep == 1 || Sep == 2;
  switch (SignPosn) {
  case 0: return Precedes ? (space ? 14 : 0) : (space ? 15 : 4);
  case 1: return Precedes ? (space ? 9 : 1) : (space ? 8 : 5);
  case 2: return Precedes ? (space ? 11 : 3) : (space ? 10 : 7);
  case 3: return Precedes ? (space ? 9 : 1) : (space ? 13 : 6);
  case 4: return Precedes ? (space ? 12 : 2) : (space ? 10 : 7);
  default: return Precedes ? (space ? 9 : 1) : (space ? 8 : 5);
  }
}

// ---- choosing the locale ---------------------------------------------------------------------------

struct TSource {
  String Name;
  String Origin;  // "LC_ALL", "LANG" ... or empty when given by the caller
};

TSource FromEnvironment(const char* Category) {
  for (const char* var : {"LC_ALL", Category, "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return {v, var};
  }
  return {};
}

// Opens the locale; nullptr for the C locale; EConvertError when unknown.
locale_t Open(const TSource& S) {
  if (IsCLocale(S.Name)) return nullptr;
  locale_t l = newlocale(LC_ALL_MASK, S.Name.c_str(), static_cast<locale_t>(nullptr));
  if (!l) {
    String msg = "Unknown locale \"" + S.Name + "\"";
    if (!S.Origin.empty()) msg += " (from " + S.Origin + ")";
    throw EConvertError(msg);
  }
  return l;
}

// The first day of the week as DayOfWeek numbers it (1 = Sunday): glibc counts first_weekday
// from the weekday of its week-1stday date (a YYYYMMDD number, 19971130 = a Sunday in most locales).
std::optional<uint8_t> FirstWeekday(locale_t L) {
  const char* first = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, L);
  if (!first) return std::nullopt;
  const int offset = static_cast<unsigned char>(*first);
  if (offset < 1 || offset > 7) return std::nullopt;
  // A word item: glibc hands its value back in place of the pointer.
  const auto ymd = static_cast<unsigned>(reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, L)));
  const int y = static_cast<int>(ymd / 10000), m = static_cast<int>(ymd / 100 % 100), d = static_cast<int>(ymd % 100);
  TDateTime day = 0;
  if (y < 1 || !TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), day)) return std::nullopt;
  return static_cast<uint8_t>((DayOfWeek(day) - 1 + offset - 1) % 7 + 1);
}

String Language(const String& Name) {
  const size_t end = Name.find_first_of("_.@");
  return AnsiLowerCase(Name.substr(0, end));
}

} // namespace

void LoadLocaleSettings(const String& LocaleName) {
  const bool given = !LocaleName.empty();
  const TSource numericSrc = given ? TSource{LocaleName, ""} : FromEnvironment("LC_NUMERIC");
  const TSource monetarySrc = given ? TSource{LocaleName, ""} : FromEnvironment("LC_MONETARY");
  const TSource timeSrc = given ? TSource{LocaleName, ""} : FromEnvironment("LC_TIME");
  const TSource ctypeSrc = given ? TSource{LocaleName, ""} : FromEnvironment("LC_CTYPE");

  const TLocaleHandle numeric(Open(numericSrc));
  const TLocaleHandle monetary(Open(monetarySrc));
  const TLocaleHandle time(Open(timeSrc));
  const TLocaleHandle ctype(Open(ctypeSrc));

  // Everything is computed into locals that start from the defaults and assigned at the end.
  Char decimalSep, thousandSep, dateSep, timeSep;
  String currency, shortDate, longDate, shortTime, longTime, am, pm;
  uint8_t currFormat, negFormat, currDecimals;
  std::array<String, 13> shortMonths, longMonths;
  std::array<String, 8> shortDays, longDays;
  uint8_t firstDay;
  {
    const TLocaleSettingsSaver keep;
    ResetLocaleSettings();
    decimalSep = DecimalSeparator;
    thousandSep = ThousandSeparator;
    dateSep = DateSeparator;
    timeSep = TimeSeparator;
    currency = CurrencyString;
    shortDate = ShortDateFormat;
    longDate = LongDateFormat;
    shortTime = ShortTimeFormat;
    longTime = LongTimeFormat;
    am = TimeAMString;
    pm = TimePMString;
    currFormat = CurrencyFormat;
    negFormat = NegCurrFormat;
    currDecimals = CurrencyDecimals;
    shortMonths = ShortMonthNames;
    longMonths = LongMonthNames;
    shortDays = ShortDayNames;
    longDays = LongDayNames;
    firstDay = FirstDayOfWeek;
  }

  if (numeric.Get()) {
    const TLocaleReader r(numeric.Get());
    const String radix = r.Text(RADIXCHAR);
    if (!radix.empty()) decimalSep = CharAt(radix, 1);
    String thou = r.Text(THOUSEP);
    if (thou.empty() && monetary.Get()) thou = TLocaleReader(monetary.Get()).Text(__MON_THOUSANDS_SEP);
    if (!thou.empty() && CharAt(thou, 1) != decimalSep)
      thousandSep = CharAt(thou, 1);
    else
      thousandSep = decimalSep == ',' ? Char('.') : Char(',');
  }

  if (monetary.Get()) {
    const TLocaleReader r(monetary.Get());
    const String symbol = Trim(r.Text(__CURRENCY_SYMBOL));
    if (!symbol.empty()) currency = symbol;
    const auto pcs = r.Number(__P_CS_PRECEDES), psep = r.Number(__P_SEP_BY_SPACE);
    if (pcs && psep) currFormat = PositiveCurrencyFormat(*pcs, *psep);
    const auto ncs = r.Number(__N_CS_PRECEDES), nsep = r.Number(__N_SEP_BY_SPACE);
    const auto nsign = r.Number(__N_SIGN_POSN);
    if (ncs && nsep && nsign) negFormat = NegativeCurrencyFormat(*ncs, *nsep, *nsign);
    if (const auto frac = r.Number(__FRAC_DIGITS); frac && *frac <= 18) currDecimals = static_cast<uint8_t>(*frac);
  }

  if (time.Get()) {
    const TLocaleReader r(time.Get());
    const TDateFormats d = TranslateDate(r.Text(D_FMT), r);
    if (d.Valid) {
      shortDate = d.Short;
      longDate = d.Long;
      dateSep = d.Separator;
    }
    const TTimeFormats t = TranslateTime(r.Text(T_FMT), r);
    if (t.Valid) {
      longTime = t.Long;
      shortTime = t.Short;
      timeSep = t.Separator;
    }
    const String a = Trim(r.Text(AM_STR)), p = Trim(r.Text(PM_STR));
    if (!a.empty() && !p.empty()) {
      am = a;
      pm = p;
    }
    for (int i = 0; i < 12; ++i) {
      const String ab = TrimName(r.Text(static_cast<nl_item>(ABMON_1 + i)));
      const String full = TrimName(r.Text(static_cast<nl_item>(MON_1 + i)));
      if (!ab.empty()) shortMonths[static_cast<size_t>(i + 1)] = ab;
      if (!full.empty()) longMonths[static_cast<size_t>(i + 1)] = full;
    }
    for (int i = 0; i < 7; ++i) {
      const String ab = TrimName(r.Text(static_cast<nl_item>(ABDAY_1 + i)));
      const String full = TrimName(r.Text(static_cast<nl_item>(DAY_1 + i)));
      if (!ab.empty()) shortDays[static_cast<size_t>(i + 1)] = ab;
      if (!full.empty()) longDays[static_cast<size_t>(i + 1)] = full;
    }
    if (const auto d = FirstWeekday(time.Get())) firstDay = *d;
  }

  TSysLocale sys;
  if (ctype.Get()) {
    const String lang = Language(ctypeSrc.Name);
    sys.MiddleEast = lang == "ar" || lang == "he" || lang == "iw" || lang == "fa" || lang == "ur";
    sys.FarEast = lang == "ja" || lang == "zh" || lang == "ko";
  }

  DecimalSeparator = decimalSep;
  ThousandSeparator = thousandSep;
  CurrencyString = currency;
  CurrencyFormat = currFormat;
  NegCurrFormat = negFormat;
  CurrencyDecimals = currDecimals;
  ShortDateFormat = shortDate;
  LongDateFormat = longDate;
  ShortTimeFormat = shortTime;
  LongTimeFormat = longTime;
  DateSeparator = dateSep;
  TimeSeparator = timeSep;
  TimeAMString = am;
  TimePMString = pm;
  ShortMonthNames = shortMonths;
  LongMonthNames = longMonths;
  ShortDayNames = shortDays;
  LongDayNames = longDays;
  FirstDayOfWeek = firstDay;
  SysLocale = sys;
}

} // namespace vcl
