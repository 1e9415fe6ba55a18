// Locale settings: the platform's process-wide, mutable formatting variables.
//
// These are plain variables, not the C library's locale: controls replace them around a format
// or parse call and restore them in a protected block (TLocaleSettingsSaver). Their initial
// values are US English; LoadLocaleSettings fills them from the system locale (LANG / LC_*
// through glibc's locale data) when the application asks for it.
#pragma once

#include "platform/rtl/String.h"

#include <array>
#include <cstdint>

namespace vcl {

extern Char DecimalSeparator;         // "."
extern Char ThousandSeparator;        // ","
extern String CurrencyString;         // "$"
extern uint8_t CurrencyFormat;        // 0: "$1", 1: "1$", 2: "$ 1", 3: "1 $"
extern uint8_t NegCurrFormat;         // 0: "($1)" ... 15, the platform's sixteen negative forms
extern uint8_t CurrencyDecimals;      // 2
extern String ShortDateFormat;        // "m/d/yyyy"
extern String LongDateFormat;         // "dddd, mmmm d, yyyy"
extern String ShortTimeFormat;        // "h:nn AMPM"
extern String LongTimeFormat;         // "h:nn:ss AMPM"
extern Char DateSeparator;            // "/"
extern Char TimeSeparator;            // ":"
extern String TimeAMString;           // "AM"
extern String TimePMString;           // "PM"
/// Month names, 1-based: [1] = January ... [12]; [0] is empty.
extern std::array<String, 13> ShortMonthNames;
extern std::array<String, 13> LongMonthNames;
/// Day names, 1-based and Sunday first: [1] = Sunday ... [7] = Saturday; [0] is empty.
extern std::array<String, 8> ShortDayNames;
extern std::array<String, 8> LongDayNames;
/// The day a week starts on in calendars, numbered as DayOfWeek: 1 = Sunday ... 7 = Saturday.
extern uint8_t FirstDayOfWeek;        // 1 (Sunday)

struct TSysLocale {
  bool FarEast = false;
  bool MiddleEast = false;
};
extern TSysLocale SysLocale;

/// Restores every setting above (and SysLocale) to the US English defaults.
void ResetLocaleSettings();
/// Fills the settings from a system locale: LocaleName ("de_DE.UTF-8"), or when empty the
/// process environment (LC_ALL, LC_NUMERIC / LC_MONETARY / LC_TIME, LANG). Raises
/// EConvertError naming the locale when the C library does not know it.
void LoadLocaleSettings(const String& LocaleName = String());

/// Saves every locale setting at construction and restores all of them at destruction.
class TLocaleSettingsSaver {
public:
  TLocaleSettingsSaver();
  ~TLocaleSettingsSaver();
  TLocaleSettingsSaver(const TLocaleSettingsSaver&) = delete;
  TLocaleSettingsSaver& operator=(const TLocaleSettingsSaver&) = delete;

private:
  struct Snapshot;
  Snapshot* FSaved;
};

} // namespace vcl
