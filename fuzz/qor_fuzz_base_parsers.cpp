// Fuzzes the base library's text readers: none may crash, each accepted text must show and read
// back to the same value, and no launcher URL may start with an option dash or hold a control
// character. The first input byte picks the separators so both common layouts are covered.
#include "base/QORConvert.h"
#include "base/QORCurrency.h"
#include "base/QORFractions.h"
#include "base/QORLaunch.h"
#include "base/QORSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  qor::TQORFormatSaver saver;
  if (Data[0] & 1) saver.Separators(U'.', U',');
  const std::string text(reinterpret_cast<const char*>(Data + 1), Size - 1);

  try {
    const long double v = qor::Str2Float(text);
    const std::string shown = qor::Float2CEStr(v, 6);
    if (qor::Float2CEStr(qor::Str2Float(shown), 6) != shown) std::abort();
  } catch (const vcl::EConvertError&) {
  }
  try {
    const int64_t v = qor::Str2Int64(text);
    if (qor::Str2Int64(qor::Int2CEStr(v)) != v) std::abort();
  } catch (const vcl::EConvertError&) {
  }
  try {
    const vcl::Currency c = qor::Str2Currency(text);
    if (qor::Str2Currency(qor::Currency2CEStr(c, 4)).Raw() != c.Raw()) std::abort();
  } catch (const vcl::EConvertError&) {
  }
  try {
    const qor::TQORMixedFraction f = qor::Str2MixedFraction(text);
    if (!qor::SameFraction(qor::Str2MixedFraction(qor::Fraction2Str(f)), f)) std::abort();
  } catch (const vcl::EConvertError&) {
  }
  (void)qor::Str2Word(text);
  try {
    (void)qor::Hex2LWord(text);
  } catch (const vcl::EConvertError&) {
  }
  (void)qor::IPStr2LWord(text);
  for (int t = 0; t <= qor::utProspero; ++t) {
    if (t == qor::utFileURL) continue;   // looks at the file system
    const std::string url = qor::QORMakeURL(text, static_cast<qor::TQORUrlType>(t));
    if (url.empty()) continue;
    if (url[0] == '-') std::abort();
    for (unsigned char c : url)
      if (c < 0x20 || c == 0x7F) std::abort();
  }
  return 0;
}
