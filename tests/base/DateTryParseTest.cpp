// The non-raising date and time readers tell a bad text from the origin (30 December 1899 and
// midnight, both the value 0) whatever QORRaiseDateError says, and leave the result alone then.
#include "base/QORDates.h"
#include "base/QORSettings.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

using namespace qor;

namespace {

struct TryCase {
  const char* Name;
  std::function<bool(vcl::TDateTime&)> Read;
  bool Accepted;
  double Value;  // when accepted
};

class TryRead : public ::testing::TestWithParam<TryCase> {
protected:
  TryRead() {
    vcl::ShortDateFormat = "dd/mm/yyyy";
    vcl::DateSeparator = U'/';
  }
  TQORSettingsSaver Settings;
  vcl::TLocaleSettingsSaver Locale;
};

TEST_P(TryRead, TellsABadTextFromTheOrigin) {
  for (bool raise : {false, true}) {
    QORRaiseDateError = raise;
    vcl::TDateTime v = 12345;
    EXPECT_EQ(GetParam().Read(v), GetParam().Accepted);
    EXPECT_DOUBLE_EQ(v, GetParam().Accepted ? GetParam().Value : 12345);
  }
}

const TryCase kCases[] = {
    {"TheOriginDate", [](vcl::TDateTime& V) { return TryStr2Date("30/12/1899", V); }, true, 0},
    {"NoThirtyFirstOfFebruary", [](vcl::TDateTime& V) { return TryStr2Date("31/02/2023", V); }, false, 0},
    {"Midnight", [](vcl::TDateTime& V) { return TryStr2Time("00:00", V); }, true, 0},
    {"NoTwentyFourHundred", [](vcl::TDateTime& V) { return TryStr2Time("24:00", V); }, false, 0},
    {"AFormattedDate", [](vcl::TDateTime& V) { return TryStrFormat2Date("2024-03-01", "yyyy-mm-dd", V); }, true,
     45352},
    {"AFormattedDateOfTheWrongShape", [](vcl::TDateTime& V) { return TryStrFormat2Date("01/03/2024", "yyyy-mm-dd", V); },
     false, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, TryRead, ::testing::ValuesIn(kCases),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
