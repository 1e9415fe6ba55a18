// Currency text: the symbol placements, the sixteen negative forms and the reader of all of them.
#include "base/QORCurrency.h"

#include "base/QORNumberText.h"
#include "base/QORSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <cmath>

namespace qor {

using namespace numtext;

namespace {

// '$' stands for the symbol, '1' for the number.
constexpr const char* PositiveForms[4] = {"$1", "1$", "$ 1", "1 $"};
constexpr const char* NegativeForms[16] = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
                                           "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

String Apply(const char* Form, const String& Symbol, const String& Number) {
  String out;
  out.reserve(Symbol.size() + Number.size() + 4);
  for (const char* p = Form; *p; ++p) {
    if (*p == '$') out += Symbol;
    else if (*p == '1') out += Number;
    else out += *p;
  }
  return out;
}

String Format(long double X, int Decimals, bool Group) {
  if (!std::isfinite(X)) return NonFiniteText(X);
  const String digits = FixedDigits(X, Decimals);
  const bool zero = IsZeroDigits(digits);
  if (zero && QORBlankWhenZero) return String();
  const bool negative = X < 0 && !zero;
  const String number = Localise(digits, Group);
  if (!QORUseCurrencySymbol) return negative ? "-" + number : number;
  if (negative) {
    const unsigned f = QORNegativeFormatType < 16 ? QORNegativeFormatType : 0;
    return Apply(NegativeForms[f], vcl::CurrencyString, number);
  }
  const unsigned f = QORCurrencyFormatType < 4 ? QORCurrencyFormatType : 0;
  return Apply(PositiveForms[f], vcl::CurrencyString, number);
}

std::string_view TrimView(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
  return S;
}

[[noreturn]] void Invalid(std::string_view S) {
  throw vcl::EConvertError(vcl::QuotedValue(S) + " is not a valid currency value");
}

// Rounds Value / 10^Shift to an integer, ties to even, for a non-negative Value.
uint64_t DivRoundEven(uint64_t Value, uint64_t Divisor) {
  const uint64_t q = Value / Divisor, r = Value % Divisor;
  if (r * 2 > Divisor || (r * 2 == Divisor && (q & 1))) return q + 1;
  return q;
}

} // namespace

String Currency2EStr(long double X, int Decimals) { return Format(X, Decimals, false); }
String Currency2EStr(TQORCurrency C, int Decimals) { return Format(Currency2Float(C), Decimals, false); }
String Currency2EStr(vcl::Currency C, int Decimals) { return Format(Currency2Float(C), Decimals, false); }
String Currency2CEStr(long double X, int Decimals) { return Format(X, Decimals, true); }
String Currency2CEStr(TQORCurrency C, int Decimals) { return Format(Currency2Float(C), Decimals, true); }
String Currency2CEStr(vcl::Currency C, int Decimals) { return Format(Currency2Float(C), Decimals, true); }

long double Currency2Float(TQORCurrency C) { return static_cast<long double>(C.Hundredths) / 100.0L; }
long double Currency2Float(vcl::Currency C) { return static_cast<long double>(C.Raw()) / 10000.0L; }

TQORCurrency Float2QORCurrency(long double X) {
  // Round as the two-decimal text rounds, so the value and its shown text agree.
  if (!std::isfinite(X) || std::fabs(X) > 21474837.0L)
    throw vcl::EConvertError("The amount is out of the range of the library currency");
  const String d = FixedDigits(X, 2);
  int64_t v = 0;
  for (char c : d)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  if (X < 0) v = -v;
  if (v < INT32_MIN || v > INT32_MAX)
    throw vcl::EConvertError("The amount is out of the range of the library currency");
  return TQORCurrency(static_cast<int32_t>(v));
}

vcl::Currency Str2Currency(std::string_view S) {
  String t(TrimView(S));
  if (t.empty()) return vcl::Currency();
  bool parens = false, negative = false;
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
    parens = negative = true;
    t = String(TrimView(std::string_view(t).substr(1, t.size() - 2)));
  }
  const String& symbol = vcl::CurrencyString;
  if (!symbol.empty()) {
    const size_t at = t.find(symbol);
    if (at != String::npos) t.erase(at, symbol.size());
    t = String(TrimView(t));
  }
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    if (parens) Invalid(S);
    negative = t.front() == '-';
    t = String(TrimView(std::string_view(t).substr(1)));
  } else if (!t.empty() && t.back() == '-') {
    if (parens) Invalid(S);
    negative = true;
    t = String(TrimView(std::string_view(t).substr(0, t.size() - 1)));
  }
  if (t.empty()) return vcl::Currency();
  String a;
  if (!DelocaliseNumber(t, a, true)) Invalid(S);
  // Exact decimal reading: units, then up to four decimals, the rest decides the rounding.
  const uint64_t limit = uint64_t(INT64_MAX);
  uint64_t raw = 0;
  size_t i = 0;
  size_t intDigits = 0;
  for (; i < a.size() && a[i] >= '0' && a[i] <= '9'; ++i, ++intDigits) {
    const uint64_t d = static_cast<uint64_t>(a[i] - '0');
    if (raw > (limit / 10000 - d) / 10) throw vcl::EConvertError(vcl::QuotedValue(S) + " is out of the currency range");
    raw = raw * 10 + d;
  }
  raw *= 10000;
  size_t fracDigits = 0;
  uint64_t frac = 0, scale = 10000;
  bool restNonZero = false;
  int firstDropped = -1;
  if (i < a.size() && a[i] == '.') {
    for (++i; i < a.size() && a[i] >= '0' && a[i] <= '9'; ++i, ++fracDigits) {
      const int d = a[i] - '0';
      if (fracDigits < 4) {
        scale /= 10;
        frac += static_cast<uint64_t>(d) * scale;
      } else if (firstDropped < 0) {
        firstDropped = d;
      } else if (d != 0) {
        restNonZero = true;
      }
    }
  }
  if (i != a.size() || intDigits + fracDigits == 0) Invalid(S);
  raw += frac;
  if (firstDropped > 5 || (firstDropped == 5 && (restNonZero || (raw & 1)))) ++raw;
  if (raw > limit) throw vcl::EConvertError(vcl::QuotedValue(S) + " is out of the currency range");
  const int64_t value = static_cast<int64_t>(raw);
  return vcl::Currency::FromRaw(negative ? -value : value);
}

TQORCurrency Str2QORCurrency(std::string_view S) {
  const int64_t raw = Str2Currency(S).Raw();
  const uint64_t mag = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  const uint64_t hundredths = DivRoundEven(mag, 100);
  if (hundredths > uint64_t(INT32_MAX) + (raw < 0 ? 1 : 0))
    throw vcl::EConvertError(vcl::QuotedValue(S) + " is out of the range of the library currency");
  const int64_t v = raw < 0 ? -static_cast<int64_t>(hundredths) : static_cast<int64_t>(hundredths);
  return TQORCurrency(static_cast<int32_t>(v));
}

void GetCurrencySettings(String& Str, TCurrencyFormatType& Fmt, TNegativeFormatType& Neg) {
  Str = vcl::CurrencyString;
  Fmt = vcl::CurrencyFormat < 4 ? static_cast<TCurrencyFormatType>(vcl::CurrencyFormat) : cfSymbolBefore;
  Neg = vcl::NegCurrFormat < 16 ? static_cast<TNegativeFormatType>(vcl::NegCurrFormat) : nfParenSymbolBefore;
}

} // namespace qor
