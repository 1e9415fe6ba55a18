// The library's global settings, their initial values and the savers.
#include "base/QORSettings.h"

namespace qor {

namespace {

using vcl::clAqua;
using vcl::clBtnFace;
using vcl::clHighlightText;
using vcl::clRed;
using vcl::clWindow;
using vcl::clWindowFrame;
using vcl::clWindowText;
constexpr TColor clReadOnly = 0xCCBDB5;

TCurrencyFormatType LocaleCurrencyFormat() {
  return vcl::CurrencyFormat <= 3 ? static_cast<TCurrencyFormatType>(vcl::CurrencyFormat) : cfSymbolBefore;
}
TNegativeFormatType LocaleNegativeFormat() {
  return vcl::NegCurrFormat <= 15 ? static_cast<TNegativeFormatType>(vcl::NegCurrFormat) : nfParenSymbolBefore;
}

} // namespace

String QORNullStr = "(null)";
bool QOREnterAsTab = false;
bool QORESCAsUndo = false;
bool QORArrowsAsTab = false;
bool QORNoTabStopOnReadOnly = false;

bool QORBlankWhenZero = false;
bool QORNumPosSign = false;
bool QORRaiseDateError = false;
bool QORRaiseIPError = false;
bool QORUseCurrencySymbol = true;
TQOR2DigitYr QOR2DigitYr = dyCutOff;
vcl::Word QOR2DigitCutOff = 1969;
// The platform library is loaded (and its globals initialised) before this one.
TCurrencyFormatType QORCurrencyFormatType = LocaleCurrencyFormat();
TNegativeFormatType QORNegativeFormatType = LocaleNegativeFormat();

TColor QORRWColor = clWindow;
TColor QORROColor = clReadOnly;
TColor QORFocusColor = clWindow;
TColor QORDisabledColor = clBtnFace;
TColor QORBorderFocusColor = clWindowFrame;
TColor QORBorderNonFocusColor = clWindow;
TColor QORPosFontColor = clWindowText;
TColor QORNegFontColor = clWindowText;
TColor QORCBListColor = clAqua;
TColor QORCBListFontColor = clWindowText;
TColor QORCBHighColor = clRed;
TColor QORCBHighFontColor = clHighlightText;
int QORBorderSize = 2;

void LoadQORCurrencySettings() {
  QORCurrencyFormatType = LocaleCurrencyFormat();
  QORNegativeFormatType = LocaleNegativeFormat();
}

void ResetQORSettings() {
  QORNullStr = "(null)";
  QOREnterAsTab = QORESCAsUndo = QORArrowsAsTab = QORNoTabStopOnReadOnly = false;
  QORBlankWhenZero = QORNumPosSign = QORRaiseDateError = QORRaiseIPError = false;
  QORUseCurrencySymbol = true;
  QOR2DigitYr = dyCutOff;
  QOR2DigitCutOff = 1969;
  LoadQORCurrencySettings();
  QORRWColor = clWindow;
  QORROColor = clReadOnly;
  QORFocusColor = clWindow;
  QORDisabledColor = clBtnFace;
  QORBorderFocusColor = clWindowFrame;
  QORBorderNonFocusColor = clWindow;
  QORPosFontColor = clWindowText;
  QORNegFontColor = clWindowText;
  QORCBListColor = clAqua;
  QORCBListFontColor = clWindowText;
  QORCBHighColor = clRed;
  QORCBHighFontColor = clHighlightText;
  QORBorderSize = 2;
}

// ---- TQORFormatSaver ----------------------------------------------------------------------------

TQORFormatSaver::TQORFormatSaver()
    : FDecimal(vcl::DecimalSeparator), FThousand(vcl::ThousandSeparator), FCurrencyString(vcl::CurrencyString),
      FBlankWhenZero(QORBlankWhenZero), FNumPosSign(QORNumPosSign), FUseCurrencySymbol(QORUseCurrencySymbol),
      FRaiseDateError(QORRaiseDateError), FRaiseIPError(QORRaiseIPError), FCurrencyFormat(QORCurrencyFormatType),
      FNegativeFormat(QORNegativeFormatType), F2DigitYr(QOR2DigitYr), F2DigitCutOff(QOR2DigitCutOff) {}

TQORFormatSaver::~TQORFormatSaver() {
  vcl::DecimalSeparator = FDecimal;
  vcl::ThousandSeparator = FThousand;
  vcl::CurrencyString = std::move(FCurrencyString);
  QORBlankWhenZero = FBlankWhenZero;
  QORNumPosSign = FNumPosSign;
  QORUseCurrencySymbol = FUseCurrencySymbol;
  QORRaiseDateError = FRaiseDateError;
  QORRaiseIPError = FRaiseIPError;
  QORCurrencyFormatType = FCurrencyFormat;
  QORNegativeFormatType = FNegativeFormat;
  QOR2DigitYr = F2DigitYr;
  QOR2DigitCutOff = F2DigitCutOff;
}

TQORFormatSaver& TQORFormatSaver::Separators(vcl::Char Thousands, vcl::Char Decimal) {
  vcl::ThousandSeparator = Thousands;
  vcl::DecimalSeparator = Decimal;
  return *this;
}
TQORFormatSaver& TQORFormatSaver::BlankWhenZero(bool V) {
  QORBlankWhenZero = V;
  return *this;
}
TQORFormatSaver& TQORFormatSaver::NumPosSign(bool V) {
  QORNumPosSign = V;
  return *this;
}
TQORFormatSaver& TQORFormatSaver::UseCurrencySymbol(bool V) {
  QORUseCurrencySymbol = V;
  return *this;
}
TQORFormatSaver& TQORFormatSaver::Currency(const String& Symbol, TCurrencyFormatType Fmt, TNegativeFormatType Neg) {
  vcl::CurrencyString = Symbol;
  QORCurrencyFormatType = Fmt;
  QORNegativeFormatType = Neg;
  return *this;
}

// ---- TQORSettingsSaver --------------------------------------------------------------------------

struct TQORSettingsSaver::Snapshot {
  TQORFormatSaver Format;   // restores the format globals and separators when destroyed
  String NullStr = QORNullStr;
  bool EnterAsTab = QOREnterAsTab, ESCAsUndo = QORESCAsUndo, ArrowsAsTab = QORArrowsAsTab,
       NoTabStopOnReadOnly = QORNoTabStopOnReadOnly;
  TColor Colors[12] = {QORRWColor,          QORROColor,     QORFocusColor,      QORDisabledColor,
                       QORBorderFocusColor, QORBorderNonFocusColor, QORPosFontColor, QORNegFontColor,
                       QORCBListColor,      QORCBListFontColor,     QORCBHighColor,  QORCBHighFontColor};
  int BorderSize = QORBorderSize;
};

TQORSettingsSaver::TQORSettingsSaver() : FSaved(new Snapshot) {}

TQORSettingsSaver::~TQORSettingsSaver() {
  const Snapshot& s = *FSaved;
  QORNullStr = s.NullStr;
  QOREnterAsTab = s.EnterAsTab;
  QORESCAsUndo = s.ESCAsUndo;
  QORArrowsAsTab = s.ArrowsAsTab;
  QORNoTabStopOnReadOnly = s.NoTabStopOnReadOnly;
  TColor* targets[12] = {&QORRWColor,          &QORROColor,     &QORFocusColor,      &QORDisabledColor,
                         &QORBorderFocusColor, &QORBorderNonFocusColor, &QORPosFontColor, &QORNegFontColor,
                         &QORCBListColor,      &QORCBListFontColor,     &QORCBHighColor,  &QORCBHighFontColor};
  for (int i = 0; i < 12; ++i) *targets[i] = s.Colors[i];
  QORBorderSize = s.BorderSize;
  delete FSaved;   // the embedded format saver restores the rest
}

} // namespace qor
