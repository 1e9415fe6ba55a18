// Types shared by the whole library: enumerations with fixed ordinals, value records, the 32-bit
// library currency, the field-type exception, event types and the version text.
//
// The enumerations are streamed by ordinal in form files, so their ordinals never change; each
// has a type descriptor (VCL_ENUM_TYPEINFO) so that properties of these types stream by
// identifier and property editors can be registered per type. TQORCurrency is a struct, not an
// alias of int32_t, so that it keeps a type descriptor of its own ("TQORCurrency").
#pragma once

#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/String.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vcl {
class TObject;
}

namespace qor {

using vcl::String;

/// The library's version text, published by every component as `Version`.
inline constexpr const char* QORVersion = "2.3.2";

// ---- enumerations (ordinals are part of the stored form format) ---------------------------------

/// Thousands separators of the numeric edits.
enum TQORSeparatorStyle : uint8_t {
  ssNone = 0,          ///< no separators
  ssShown = 1,         ///< separators in the shown value
  ssShownTyping = 2    ///< shown, and inserted while typing
};

/// How a two-digit year is completed.
enum TQOR2DigitYr : uint8_t {
  dyNone = 0,          ///< taken as typed (year 0..99)
  dyCutOff = 1,        ///< years below the cut-off's two digits go to the next century
  dyRelative = 2       ///< the year nearest to this year within a century window
};

/// Date display: short locale format, long locale format, the control's own format.
enum TQORDateFormatType : uint8_t { dfShort = 0, dfLong = 1, dfCustom = 2 };
/// Time display: short locale format, long locale format, the control's own format.
enum TQORTimeFormatType : uint8_t { tfShort = 0, tfLong = 1, tfCustom = 2 };
/// Month display: number, short name, long name.
enum TQORMonthFormatType : uint8_t { mfNumber = 0, mfShortName = 1, mfLongName = 2 };
/// Day-of-week display: number, short name, long name.
enum TQORDOWFormatType : uint8_t { dowNumber = 0, dowShortName = 1, dowLongName = 2 };

/// The ten forms of the date-time label.
enum TQORDateTimeFormatType : uint8_t {
  dtfCustom = 0,              ///< the format text
  dtfCustomRFC822Diff = 1,    ///< the format text, a blank, the RFC 822 zone difference
  dtfShortDateShortTime = 2,
  dtfLongDateShortTime = 3,
  dtfShortDateLongTime = 4,
  dtfLongDateLongTime = 5,
  dtfRFC822 = 6,
  dtfRFC822Long = 7,
  dtfLocalRFC822 = 8,
  dtfLocalRFC822Long = 9
};

/// Currency edit display: no symbol, the system's format, the control's own settings.
enum TQORCurrencyFormatType : uint8_t { cftNone = 0, cftSystem = 1, cftCustom = 2 };

/// Placement of the currency symbol (the platform's CurrencyFormat values).
enum TCurrencyFormatType : uint8_t {
  cfSymbolBefore = 0,        ///< "$1"
  cfSymbolAfter = 1,         ///< "1$"
  cfSymbolBeforeSpace = 2,   ///< "$ 1"
  cfSymbolAfterSpace = 3     ///< "1 $"
};

/// The sixteen negative currency forms (the platform's NegCurrFormat values).
enum TNegativeFormatType : uint8_t {
  nfParenSymbolBefore = 0,        ///< "($1)"
  nfMinusSymbolBefore = 1,        ///< "-$1"
  nfSymbolMinusBefore = 2,        ///< "$-1"
  nfSymbolBeforeMinusAfter = 3,   ///< "$1-"
  nfParenSymbolAfter = 4,         ///< "(1$)"
  nfMinusSymbolAfter = 5,         ///< "-1$"
  nfMinusAfterSymbolAfter = 6,    ///< "1-$"
  nfSymbolAfterMinus = 7,         ///< "1$-"
  nfMinusSpaceSymbolAfter = 8,    ///< "-1 $"
  nfMinusSymbolSpaceBefore = 9,   ///< "-$ 1"
  nfSpaceSymbolAfterMinus = 10,   ///< "1 $-"
  nfSymbolSpaceMinusAfter = 11,   ///< "$ 1-"
  nfSymbolSpaceMinusBefore = 12,  ///< "$ -1"
  nfMinusAfterSpaceSymbol = 13,   ///< "1- $"
  nfParenSymbolSpaceBefore = 14,  ///< "($ 1)"
  nfParenSpaceSymbolAfter = 15    ///< "(1 $)"
};

/// Fraction edit display: ordinal 1 is the decimal form, every other value the expression.
enum TQORFractionDisplay : uint8_t { fdFraction = 0, fdDecimal = 1 };

/// Complex edit display: rectangular parts or modulus and argument.
enum TQORComplexType : uint8_t { ctRectangular = 0, ctPolar = 1 };

/// The calculator button's built-in glyph.
enum TQORCalcGlyphType : uint8_t { cgCalc1 = 0, cgCalc2 = 1 };

/// The scheme a URL label launches.
enum TQORUrlType : uint8_t {
  utHTTP = 0,
  utMailTo = 1,
  utFTP = 2,
  utHTTPS = 3,
  utNews = 4,
  utNNTP = 5,
  utTelnet = 6,
  utGopher = 7,
  utWAIS = 8,
  utFileURL = 9,
  utProspero = 10
};

/// The alternative hypothesis of the hypothesis tests.
enum TQORAltHypType : uint8_t { altLessThan = 0, altGreaterThan = 1, altNotEqual = 2 };

// ---- value records ------------------------------------------------------------------------------

/// A complex number in rectangular form.
struct TQORComplex {
  long double Real = 0;
  long double Imaginary = 0;
};

/// A mixed fraction: Sign * (Whole + Numerator / Denominator).
/// Invariant (as made by the fraction routines): Sign is +1 or -1, Whole >= 0,
/// 0 <= Numerator < Denominator, Denominator >= 1; zero has Sign +1.
struct TQORMixedFraction {
  int Sign = 1;
  int64_t Whole = 0;
  int64_t Numerator = 0;
  int64_t Denominator = 1;
};

/// One entry of the country table.
struct TQORCountryRec {
  String ISOCode;         ///< ISO 3166-1 alpha-2 code ("DE")
  String Name;            ///< display name
  bool NotInList = false; ///< kept out of the country combo box's list
};

/// A dynamic array of Extended values.
using TQORFloatVector = std::vector<long double>;

/// The library's 32-bit currency: a count of hundredths of a unit (12.34 is stored as 1234).
/// It is a type of its own so that properties of this type keep their own descriptor and editor.
struct TQORCurrency {
  int32_t Hundredths = 0;

  constexpr TQORCurrency() = default;
  constexpr explicit TQORCurrency(int32_t Raw) : Hundredths(Raw) {}
  constexpr int32_t Raw() const { return Hundredths; }
  constexpr bool operator==(const TQORCurrency&) const = default;
  constexpr auto operator<=>(const TQORCurrency&) const = default;
};

/// The type descriptor of TQORCurrency properties.
const vcl::TTypeInfo* tiQORCurrency();

// ---- exceptions ---------------------------------------------------------------------------------

/// A control was bound to a field of a type it cannot show.
class EInvalidFieldType : public vcl::Exception {
public:
  using vcl::Exception::Exception;
};

// ---- events -------------------------------------------------------------------------------------

/// A part of a composite value changed (Imaginary: the imaginary part of a complex edit).
using TQORChangeEvent = std::function<void(vcl::TObject* Sender, bool Imaginary)>;
/// Lets a handler rewrite the text before it is converted.
using TQORConvertEvent = std::function<void(vcl::TObject* Sender, String& Text)>;
/// The text could not be converted.
using TQORConvertErrorEvent = std::function<void(vcl::TObject* Sender, const String& Text)>;
/// Runs first when an edit is left: may rewrite the text and switch validation off.
using TQORExitStartEvent = std::function<void(vcl::TObject* Sender, String& Text, bool& Validate)>;
/// A value outside the bounds; State 1 is below the lower bound, 2 above the upper bound.
using TQORBoundsValidationEvent = std::function<void(vcl::TObject* Sender, const String& Text, uint8_t State)>;
/// A calculator pop-up: the handler may change the value.
using TQORCalcEvent = std::function<void(vcl::TObject* Sender, long double& Value)>;
/// A calendar pop-up: the handler may change the date.
using TQORCalendarEvent = std::function<void(vcl::TObject* Sender, vcl::TDateTime& Date)>;

} // namespace qor

// ---- type descriptors ---------------------------------------------------------------------------

VCL_ENUM_TYPEINFO(qor::TQORSeparatorStyle, "ssNone", "ssShown", "ssShownTyping")
VCL_ENUM_TYPEINFO(qor::TQOR2DigitYr, "dyNone", "dyCutOff", "dyRelative")
VCL_ENUM_TYPEINFO(qor::TQORDateFormatType, "dfShort", "dfLong", "dfCustom")
VCL_ENUM_TYPEINFO(qor::TQORTimeFormatType, "tfShort", "tfLong", "tfCustom")
VCL_ENUM_TYPEINFO(qor::TQORMonthFormatType, "mfNumber", "mfShortName", "mfLongName")
VCL_ENUM_TYPEINFO(qor::TQORDOWFormatType, "dowNumber", "dowShortName", "dowLongName")
VCL_ENUM_TYPEINFO(qor::TQORDateTimeFormatType, "dtfCustom", "dtfCustomRFC822Diff", "dtfShortDateShortTime",
                  "dtfLongDateShortTime", "dtfShortDateLongTime", "dtfLongDateLongTime", "dtfRFC822",
                  "dtfRFC822Long", "dtfLocalRFC822", "dtfLocalRFC822Long")
VCL_ENUM_TYPEINFO(qor::TQORCurrencyFormatType, "cftNone", "cftSystem", "cftCustom")
VCL_ENUM_TYPEINFO(qor::TCurrencyFormatType, "cfSymbolBefore", "cfSymbolAfter", "cfSymbolBeforeSpace",
                  "cfSymbolAfterSpace")
VCL_ENUM_TYPEINFO(qor::TNegativeFormatType, "nfParenSymbolBefore", "nfMinusSymbolBefore", "nfSymbolMinusBefore",
                  "nfSymbolBeforeMinusAfter", "nfParenSymbolAfter", "nfMinusSymbolAfter", "nfMinusAfterSymbolAfter",
                  "nfSymbolAfterMinus", "nfMinusSpaceSymbolAfter", "nfMinusSymbolSpaceBefore",
                  "nfSpaceSymbolAfterMinus", "nfSymbolSpaceMinusAfter", "nfSymbolSpaceMinusBefore",
                  "nfMinusAfterSpaceSymbol", "nfParenSymbolSpaceBefore", "nfParenSpaceSymbolAfter")
VCL_ENUM_TYPEINFO(qor::TQORFractionDisplay, "fdFraction", "fdDecimal")
VCL_ENUM_TYPEINFO(qor::TQORComplexType, "ctRectangular", "ctPolar")
VCL_ENUM_TYPEINFO(qor::TQORCalcGlyphType, "cgCalc1", "cgCalc2")
VCL_ENUM_TYPEINFO(qor::TQORUrlType, "utHTTP", "utMailTo", "utFTP", "utHTTPS", "utNews", "utNNTP", "utTelnet",
                  "utGopher", "utWAIS", "utFileURL", "utProspero")
VCL_ENUM_TYPEINFO(qor::TQORAltHypType, "altLessThan", "altGreaterThan", "altNotEqual")

VCL_EVENT_TYPEINFO(qor::TQORChangeEvent, "TQORChangeEvent")
VCL_EVENT_TYPEINFO(qor::TQORConvertEvent, "TQORConvertEvent")
VCL_EVENT_TYPEINFO(qor::TQORConvertErrorEvent, "TQORConvertErrorEvent")
VCL_EVENT_TYPEINFO(qor::TQORExitStartEvent, "TQORExitStartEvent")
VCL_EVENT_TYPEINFO(qor::TQORBoundsValidationEvent, "TQORBoundsValidationEvent")
VCL_EVENT_TYPEINFO(qor::TQORCalcEvent, "TQORCalcEvent")
VCL_EVENT_TYPEINFO(qor::TQORCalendarEvent, "TQORCalendarEvent")

/// TQORCurrency properties travel as their count of hundredths.
template <> struct vcl::TPropTraits<qor::TQORCurrency> {
  static const vcl::TTypeInfo* Type() { return qor::tiQORCurrency(); }
  static vcl::TPropValue To(qor::TQORCurrency V) { return int64_t(V.Hundredths); }
  static qor::TQORCurrency From(const vcl::TPropValue& V, const vcl::String& N) {
    return qor::TQORCurrency(static_cast<int32_t>(vcl::PropValueAsOrdinal(V, N)));
  }
};

// ---- the published Version property -------------------------------------------------------------

/// In a component's class body: the Version accessors (the setter ignores the value).
#define QOR_VERSION_ACCESSORS                                                                      \
public:                                                                                            \
  ::vcl::String Version() const { return ::qor::QORVersion; }                                      \
  void SetVersion(const ::vcl::String&) {}                                                         \
                                                                                                   \
private:

/// In a component's DeclareProperties(P): publishes Version, never stored. Needs no accessors in
/// the class, so it also fits classes that do not use QOR_VERSION_ACCESSORS.
#define QOR_PUBLISH_VERSION(P)                                                                     \
  (P).AddCustom<::vcl::String>(                                                           \
         "Version", [](const auto*) { return ::vcl::String(::qor::QORVersion); },                  \
         [](auto*, const ::vcl::String&) {})                                                       \
      .Stored(false)
