// The library's process-wide settings and the scoped savers that swap them around a call.
//
// Controls read these globals when they are built (colours, null text, key rules) or around a
// format or parse call (the formatting switches). A control that changes one for the duration of
// a call uses a saver below, which restores on every path, also when the call raises or a
// handler changed the control's own options meanwhile. Initial values: the switches are False
// except QORUseCurrencySymbol; two-digit years use the cut-off 1969; the currency placement and
// negative form come from the platform's locale settings; the colours equal the declared
// defaults of the colour properties they initialise, so a loaded form keeps Color_Defaults.
#pragma once

#include "base/QORTypes.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Locale.h"

#include <cstdint>

namespace qor {

/// The platform's colour type ($00BBGGRR, system colours, clNone).
using vcl::TColor;

// ---- text and keys ------------------------------------------------------------------------------

extern String QORNullStr;              ///< text shown for a null value: "(null)"
extern bool QOREnterAsTab;             ///< Enter moves to the next control
extern bool QORESCAsUndo;              ///< Esc undoes the edit
extern bool QORArrowsAsTab;            ///< Up/Down move between controls
extern bool QORNoTabStopOnReadOnly;    ///< read-only controls are skipped by Tab

// ---- formatting -------------------------------------------------------------------------------

extern bool QORBlankWhenZero;          ///< the "E" formatters show 0 as ''
extern bool QORNumPosSign;             ///< the "E" formatters put "+" before positive numbers
extern bool QORRaiseDateError;         ///< Str2Date / Str2Time raise on bad text
extern bool QORRaiseIPError;           ///< IPStr2LWord raises on bad text
extern bool QORUseCurrencySymbol;      ///< Currency2EStr shows the currency symbol
extern TQOR2DigitYr QOR2DigitYr;       ///< completion rule of two-digit years
extern vcl::Word QOR2DigitCutOff;      ///< 1969: 00..68 -> 2000s, 69..99 -> 1900s
extern TCurrencyFormatType QORCurrencyFormatType;  ///< symbol placement of Currency2EStr
extern TNegativeFormatType QORNegativeFormatType;  ///< negative form of Currency2EStr

// ---- appearance -------------------------------------------------------------------------------

extern TColor QORRWColor;              ///< clWindow
extern TColor QORROColor;              ///< $CCBDB5
extern TColor QORFocusColor;           ///< clWindow
extern TColor QORDisabledColor;        ///< clBtnFace
extern TColor QORBorderFocusColor;     ///< clWindowFrame
extern TColor QORBorderNonFocusColor;  ///< clWindow
extern TColor QORPosFontColor;         ///< clWindowText
extern TColor QORNegFontColor;         ///< clWindowText
extern TColor QORCBListColor;          ///< $FFFF00 (clAqua)
extern TColor QORCBListFontColor;      ///< clWindowText
extern TColor QORCBHighColor;          ///< $0000FF (clRed)
extern TColor QORCBHighFontColor;      ///< clHighlightText
extern int QORBorderSize;              ///< 2 (1 or 2)

/// Puts every global above back to its initial value (currency placement from the current
/// locale settings).
void ResetQORSettings();
/// Re-reads QORCurrencyFormatType and QORNegativeFormatType from the locale settings (after
/// vcl::LoadLocaleSettings).
void LoadQORCurrencySettings();

// ---- scoped savers ----------------------------------------------------------------------------

/// Saves one variable and puts it back when the scope ends, on every path.
template <typename T> class TQORValueSaver {
public:
  explicit TQORValueSaver(T& Var) : FVar(Var), FSaved(Var) {}
  TQORValueSaver(T& Var, const T& NewValue) : FVar(Var), FSaved(Var) { FVar = NewValue; }
  ~TQORValueSaver() { FVar = FSaved; }
  TQORValueSaver(const TQORValueSaver&) = delete;
  TQORValueSaver& operator=(const TQORValueSaver&) = delete;

private:
  T& FVar;
  T FSaved;
};

/// Saves the separators, the currency settings and the formatting switches together and
/// restores all of them when the scope ends, on every path: DecimalSeparator, ThousandSeparator,
/// CurrencyString, QORBlankWhenZero, QORNumPosSign, QORUseCurrencySymbol, QORCurrencyFormatType,
/// QORNegativeFormatType, QORRaiseDateError, QORRaiseIPError, QOR2DigitYr, QOR2DigitCutOff.
/// The setters change a value for the scope.
class TQORFormatSaver {
public:
  TQORFormatSaver();
  ~TQORFormatSaver();
  TQORFormatSaver(const TQORFormatSaver&) = delete;
  TQORFormatSaver& operator=(const TQORFormatSaver&) = delete;

  /// Sets both separators for the scope.
  TQORFormatSaver& Separators(vcl::Char Thousands, vcl::Char Decimal);
  TQORFormatSaver& BlankWhenZero(bool V);
  TQORFormatSaver& NumPosSign(bool V);
  TQORFormatSaver& UseCurrencySymbol(bool V);
  /// Sets CurrencyString and the two currency format globals for the scope.
  TQORFormatSaver& Currency(const String& Symbol, TCurrencyFormatType Fmt, TNegativeFormatType Neg);

private:
  vcl::Char FDecimal, FThousand;
  String FCurrencyString;
  bool FBlankWhenZero, FNumPosSign, FUseCurrencySymbol, FRaiseDateError, FRaiseIPError;
  TCurrencyFormatType FCurrencyFormat;
  TNegativeFormatType FNegativeFormat;
  TQOR2DigitYr F2DigitYr;
  vcl::Word F2DigitCutOff;
};

/// Saves every global of this header (the format globals, the key switches, the null text and
/// the colours) and restores them when the scope ends. For tests and for dialogs that let the
/// user change the defaults.
class TQORSettingsSaver {
public:
  TQORSettingsSaver();
  ~TQORSettingsSaver();
  TQORSettingsSaver(const TQORSettingsSaver&) = delete;
  TQORSettingsSaver& operator=(const TQORSettingsSaver&) = delete;

private:
  struct Snapshot;
  Snapshot* FSaved;
};

} // namespace qor
