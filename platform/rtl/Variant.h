// Variant: the values a field or a lookup can hold (null, Boolean, 64-bit integer, double,
// Currency, string, date-time), with conversions that raise EConvertError when impossible.
#pragma once

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

#include <cstdint>
#include <variant>

namespace vcl {

enum class TVarType { varNull, varBoolean, varInt64, varDouble, varCurrency, varString, varDate };

class Variant {
public:
  Variant() = default;                           // null
  Variant(bool V) : FValue(V) {}
  Variant(int V) : FValue(int64_t(V)) {}
  Variant(int64_t V) : FValue(V) {}
  Variant(double V) : FValue(V) {}
  Variant(long double V) : FValue(static_cast<double>(V)) {}
  Variant(Currency V) : FValue(V) {}
  Variant(const char* V) : FValue(String(V)) {}
  Variant(String V) : FValue(std::move(V)) {}
  static Variant Null() { return Variant(); }
  static Variant FromDateTime(TDateTime V);

  TVarType VarType() const;
  bool IsNull() const { return FValue.index() == 0; }
  /// The double held, or nullptr when the value is of another kind (an inline fast path for
  /// readers that expect doubles, such as a float field walked over a million records).
  const double* DoubleIf() const { return std::get_if<double>(&FValue); }

  /// Conversions: null reads as False / 0 / "" / 0.0; strings parse with the locale settings;
  /// a string that is not a number raises EConvertError.
  bool AsBoolean() const;
  int64_t AsInt64() const;
  double AsDouble() const;
  long double AsExtended() const;
  Currency AsCurrency() const;
  String AsString() const;
  TDateTime AsDateTime() const;

  /// Equal type and value; numbers of different kinds compare by value; null equals only null.
  bool operator==(const Variant& Other) const;

private:
  struct DateValue { double V; bool operator==(const DateValue&) const = default; };
  std::variant<std::monostate, bool, int64_t, double, Currency, String, DateValue> FValue;
};

} // namespace vcl
