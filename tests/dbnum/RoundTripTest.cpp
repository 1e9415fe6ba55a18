// Form files for every data-aware edit: a fresh control writes none of its properties that have a
// declared default, and a control with changed properties comes back from its form text unchanged
// (write, read, write gives the same text).
#include "platform/classes/Streaming.h"
#include "tests/dbnum/NumFixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace numtest {
namespace {

/// The properties without a declared default, which every control writes whatever their value.
const std::set<std::string> kAlwaysWritten = {"Left",  "Top",        "Width",      "Height", "TabOrder",
                                              "Scale", "BoundLower", "BoundUpper", "SciMin", "SciMax",
                                              "MaxLength"};

struct RoundTripCase {
  const char* Name;
  std::function<TQORDbCustomEdit*(qortest::TFormFixture&)> Make;  // adds the control "E"
  std::function<void(TQORDbCustomEdit*)> Change;                  // sets properties off their defaults
  std::vector<std::string> Written;                               // lines the changed control writes
};

template <class T> std::function<TQORDbCustomEdit*(qortest::TFormFixture&)> Maker() {
  return [](qortest::TFormFixture& F) -> TQORDbCustomEdit* { return F.Add<T>("E"); };
}
template <class T> std::function<void(TQORDbCustomEdit*)> Changer(std::function<void(T*)> Set) {
  return [Set](TQORDbCustomEdit* E) { Set(dynamic_cast<T*>(E)); };
}

/// The property lines of the object "E" in a form text.
std::vector<std::string> PropertyLinesOfE(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("  object E: ", 0) == 0) {
      inside = true;
    } else if (inside && line == "  end") {
      break;
    } else if (inside) {
      lines.push_back(line.substr(line.find_first_not_of(' ')));
    }
  }
  return lines;
}

class FormFileRoundTrip : public NumEditTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(FormFileRoundTrip, AFreshControlWritesNoDefaultedProperty) {
  GetParam().Make(F);
  const std::vector<std::string> lines = PropertyLinesOfE(WriteComponentText(F.Form()));
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines) {
    const std::string name = l.substr(0, l.find(" = "));
    EXPECT_TRUE(kAlwaysWritten.count(name)) << "written although at its default: " << l;
  }
}

TEST_P(FormFileRoundTrip, AChangedControlComesBackAsItWasSaved) {
  TQORDbCustomEdit* e = GetParam().Make(F);
  e->SetDataSource(Src);
  e->SetDataField("i");
  e->SetFlat(true);
  e->SetFlatBorder(1);
  GetParam().Change(e);
  const std::string first = WriteComponentText(F.Form());
  const std::vector<std::string> lines = PropertyLinesOfE(first);
  std::vector<std::string> expected = {"DataSource = Source", "DataField = 'i'", "Flat = True", "FlatBorder = 1"};
  expected.insert(expected.end(), GetParam().Written.begin(), GetParam().Written.end());
  for (const std::string& want : expected)
    EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want << " missing in\n" << first;

  TComponent* root = ReadComponentText(first, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), first);
  EXPECT_EQ(F.MessagesShown(), "");
  root->Free();
}

const RoundTripCase kRoundTrips[] = {
    {"CustomEdit", Maker<TQORDbCustomEdit>(), Changer<TQORDbCustomEdit>([](auto* x) {
       x->SetAllowKbdNull(false);
       x->SetNullStr("n/a");
       x->SetColorFocus(clYellow);
     }),
     {"AllowKbdNull = False", "NullStr = 'n/a'", "ColorFocus = clYellow"}},
    {"PlainEdit", Maker<TQORLIBDbEdit>(), Changer<TQORLIBDbEdit>([](auto* x) {
       x->SetAutoAdvance(true);
       x->SetTrimTrailing(false);
       x->SetMaxLength(12);
     }),
     {"AutoAdvance = True", "TrimTrailing = False", "MaxLength = 12"}},
    {"BaseEdit", Maker<TQORDbBaseEdit>(), Changer<TQORDbBaseEdit>([](auto* x) {
       x->SetBoundsEnabledProp(true);
       x->SetMaxLength(5);
     }),
     {"BoundsEnabled = True", "MaxLength = 5"}},
    {"BaseNumericEdit", Maker<TQORDbBaseNumericEdit>(), Changer<TQORDbBaseNumericEdit>([](auto* x) {
       x->SetShowPosSign(true);
       x->SetZeroPad(true);
       x->SetThousandSeparators(ssShown);
       x->SetColorFontNeg(clRed);
     }),
     {"ShowPosSign = True", "ZeroPad = True", "ThousandSeparators = ssShown", "ColorFontNeg = clRed"}},
    {"PosEdit", Maker<TQORDbPosEdit>(), Changer<TQORDbPosEdit>([](auto* x) {
       x->SetBoundLower(1);
       x->SetBoundUpper(99);
       x->SetCustomSeparators(true);
       x->SetCustomThousands(U'.');
     }),
     {"BoundLower = 1", "BoundUpper = 99", "CustomSeparators = True", "CustomThousands = '.'"}},
    {"IntEdit", Maker<TQORDbIntEdit>(), Changer<TQORDbIntEdit>([](auto* x) {
       x->SetUseSignToggling(false);
       x->SetThousandSeparators(ssShownTyping);
       x->SetBoundLower(-5);
     }),
     {"UseSignToggling = False", "ThousandSeparators = ssShownTyping", "BoundLower = -5"}},
    {"PosFloatEdit", Maker<TQORDbPosFloatEdit>(), Changer<TQORDbPosFloatEdit>([](auto* x) {
       x->SetScale(1000);
       x->SetDecimalPlaces(2);
       x->SetForceDecimals(true);
       x->SetBoundUpper(2.5L);
     }),
     {"Scale = 1000", "DecimalPlaces = 2", "ForceDecimals = True", "BoundUpper = 2.5"}},
    {"FloatEdit", Maker<TQORDbFloatEdit>(), Changer<TQORDbFloatEdit>([](auto* x) {
       x->SetTrimTrailingZeroes(true);
       x->SetFullAccuracy(true);
       x->SetCustomSeparators(true);
       x->SetCustomThousands(U'.');
       x->SetCustomDecimal(U',');
     }),
     {"TrimTrailingZeroes = True", "FullAccuracy = True", "CustomThousands = '.'", "CustomDecimal = ','"}},
    {"PercentEdit", Maker<TQORDbPercentEdit>(), Changer<TQORDbPercentEdit>([](auto* x) {
       x->SetScaled(false);
       x->SetShowPercent(true);
       x->SetDecimalPlaces(1);
     }),
     {"Scaled = False", "ShowPercent = True", "DecimalPlaces = 1"}},
    {"SciFloatEdit", Maker<TQORDbSciFloatEdit>(), Changer<TQORDbSciFloatEdit>([](auto* x) {
       x->SetSciRange(true);
       x->SetSciMin(0.01L);
       x->SetDecimals(2);
       x->SetBlankWhenZero(true);
     }),
     {"SciRange = True", "SciMin = 0.01", "DecimalPlaces = 2", "BlankWhenZero = True"}},
    {"HexEdit", Maker<TQORDbHexEdit>(), Changer<TQORDbHexEdit>([](auto* x) {
       x->SetBoundUpper("FF");
       x->SetZeroPad(false);
       x->SetMaxLength(4);
       x->SetBlankWhenZero(true);
     }),
     {"BoundUpper = '000000FF'", "ZeroPad = False", "MaxLength = 4", "BlankWhenZero = True"}},
    {"IPEdit", Maker<TQORDbIPEdit>(), Changer<TQORDbIPEdit>([](auto* x) {
       x->SetIgnoreConvertError(true);
       x->SetBoundLower("10.0.0.0");
     }),
     {"IgnoreConvertError = True", "BoundLower = '10.0.0.0'"}},
    {"BaseCurrEdit", Maker<TQORDbBaseCurrEdit>(), Changer<TQORDbBaseCurrEdit>([](auto* x) {
       x->SetFormatType(cftCustom);
       x->SetCurrencyStr("EUR");
       x->SetNegativeFormat(nfMinusSymbolAfter);
       x->SetScale(100);
     }),
     {"FormatType = cftCustom", "CurrencyStr = 'EUR'", "NegativeFormat = nfMinusSymbolAfter", "Scale = 100"}},
    {"CurrEdit", Maker<TQORDbCurrEdit>(), Changer<TQORDbCurrEdit>([](auto* x) {
       x->SetDecimals(1);
       x->SetFormatType(cftCustom);
       x->SetCurrencyStr("kr");
       x->SetBoundUpper(50);
     }),
     {"DecimalPlaces = 1", "FormatType = cftCustom", "CurrencyStr = 'kr'", "BoundUpper = 50"}},
    {"CurrencyEdit", Maker<TQORDbCurrencyEdit>(), Changer<TQORDbCurrencyEdit>([](auto* x) {
       x->SetUseFloat(true);
       x->SetDecimals(10);
       x->SetThousandSeparators(ssShown);
       x->SetFullAccuracy(true);
     }),
     {"UseFloat = True", "DecimalPlaces = 10", "ThousandSeparators = ssShown", "FullAccuracy = True"}},
};
INSTANTIATE_TEST_SUITE_P(Table, FormFileRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace numtest
