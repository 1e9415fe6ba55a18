// Float and currency property editors.
#include "design/DesignGen.h"

#include "base/QORCurrency.h"
#include "base/QORDialogs.h"
#include "base/QORSettings.h"

#include <cmath>

namespace qor {

bool DesignThousandSeparators = false;
bool DesignCurrencySymbol = true;
bool DesignCalcInFloats = true;

using vcl::paAutoUpdate;
using vcl::paDialog;
using vcl::paMultiSelect;
using vcl::paRevertable;

void TQORCalcProperty::Edit() {
  long double v = GetFloatValue();
  if (DisplayCalc("QOR Calc", v, 4, false)) SetFloatValue(v);
}

vcl::TPropertyAttributes TQORCalcProperty::GetAttributes() {
  return vcl::TPropertyAttributes{paDialog, paMultiSelect, paRevertable};
}

namespace {

/// Formats with the design options in force; the symbol switch is restored on every path.
template <typename V> String FormatCurrency(V Value) {
  TQORValueSaver<bool> keep(QORUseCurrencySymbol, DesignCurrencySymbol);
  return DesignThousandSeparators ? Currency2CEStr(Value) : Currency2EStr(Value);
}

vcl::Currency CurrencyOf(long double Amount) {
  const long double scaled = Amount * 10000.0L;
  // nearbyint rounds a tie to the even integer in the default rounding mode.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18L) throw vcl::EConvertError("The amount is outside the range of Currency");
  return vcl::Currency::FromRaw(static_cast<int64_t>(std::nearbyint(scaled)));
}

} // namespace

bool TQORCurrProperty::AllEqual() {
  if (PropCount() <= 1) return true;
  const TQORCurrency first = Str2QORCurrency(GetValueOf(0));
  for (int i = 1; i < PropCount(); ++i)
    if (Str2QORCurrency(GetValueOf(i)) != first) return false;
  return true;
}

vcl::TPropertyAttributes TQORCurrProperty::GetAttributes() {
  return vcl::TPropertyAttributes{paMultiSelect, paAutoUpdate, paRevertable};
}

String TQORCurrProperty::GetValue() {
  return FormatCurrency(TQORCurrency(static_cast<int32_t>(GetOrdValue())));
}

void TQORCurrProperty::SetValue(const String& Value) { SetOrdValue(Str2QORCurrency(Value).Raw()); }

bool TQORCurrencyProperty::AllEqual() {
  if (PropCount() <= 1) return true;
  const vcl::Currency first = Str2Currency(GetValueOf(0));
  for (int i = 1; i < PropCount(); ++i)
    if (Str2Currency(GetValueOf(i)).Raw() != first.Raw()) return false;
  return true;
}

vcl::TPropertyAttributes TQORCurrencyProperty::GetAttributes() {
  return vcl::TPropertyAttributes{paMultiSelect, paAutoUpdate, paRevertable};
}

String TQORCurrencyProperty::GetValue() { return FormatCurrency(CurrencyOf(GetFloatValue())); }

void TQORCurrencyProperty::SetValue(const String& Value) {
  const vcl::Currency c = Str2Currency(Value);
  SetFloatValue(static_cast<long double>(c.Raw()) / 10000.0L);
}

} // namespace qor
