// Currency formatting and parsing for the library's 32-bit currency, the platform's Currency
// and Extended amounts.
//
// The formatters read QORBlankWhenZero, QORUseCurrencySymbol, the platform's CurrencyString,
// QORCurrencyFormatType (where the symbol goes), QORNegativeFormatType (the sixteen negative
// forms) and the separators; callers swap them around a call and never pass them. The Extended,
// TQORCurrency and Currency overloads give identical text for equal amounts, because the exact
// amounts convert to the nearest Extended before formatting. Str2Currency reads every text the
// formatters produce, with or without the symbol and thousands separators.
//
// Choices where callers leave room:
// - Without the currency symbol (QORUseCurrencySymbol False) a negative amount is "-" and the
//   number ("-1.50"); the sixteen negative forms apply only with the symbol.
// - An amount whose shown text is zero is zero: blank under QORBlankWhenZero, never negative.
// - QORNumPosSign plays no part in currency text.
// - TQORCurrency counts hundredths; conversions to it round the way Currency2EStr shows two
//   decimals, so Float2QORCurrency(X) equals what Str2QORCurrency reads from that text.
#pragma once

#include "base/QORTypes.h"
#include "platform/rtl/Currency.h"

namespace qor {

/// Amount text with Decimals decimals and the currency settings in force.
String Currency2EStr(long double X, int Decimals = 2);
String Currency2EStr(TQORCurrency C, int Decimals = 2);
String Currency2EStr(vcl::Currency C, int Decimals = 4);
/// As Currency2EStr with thousands separators.
String Currency2CEStr(long double X, int Decimals = 2);
String Currency2CEStr(TQORCurrency C, int Decimals = 2);
String Currency2CEStr(vcl::Currency C, int Decimals = 4);

/// The amount in units (1234 hundredths -> 12.34).
long double Currency2Float(TQORCurrency C);
long double Currency2Float(vcl::Currency C);
/// X rounded to hundredths; EConvertError outside the 32-bit range or for a non-finite X.
TQORCurrency Float2QORCurrency(long double X);

/// Parses an amount with or without CurrencyString, with thousands separators and any negative
/// form the formatters write ("($1,234.50)", "-1.234,50 €", "1.50-"); up to four decimals are
/// kept (further ones round half to even); '' and a lone sign give 0; EConvertError otherwise.
vcl::Currency Str2Currency(std::string_view S);
/// As Str2Currency, rounded to hundredths; EConvertError outside the 32-bit range.
TQORCurrency Str2QORCurrency(std::string_view S);

/// The platform's current currency symbol, symbol placement and negative form.
void GetCurrencySettings(String& Str, TCurrencyFormatType& Fmt, TNegativeFormatType& Neg);

} // namespace qor
