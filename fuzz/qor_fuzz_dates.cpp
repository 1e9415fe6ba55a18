// Fuzzes the date, time and country-data readers: none may crash, an accepted date or time must
// show and read back to the same value, and an arbitrary format text must neither crash the
// formatter nor the format reader. The first byte picks the date layout and the two-digit rule;
// the rest is "format\ntext" for the format routines and the whole text for the others.
#include "base/QORCountries.h"
#include "base/QORDates.h"
#include "base/QORSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  vcl::TLocaleSettingsSaver locale;
  qor::TQORSettingsSaver settings;
  struct TLayout {
    const char* Format;
    vcl::Char Sep;
  };
  const TLayout Layouts[] = {{"m/d/yyyy", '/'}, {"dd.mm.yyyy", '.'}, {"yyyy-mm-dd", '-'}, {"d-mmm-yyyy", '-'}};
  vcl::ShortDateFormat = Layouts[Data[0] & 3].Format;
  vcl::DateSeparator = Layouts[Data[0] & 3].Sep;
  qor::QOR2DigitYr = static_cast<qor::TQOR2DigitYr>((Data[0] >> 2) % 3);
  qor::QORRaiseDateError = true;
  const std::string text(reinterpret_cast<const char*>(Data + 1), Size - 1);

  try {
    const qor::TDateTime d = qor::Str2Date(text);
    if (qor::Str2Date(qor::Date2Str(d)) != d) std::abort();
  } catch (const vcl::EConvertError&) {
  }
  try {
    const qor::TDateTime t = qor::Str2Time(text);
    if (qor::Str2Time(qor::Time2FormatStr(t, "hh:nn:ss.zzz")) != t) std::abort();
  } catch (const vcl::EConvertError&) {
  }
  const size_t nl = text.find('\n');
  const std::string format = text.substr(0, nl);
  const std::string rest = nl == std::string::npos ? std::string() : text.substr(nl + 1);
  (void)qor::Date2FormatStr(45351.75, format);
  try {
    (void)qor::StrFormat2Date(rest, format);
  } catch (const vcl::EConvertError&) {
  }
  try {
    (void)qor::ParseCountryData(text, "fuzz");
  } catch (const vcl::EReadError&) {
  }
  return 0;
}
