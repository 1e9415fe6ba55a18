// The built-in English texts of the resource strings and the lookup by name.
#include "base/QORResStrings.h"

#include "platform/rtl/Exceptions.h"

#include <map>

namespace qor {

namespace {

struct TEntry {
  const char* Name;
  const char* Text;
};

// Report labels carry no tab: the reports join label and value with one.
constexpr TEntry BuiltIn[] = {
    {"rsIntOnly", "This control can only be bound to an integer field"},
    {"rs32IntOnly", "This control can only be bound to a 32-bit integer field"},
    {"rsFloatOnly", "This control can only be bound to a floating-point field"},
    {"rsCurrencyOnly", "This control can only be bound to a currency, floating-point or BCD field"},
    {"rsDateOnly", "This control can only be bound to a date field"},
    {"rsTimeOnly", "This control can only be bound to a time field"},
    {"rsDateTimeOnly", "This control can only be bound to a date/time, date or time field"},
    {"rsStringOnly", "This control can only be bound to a string field"},
    {"rsLowerBound", "The value must not be less than "},
    {"rsUpperBound", "The value must not be greater than "},
    {"rsUnaccept", "The value is not acceptable"},
    {"rsCannot", "Cannot show more than "},
    {"rsDecimalPlaces", " decimal places"},
    {"rsCustomFormat", "The format can only be changed while the format type is custom"},
    {"rsCurrencyFormat1", "The currency symbol can only be changed while the format type is custom"},
    {"rsCurrencyFormat2", "The currency format can only be changed while the format type is custom"},
    {"rsCurrencyFormat3", "The negative currency format can only be changed while the format type is custom"},
    {"rsCalculator", "Calculator"},
    {"rsDefCalCaption", "Select a Date"},
    {"rsTrue", "True;Yes;T;Y;1"},
    {"rsFalse", "False;No;F;N;0"},
    {"rsNA", "N/A"},
    {"rsAtLeastOne", "At least one value is needed"},
    {"rsAtLeastTwo", "At least two values are needed"},
    {"rsAtLeastThree", "At least three values are needed"},
    {"rsAtLeastFour", "At least four values are needed"},
    {"rsVectorNotPos", "Every value must be greater than zero"},
    {"rsStdDev", "The standard deviation must not be zero"},
    {"rsVectorIsEmpty", "There are no values"},
    {"rsDSNoOfValues", "Number of values"},
    {"rsDSMaximum", "Maximum"},
    {"rsDSMinimum", "Minimum"},
    {"rsDSRange", "Range"},
    {"rsDSSum", "Sum"},
    {"rsDSSumSQ", "Sum of squares"},
    {"rsDSMean", "Mean"},
    {"rsDSMode", "Mode"},
    {"rsDSNoMode", "Mode: no value occurs more than once"},
    {"rsDSMedian", "Median"},
    {"rsDSVariance", "Variance"},
    {"rsDSStdDev", "Standard deviation"},
    {"rsDSNEVariance", "Variance: not enough values"},
    {"rsDSNEStdDev", "Standard deviation: not enough values"},
    {"rsDSKurtosis", "Kurtosis"},
    {"rsDSNEKurtosis", "Kurtosis: not enough values (at least four are needed)"},
    {"rsDSSDKurtosis", "Kurtosis: undefined, the standard deviation is zero"},
    {"rsDSSkew", "Skewness"},
    {"rsDSNESkew", "Skewness: not enough values (at least three are needed)"},
    {"rsDSSDSkew", "Skewness: undefined, the standard deviation is zero"},
    {"rsDSQtr1", "First quartile"},
    {"rsDSQtr3", "Third quartile"},
    {"rsDSIQR", "Interquartile range"},
    {"rsDSMeanX", "Mean of X"},
    {"rsDSStdDevX", "Standard deviation of X"},
    {"rsDSMeanY", "Mean of Y"},
    {"rsDSStdDevY", "Standard deviation of Y"},
    {"rsDSCovar", "Covariance"},
    {"rsDSRegressionLine", "Regression line"},
    {"rsDSSSE", "Sum of squared errors"},
    {"rsDSCoeffDet", "Coefficient of determination"},
    {"rsDSCoeffCor", "Coefficient of correlation"},
    {"rsDSConfidence", "Confidence level (%)"},
    {"rsDSSignificance", "Significance level"},
    {"rsDSConfidenceIntervalM", "Confidence interval of the mean"},
    {"rsDSConfidenceIntervalV", "Confidence interval of the variance"},
    {"rsNullHypothesis", "Null hypothesis"},
    {"rsAlternateHypothesis", "Alternative hypothesis"},
    {"rsTestStatistic", "Test statistic"},
    {"rsPValue", "P-value"},
    {"rsRejectionRegion", "Rejection region"},
    {"rsRejected", "The null hypothesis is rejected"},
    {"rsRejectReason", "The test statistic lies in the rejection region"},
    {"rsNotRejected", "The null hypothesis is not rejected"},
    {"rsNotRejectReason", "The test statistic lies outside the rejection region"},
};

struct TTable {
  std::map<String, String, std::less<>> Texts;
  std::vector<String> Order;
  TTable() {
    for (const TEntry& e : BuiltIn) {
      Texts.emplace(e.Name, e.Text);
      Order.emplace_back(e.Name);
    }
  }
};

TTable& Table() {
  static TTable t;
  return t;
}

String* Find(std::string_view Name) {
  auto& texts = Table().Texts;
  auto it = texts.find(Name);
  if (it == texts.end()) throw vcl::EConvertError("Unknown resource string '" + String(Name) + "'");
  return &it->second;
}

} // namespace

const String& ResString(std::string_view Name) { return *Find(Name); }

void SetResString(std::string_view Name, const String& Text) { *Find(Name) = Text; }

void ResetResStrings() {
  for (const TEntry& e : BuiltIn) Table().Texts[e.Name] = e.Text;
}

std::vector<String> ResStringNames() { return Table().Order; }

#define QOR_DEFINE_RESSTRING(Id)                                                                   \
  const String& Id() {                                                                             \
    static String* text = Find(#Id);                                                               \
    return *text;                                                                                  \
  }
QOR_RESSTRING_LIST(QOR_DEFINE_RESSTRING)
#undef QOR_DEFINE_RESSTRING

} // namespace qor
