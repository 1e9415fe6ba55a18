// libFuzzer target for the value conversions: number and date parsers, FormatFloat pictures
// and FormatDateTime formats.
//
// The first byte picks the separators (so parsers also meet multi-byte and clashing ones), the
// rest is the text. Parsers must answer yes or no and nothing else; what they accept must format
// again without error; the ISO reader must read back what the ISO writer makes of its result.
// Formatting any picture or format text must give text.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace vcl;

void Check(bool Condition, const char* What) {
  if (!Condition) {
    std::fprintf(stderr, "property violated: %s\n", What);
    std::abort();
  }
}

void Parsers(std::string_view Text) {
  long double f = 0;
  if (TryStrToFloat(Text, f)) (void)FloatToStr(f);
  int64_t i = 0;
  if (TryStrToInt64(Text, i)) Check(StrToInt64(IntToStr(i)) == i, "integer round trip");
  Currency c;
  if (TryStrToCurr(Text, c)) Check(StrToCurr(CurrToStr(c)) == c, "currency round trip");
  TDateTime d = 0;
  if (TryStrToDate(Text, d)) (void)DateToStr(d);
  if (TryStrToTime(Text, d)) (void)TimeToStr(d);
  if (TryStrToDateTime(Text, d)) (void)DateTimeToStr(d);
  if (TryISOToDateTime(Text, d)) {
    TDateTime back = 0;
    Check(TryISOToDateTime(DateTimeToISO(d), back), "ISO text reads back");
    Check(std::fabs(back - d) < 1e-8, "ISO round trip keeps the value");
  }
}

void Formats(std::string_view Text) {
  static const long double kValues[] = {0.0L, -0.0L, 1.5L, -1234567.891L, 0.125L, 1e-30L, 9.99e17L, 1e300L};
  for (long double v : kValues) (void)FormatFloat(Text, v);
  static const TDateTime kMoments[] = {0, -1.25, 45327.544548611, 2958465.99999, -693593};
  for (TDateTime m : kMoments) (void)FormatDateTime(Text, m);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  TLocaleSettingsSaver saver;
  const uint8_t mode = Data[0];
  static const Char kDecimal[] = {'.', ',', 0x066B, '/'};
  static const Char kThousand[] = {',', '.', 0x00A0, ' '};
  DecimalSeparator = kDecimal[mode & 3];
  ThousandSeparator = kThousand[(mode >> 2) & 3];
  if (mode & 16) {
    ShortDateFormat = "dd.mm.yy";
    DateSeparator = '.';
  }
  if (mode & 32) {
    TimeSeparator = '.';
    TimeAMString = "vorm.";
    TimePMString = "";
  }
  const std::string_view text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  // Nothing here may throw: the Try forms answer yes or no, and every picture or format text
  // is valid (unknown characters are literals), so any exception is a fault the fuzzer reports.
  Parsers(text);
  Formats(text);
  return 0;
}
