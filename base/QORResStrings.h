// The library's message and caption texts, reachable by identifier and by name.
//
// Each text is a named constant (qor::rsNA) and can also be looked up by its name at run time
// (ResString("rsNA")), so that a stored-property rule can compare a property with the text as it
// is loaded now, and a translation can replace texts by name (SetResString) before forms load.
// The constants are accessor functions because a replaced text must be seen by every caller.
#pragma once

#include "platform/rtl/String.h"

#include <string_view>
#include <vector>

namespace qor {

using vcl::String;

/// The current text of a resource string; raises EConvertError naming an unknown identifier.
const String& ResString(std::string_view Name);
/// Replaces the text of a resource string (a translation); raises EConvertError for an unknown one.
void SetResString(std::string_view Name, const String& Text);
/// Puts every text back to the built-in English one.
void ResetResStrings();
/// Every resource-string identifier, in declaration order.
std::vector<String> ResStringNames();

// One accessor per resource string: rsNA() returns ResString("rsNA").
#define QOR_RESSTRING_LIST(X)                                                                      \
  /* wrong field type (EInvalidFieldType) */                                                       \
  X(rsIntOnly) X(rs32IntOnly) X(rsFloatOnly) X(rsCurrencyOnly) X(rsDateOnly) X(rsTimeOnly)         \
  X(rsDateTimeOnly) X(rsStringOnly)                                                                \
  /* edit messages */                                                                              \
  X(rsLowerBound) X(rsUpperBound) X(rsUnaccept) X(rsCannot) X(rsDecimalPlaces) X(rsCustomFormat)   \
  X(rsCurrencyFormat1) X(rsCurrencyFormat2) X(rsCurrencyFormat3)                                   \
  /* captions */                                                                                   \
  X(rsCalculator) X(rsDefCalCaption) X(rsTrue) X(rsFalse) X(rsNA)                                  \
  /* mathematics (EMathError) */                                                                   \
  X(rsAtLeastOne) X(rsAtLeastTwo) X(rsAtLeastThree) X(rsAtLeastFour) X(rsVectorNotPos) X(rsStdDev) \
  X(rsVectorIsEmpty)                                                                               \
  /* report labels */                                                                              \
  X(rsDSNoOfValues) X(rsDSMaximum) X(rsDSMinimum) X(rsDSRange) X(rsDSSum) X(rsDSSumSQ) X(rsDSMean) \
  X(rsDSMode) X(rsDSNoMode) X(rsDSMedian) X(rsDSVariance) X(rsDSStdDev) X(rsDSNEVariance)          \
  X(rsDSNEStdDev) X(rsDSKurtosis) X(rsDSNEKurtosis) X(rsDSSDKurtosis) X(rsDSSkew) X(rsDSNESkew)    \
  X(rsDSSDSkew) X(rsDSQtr1) X(rsDSQtr3) X(rsDSIQR) X(rsDSMeanX) X(rsDSStdDevX) X(rsDSMeanY)        \
  X(rsDSStdDevY) X(rsDSCovar) X(rsDSRegressionLine) X(rsDSSSE) X(rsDSCoeffDet) X(rsDSCoeffCor)     \
  X(rsDSConfidence) X(rsDSSignificance) X(rsDSConfidenceIntervalM) X(rsDSConfidenceIntervalV)      \
  X(rsNullHypothesis) X(rsAlternateHypothesis) X(rsTestStatistic) X(rsPValue) X(rsRejectionRegion) \
  X(rsRejected) X(rsRejectReason) X(rsNotRejected) X(rsNotRejectReason)

#define QOR_DECLARE_RESSTRING(Id) const String& Id();
QOR_RESSTRING_LIST(QOR_DECLARE_RESSTRING)
#undef QOR_DECLARE_RESSTRING

} // namespace qor
