// The locale settings, their US English defaults and the saver. The loader from the system
// locale lives in LocaleLoader.cpp.
#include "platform/rtl/Locale.h"

namespace vcl {

Char DecimalSeparator;
Char ThousandSeparator;
String CurrencyString;
uint8_t CurrencyFormat;
uint8_t NegCurrFormat;
uint8_t CurrencyDecimals;
String ShortDateFormat;
String LongDateFormat;
String ShortTimeFormat;
String LongTimeFormat;
Char DateSeparator;
Char TimeSeparator;
String TimeAMString;
String TimePMString;
std::array<String, 13> ShortMonthNames;
std::array<String, 13> LongMonthNames;
std::array<String, 8> ShortDayNames;
std::array<String, 8> LongDayNames;
uint8_t FirstDayOfWeek;
TSysLocale SysLocale;

void ResetLocaleSettings() {
  DecimalSeparator = '.';
  ThousandSeparator = ',';
  CurrencyString = "$";
  CurrencyFormat = 0;
  NegCurrFormat = 0;
  CurrencyDecimals = 2;
  ShortDateFormat = "m/d/yyyy";
  LongDateFormat = "dddd, mmmm d, yyyy";
  ShortTimeFormat = "h:nn AMPM";
  LongTimeFormat = "h:nn:ss AMPM";
  DateSeparator = '/';
  TimeSeparator = ':';
  TimeAMString = "AM";
  TimePMString = "PM";
  ShortMonthNames = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  LongMonthNames = {"", "January", "February", "March", "April", "May", "June", "July", "August",
                    "September", "October", "November", "December"};
  ShortDayNames = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  LongDayNames = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  FirstDayOfWeek = 1;
  SysLocale = TSysLocale();
}

namespace {
// The defaults are in place before any other static initialiser can read them.
struct TLocaleInit {
  TLocaleInit() { ResetLocaleSettings(); }
} gLocaleInit;
} // namespace

struct TLocaleSettingsSaver::Snapshot {
  Char DecimalSeparator, ThousandSeparator;
  String CurrencyString;
  uint8_t CurrencyFormat, NegCurrFormat, CurrencyDecimals;
  String ShortDateFormat, LongDateFormat, ShortTimeFormat, LongTimeFormat;
  Char DateSeparator, TimeSeparator;
  String TimeAMString, TimePMString;
  std::array<String, 13> ShortMonthNames, LongMonthNames;
  std::array<String, 8> ShortDayNames, LongDayNames;
  uint8_t FirstDayOfWeek;
  TSysLocale SysLocale;
};

TLocaleSettingsSaver::TLocaleSettingsSaver()
    : FSaved(new Snapshot{DecimalSeparator, ThousandSeparator, CurrencyString, CurrencyFormat,
                          NegCurrFormat, CurrencyDecimals, ShortDateFormat, LongDateFormat,
                          ShortTimeFormat, LongTimeFormat, DateSeparator, TimeSeparator,
                          TimeAMString, TimePMString, ShortMonthNames, LongMonthNames,
                          ShortDayNames, LongDayNames, FirstDayOfWeek, SysLocale}) {}

TLocaleSettingsSaver::~TLocaleSettingsSaver() {
  const Snapshot& s = *FSaved;
  DecimalSeparator = s.DecimalSeparator;
  ThousandSeparator = s.ThousandSeparator;
  CurrencyString = s.CurrencyString;
  CurrencyFormat = s.CurrencyFormat;
  NegCurrFormat = s.NegCurrFormat;
  CurrencyDecimals = s.CurrencyDecimals;
  ShortDateFormat = s.ShortDateFormat;
  LongDateFormat = s.LongDateFormat;
  ShortTimeFormat = s.ShortTimeFormat;
  LongTimeFormat = s.LongTimeFormat;
  DateSeparator = s.DateSeparator;
  TimeSeparator = s.TimeSeparator;
  TimeAMString = s.TimeAMString;
  TimePMString = s.TimePMString;
  ShortMonthNames = s.ShortMonthNames;
  LongMonthNames = s.LongMonthNames;
  ShortDayNames = s.ShortDayNames;
  LongDayNames = s.LongDayNames;
  FirstDayOfWeek = s.FirstDayOfWeek;
  SysLocale = s.SysLocale;
  delete FSaved;
}

} // namespace vcl
