// The calculators' arithmetic: typing, left-to-right evaluation, the repeated "=", the functions
// and the error state.
#include "base/QORCalcEngine.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <numbers>

namespace qor {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr size_t kMantissaDigits = 19;   // what a long double holds
constexpr size_t kExponentDigits = 4;

/// The typed text as a number: a trailing ".", "e" or "e-" counts as absent; a number beyond the
/// long double range is infinite (and so an error when used).
long double ParseEntry(const String& Entry) {
  String t = Entry;
  while (!t.empty() && (t.back() == 'e' || t.back() == '-' || t.back() == '.')) t.pop_back();
  if (t.empty()) return 0;
  long double v = 0;
  const char* first = t.data();
  const bool negative = *first == '-';
  if (negative) ++first;
  const auto r = std::from_chars(first, t.data() + t.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large (an exponent beyond the range) is infinite; too small is 0.
    const size_t e = t.find('e');
    v = (e != String::npos && t.find('-', e) == String::npos) ? HUGE_VALL : 0.0L;
  } else if (r.ec != std::errc()) {
    v = 0;
  }
  return negative ? -v : v;
}

String Chars(long double V, std::chars_format Format, int Precision) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, V, Format, Precision);
  return String(buf, r.ptr);
}

/// "1.50000e+03" -> "1.5E+03": mantissa zeros trimmed, exponent with a sign and two digits at least.
String TidyScientific(const String& S) {
  const size_t e = S.find('e');
  if (e == String::npos) return S;
  String mant = S.substr(0, e);
  if (mant.find('.') != String::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  String exp = S.substr(e + 1);
  char sign = '+';
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    sign = exp[0];
    exp.erase(0, 1);
  }
  while (exp.size() < 2) exp.insert(exp.begin(), '0');
  return mant + "E" + sign + exp;
}

String FormatPlain(long double V) { return TidyScientific(Chars(V, std::chars_format::general, 15)); }

String FormatScientific(long double V) { return TidyScientific(Chars(V, std::chars_format::scientific, 14)); }

/// sin and cos in degrees, exact at the multiples of 90.
long double DegreeSinCos(long double X, bool Cos) {
  long double r = std::fmod(X, 360.0L);
  if (r < 0) r += 360.0L;
  if (std::fmod(r, 90.0L) == 0) {
    static const long double sines[] = {0, 1, 0, -1};
    const int k = static_cast<int>(r / 90.0L) % 4;
    return sines[Cos ? (k + 1) % 4 : k];
  }
  return Cos ? std::cos(r * kPi / 180.0L) : std::sin(r * kPi / 180.0L);
}

} // namespace

long double QORCalcRound(long double V, int Decimals, bool Scientific) {
  if (!std::isfinite(V) || Decimals < 0) return V;
  if (Scientific) {
    const String s = Chars(V, std::chars_format::scientific, std::min(Decimals, 18));
    long double r = V;
    const char* first = s.data();
    const bool negative = *first == '-';
    if (negative) ++first;
    if (std::from_chars(first, s.data() + s.size(), r, std::chars_format::scientific).ec != std::errc()) return V;
    return negative ? -r : r;
  }
  if (Decimals > 18) return V;
  const long double p = std::pow(10.0L, Decimals);
  if (std::fabs(V) * p >= 1e18L) return V;   // no digit below that place to round
  const long double r = std::round(V * p) / p;
  return r == 0 ? 0.0L : r;
}

TQORCalcEngine::TQORCalcEngine() : FLimit(DBL_MAX) {}

void TQORCalcEngine::SetLimit(long double Limit) { FLimit = Limit > 0 ? Limit : DBL_MAX; }

void TQORCalcEngine::SetValue(long double V) {
  Clear();
  SetResult(V);
}

bool TQORCalcEngine::InRange(long double V) const { return std::isfinite(V) && std::fabs(V) <= FLimit; }

void TQORCalcEngine::SetResult(long double V) {
  FEntering = false;
  FEntry.clear();
  if (!InRange(V)) {
    FError = true;
    FPending = coNone;
    FLastOp = coNone;
    FValue = 0;
    return;
  }
  FValue = V == 0 ? 0.0L : V;
}

void TQORCalcEngine::StartEntry() {
  FEntering = true;
  FEntry.clear();
  FOperandTyped = true;
}

void TQORCalcEngine::Digit(int D) {
  if (D < 0 || D > 9) return;
  if (FError) Clear();
  if (!FEntering) StartEntry();
  const size_t e = FEntry.find('e');
  if (e != String::npos) {
    size_t digits = 0;
    for (size_t i = e + 1; i < FEntry.size(); ++i) digits += FEntry[i] >= '0' && FEntry[i] <= '9';
    if (digits >= kExponentDigits) return;
  } else {
    size_t digits = 0;
    for (char c : FEntry) digits += c >= '0' && c <= '9';
    if (digits >= kMantissaDigits) return;
    if (FEntry == "0" || FEntry == "-0") FEntry.pop_back();   // no leading zero
  }
  FEntry += static_cast<char>('0' + D);
}

void TQORCalcEngine::Decimal() {
  if (FError) Clear();
  if (!FEntering) StartEntry();
  if (FEntry.find('.') != String::npos || FEntry.find('e') != String::npos) return;
  if (FEntry.empty() || FEntry == "-") FEntry += '0';
  FEntry += '.';
}

void TQORCalcEngine::Negate() {
  if (FError) return;
  if (!FEntering) {
    FValue = -FValue;
    if (FValue == 0) FValue = 0;
    FOperandTyped = true;
    return;
  }
  const size_t e = FEntry.find('e');
  const size_t at = e == String::npos ? 0 : e + 1;
  if (at < FEntry.size() && FEntry[at] == '-')
    FEntry.erase(at, 1);
  else
    FEntry.insert(at, 1, '-');
}

void TQORCalcEngine::Backspace() {
  if (FError) {
    Clear();
    return;
  }
  if (!FEntering || FEntry.empty()) return;
  FEntry.pop_back();
  if (FEntry == "-") FEntry.clear();
}

void TQORCalcEngine::Exponent() {
  if (FError || !FEntering || FEntry.find('e') != String::npos) return;
  if (FEntry.empty() || FEntry == "-") FEntry += '1';
  if (FEntry.back() == '.') FEntry.pop_back();
  FEntry += 'e';
}

long double TQORCalcEngine::Apply(TQORCalcOp Op, long double A, long double B) const {
  switch (Op) {
    case coAdd: return A + B;
    case coSub: return A - B;
    case coMul: return A * B;
    case coDiv: return B == 0 ? std::nanl("") : A / B;
    case coPercent: return A * B / 100.0L;
    case coPower: return std::pow(A, B);
    case coNone: break;
  }
  return B;
}

void TQORCalcEngine::Operator(TQORCalcOp Op) {
  if (FError || Op == coNone) return;
  if (FPending != coNone && FOperandTyped) {
    SetResult(Apply(FPending, FAcc, Current()));
    if (FError) return;
  } else if (FPending == coNone) {
    SetResult(Current());
    if (FError) return;
  }
  FAcc = FValue;
  FEntering = false;
  FPending = Op;
  FOperandTyped = false;
  FLastOp = coNone;
}

void TQORCalcEngine::Equals() {
  if (FError) return;
  if (FPending != coNone) {
    const long double b = FOperandTyped ? Current() : FAcc;
    const TQORCalcOp op = FPending;
    FPending = coNone;
    if (!InRange(b)) {
      SetResult(b);
      return;
    }
    FLastOp = op;
    FLastOperand = b;
    SetResult(Apply(op, FAcc, b));
  } else if (FLastOp != coNone) {
    SetResult(Apply(FLastOp, Current(), FLastOperand));
  } else {
    SetResult(Current());
  }
  FOperandTyped = false;
}

void TQORCalcEngine::Function(TQORCalcFunc F) {
  if (FError) return;
  const long double x = Current();
  long double r = 0;
  switch (F) {
    case cfSqrt: r = x < 0 ? std::nanl("") : std::sqrt(x); break;
    case cfSquare: r = x * x; break;
    case cfReciprocal: r = x == 0 ? std::nanl("") : 1.0L / x; break;
    case cfLn: r = x <= 0 ? std::nanl("") : std::log(x); break;
    case cfLog: r = x <= 0 ? std::nanl("") : std::log10(x); break;
    case cfExp: r = std::exp(x); break;
    case cfExp10: r = std::pow(10.0L, x); break;
    case cfSin: r = DegreeSinCos(x, false); break;
    case cfCos: r = DegreeSinCos(x, true); break;
    case cfTan: {
      const long double c = DegreeSinCos(x, true);
      r = c == 0 ? std::nanl("") : DegreeSinCos(x, false) / c;
      break;
    }
    case cfArcSin: r = std::fabs(x) > 1 ? std::nanl("") : std::asin(x) * 180.0L / kPi; break;
    case cfArcCos: r = std::fabs(x) > 1 ? std::nanl("") : std::acos(x) * 180.0L / kPi; break;
    case cfArcTan: r = std::atan(x) * 180.0L / kPi; break;
  }
  SetResult(r);
  FOperandTyped = true;
}

void TQORCalcEngine::Pi() {
  if (FError) Clear();
  SetResult(kPi);
  FOperandTyped = true;
}

void TQORCalcEngine::ClearEntry() {
  FError = false;
  FEntering = false;
  FEntry.clear();
  FValue = 0;
}

void TQORCalcEngine::Clear() {
  ClearEntry();
  FAcc = 0;
  FPending = coNone;
  FOperandTyped = false;
  FLastOp = coNone;
  FLastOperand = 0;
}

long double TQORCalcEngine::Current() const { return FEntering ? ParseEntry(FEntry) : FValue; }

bool TQORCalcEngine::EntryClear() const { return !FError && Current() == 0; }

String TQORCalcEngine::Display(vcl::Char DecimalSep) const {
  if (FError) return "Error";
  String s;
  if (FEntering) {
    s = FEntry.empty() ? String("0") : FEntry;
    if (s == "-") s = "-0";
    for (char& c : s)
      if (c == 'e') c = 'E';
  } else {
    const long double a = std::fabs(FValue);
    if (!FStyle.Scientific || FValue == 0)
      s = FormatPlain(FValue);
    else if (FStyle.SciRange && a > FStyle.SciMin && a < FStyle.SciMax)
      s = FormatPlain(FValue);
    else
      s = FormatScientific(FValue);
  }
  const size_t dot = s.find('.');
  if (dot != String::npos && DecimalSep != U'.') {
    String sep;
    vcl::AppendUtf8(sep, DecimalSep);
    s.replace(dot, 1, sep);
  }
  return s;
}

bool TQORCalcEngine::Accept(int Decimals, long double& Result) {
  if (FError) return false;
  if (FPending != coNone)
    Equals();
  else
    SetResult(Current());
  if (FError) return false;
  const long double r = QORCalcRound(FValue, Decimals, FStyle.Scientific);
  if (!InRange(r)) {
    SetResult(r);
    return false;
  }
  FValue = r;
  Result = r;
  return true;
}

} // namespace qor
