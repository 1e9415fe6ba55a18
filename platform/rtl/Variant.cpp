// Variant conversions and comparison.
//
// Rules, for every As... reader: null reads as the type's zero; Boolean reads as 1 / 0 in
// numbers and "True" / "False" in text; numbers going to an integer round to nearest with ties
// to even (1.5 and 2.5 both give 2), as the platform's variant conversion does; strings are
// parsed with the locale settings; a date-time is a number of days. Anything that cannot be
// represented (text that is not a number, a value outside the target's range, NaN) raises
// EConvertError naming the value, its type and the wanted type, never a silent wrong value.
#include "platform/rtl/Variant.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <limits>

namespace vcl {

namespace {

const char* TypeName(TVarType T) {
  switch (T) {
    case TVarType::varNull: return "Null";
    case TVarType::varBoolean: return "Boolean";
    case TVarType::varInt64: return "Int64";
    case TVarType::varDouble: return "Double";
    case TVarType::varCurrency: return "Currency";
    case TVarType::varString: return "String";
    case TVarType::varDate: return "Date";
  }
  return "Unknown";
}

// Nearest int64 with ties to even; false when out of range or not a number.
bool RoundToInt64(long double X, int64_t& Result) {
  if (!std::isfinite(X)) return false;
  long double r = std::floor(X);
  const long double diff = X - r;
  if (diff > 0.5L || (diff == 0.5L && std::fmod(r, 2.0L) != 0)) r += 1;
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (r >= 9223372036854775808.0L || r < -9223372036854775808.0L) return false;
  Result = static_cast<int64_t>(r);
  return true;
}

bool InCalendar(long double X) { return X > -693594.0L && X < 2958466.0L; }

} // namespace

Variant Variant::FromDateTime(TDateTime V) {
  Variant v;
  v.FValue = DateValue{V};
  return v;
}

TVarType Variant::VarType() const { return static_cast<TVarType>(FValue.index()); }

namespace {

[[noreturn]] void CannotConvert(const Variant& V, TVarType To) {
  String shown;
  if (V.VarType() == TVarType::varString) shown = QuotedValue(V.AsString());
  else shown = V.AsString();
  throw EConvertError("Could not convert variant of type (" + String(TypeName(V.VarType())) + ") " + shown +
                      " into type (" + TypeName(To) + ")");
}

} // namespace

bool Variant::AsBoolean() const {
  switch (VarType()) {
    case TVarType::varNull: return false;
    case TVarType::varBoolean: return std::get<bool>(FValue);
    case TVarType::varInt64: return std::get<int64_t>(FValue) != 0;
    case TVarType::varDouble: return std::get<double>(FValue) != 0;
    case TVarType::varCurrency: return std::get<Currency>(FValue).Raw() != 0;
    case TVarType::varDate: return std::get<DateValue>(FValue).V != 0;
    case TVarType::varString: {
      const String& s = std::get<String>(FValue);
      const String t = Trim(s);
      if (SameText(t, "True")) return true;
      if (SameText(t, "False")) return false;
      long double f = 0;
      if (TryStrToFloat(t, f)) return f != 0;
      CannotConvert(*this, TVarType::varBoolean);
    }
  }
  return false;
}

int64_t Variant::AsInt64() const {
  int64_t r = 0;
  switch (VarType()) {
    case TVarType::varNull: return 0;
    case TVarType::varBoolean: return std::get<bool>(FValue) ? 1 : 0;
    case TVarType::varInt64: return std::get<int64_t>(FValue);
    case TVarType::varCurrency: {
      const int64_t raw = std::get<Currency>(FValue).Raw();
      int64_t q = raw / 10000, rem = raw % 10000;
      if (rem > 5000 || (rem == 5000 && (q & 1) != 0)) ++q;
      else if (rem < -5000 || (rem == -5000 && (q & 1) != 0)) --q;
      return q;
    }
    case TVarType::varDouble:
    case TVarType::varDate:
      if (RoundToInt64(AsExtended(), r)) return r;
      break;
    case TVarType::varString: {
      const String& s = std::get<String>(FValue);
      if (TryStrToInt64(s, r)) return r;
      long double f = 0;
      if (TryStrToFloat(s, f) && RoundToInt64(f, r)) return r;
      break;
    }
  }
  CannotConvert(*this, TVarType::varInt64);
}

long double Variant::AsExtended() const {
  switch (VarType()) {
    case TVarType::varNull: return 0;
    case TVarType::varBoolean: return std::get<bool>(FValue) ? 1 : 0;
    case TVarType::varInt64: return static_cast<long double>(std::get<int64_t>(FValue));
    case TVarType::varDouble: return std::get<double>(FValue);
    case TVarType::varCurrency: return std::get<Currency>(FValue).ToExtended();
    case TVarType::varDate: return std::get<DateValue>(FValue).V;
    case TVarType::varString: {
      long double f = 0;
      if (TryStrToFloat(std::get<String>(FValue), f)) return f;
      break;
    }
  }
  CannotConvert(*this, TVarType::varDouble);
}

double Variant::AsDouble() const {
  const long double v = AsExtended();
  if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<double>::max()) CannotConvert(*this, TVarType::varDouble);
  return static_cast<double>(v);
}

Currency Variant::AsCurrency() const {
  switch (VarType()) {
    case TVarType::varNull: return Currency();
    case TVarType::varCurrency: return std::get<Currency>(FValue);
    case TVarType::varInt64: {
      const int64_t i = std::get<int64_t>(FValue);
      if (i > 922337203685477 || i < -922337203685477) break;
      return Currency::FromInt(i);
    }
    case TVarType::varString: {
      Currency c;
      if (TryStrToCurr(std::get<String>(FValue), c)) return c;
      long double f = 0;
      if (!TryStrToFloat(std::get<String>(FValue), f)) break;
      if (!(std::fabs(f) < 922337203685477.5L)) break;
      return Currency::FromExtended(f);
    }
    default: {
      const long double f = AsExtended();
      if (!(std::fabs(f) < 922337203685477.5L)) break;
      return Currency::FromExtended(f);
    }
  }
  CannotConvert(*this, TVarType::varCurrency);
}

String Variant::AsString() const {
  switch (VarType()) {
    case TVarType::varNull: return String();
    case TVarType::varBoolean: return std::get<bool>(FValue) ? "True" : "False";
    case TVarType::varInt64: return IntToStr(std::get<int64_t>(FValue));
    case TVarType::varDouble: return FloatToStr(std::get<double>(FValue));
    case TVarType::varCurrency: return CurrToStr(std::get<Currency>(FValue));
    case TVarType::varString: return std::get<String>(FValue);
    case TVarType::varDate: {
      const double v = std::get<DateValue>(FValue).V;
      // A date outside the calendar still has a text, so an error message can show it.
      return InCalendar(v) ? DateTimeToStr(v) : FloatToStr(v);
    }
  }
  return String();
}

TDateTime Variant::AsDateTime() const {
  switch (VarType()) {
    case TVarType::varNull: return 0;
    case TVarType::varBoolean: break;
    case TVarType::varString: {
      const String& s = std::get<String>(FValue);
      TDateTime d = 0;
      if (TryStrToDateTime(s, d) || TryISOToDateTime(s, d)) return d;
      break;
    }
    default: {
      const long double v = AsExtended();
      if (InCalendar(v)) return static_cast<double>(v);
      break;
    }
  }
  CannotConvert(*this, TVarType::varDate);
}

bool Variant::operator==(const Variant& Other) const {
  const TVarType a = VarType(), b = Other.VarType();
  auto numeric = [](TVarType t) {
    return t == TVarType::varInt64 || t == TVarType::varDouble || t == TVarType::varCurrency;
  };
  if (a == b || !numeric(a) || !numeric(b)) return FValue == Other.FValue;
  // Numbers of different kinds. An integer and a currency compare exactly; a double equals the
  // other number when that number's nearest double is the same double.
  if (a == TVarType::varDouble || b == TVarType::varDouble) {
    const Variant& d = a == TVarType::varDouble ? *this : Other;
    const Variant& n = a == TVarType::varDouble ? Other : *this;
    const double x = std::get<double>(d.FValue);
    if (n.VarType() == TVarType::varInt64)
      return static_cast<long double>(x) == static_cast<long double>(std::get<int64_t>(n.FValue));
    return static_cast<double>(std::get<Currency>(n.FValue).ToExtended()) == x;
  }
  const int64_t i = std::get<int64_t>(a == TVarType::varInt64 ? FValue : Other.FValue);
  const int64_t raw = std::get<Currency>(a == TVarType::varCurrency ? FValue : Other.FValue).Raw();
  return raw % 10000 == 0 && raw / 10000 == i;
}

} // namespace vcl
