// Floating-point tests, vector sums and statistics, and the Student t and chi-square
// distribution functions of the statistics components.
//
// Everything works in Extended (long double). The vector statistics are accurate also when the
// mean is large against the spread (values such as 1e9 + k/10): sums are compensated, and the
// variance, kurtosis and skew are formed from deviations, never from Q - S^2/n over raw sums.
// The distribution functions are Boost.Math's in long double. Too few values, an empty vector or
// an argument outside a function's domain raise vcl::EMathError with a text that says so.
#pragma once

#include "base/QORTypes.h"

namespace qor {

/// The tolerance of FloatIsZero, FloatIsPositive and SameFloat (about a thousand long-double ulps
/// at magnitude 1): below it a value counts as zero; SameFloat scales it by the larger magnitude.
inline constexpr long double QORFloatTolerance = 1e-16L;

/// |X| <= QORFloatTolerance.
bool FloatIsZero(long double X);
/// X > QORFloatTolerance (so a value that counts as zero is not positive).
bool FloatIsPositive(long double X);
/// |A - B| <= QORFloatTolerance * max(1, |A|, |B|).
bool SameFloat(long double A, long double B);
/// X raised to the power Y for X > 0 (and 0 for X = 0 with Y > 0); EMathError otherwise.
long double XtoY(long double X, long double Y);

// ---- vectors -------------------------------------------------------------------------------------

/// The sum of the values (0 for an empty vector), compensated so that values of mixed
/// magnitude lose no digits.
long double SumVector(const TQORFloatVector& V);
/// The sum of the squares of the values.
long double SumSqVector(const TQORFloatVector& V);
/// The sum of (x - M)^2 over the values.
long double SumSqDiffVector(const TQORFloatVector& V, long double M);
/// The sum of x[i] * y[i]; EMathError when the lengths differ.
long double DotProdVectors(const TQORFloatVector& X, const TQORFloatVector& Y);
/// A copy of the values.
TQORFloatVector Vector2FloatVector(const TQORFloatVector& V);
/// Sorts the values ascending in place.
void QSortVector(TQORFloatVector& V);

/// The median of sorted values (the mean of the middle pair when the count is even);
/// EMathError (rsVectorIsEmpty) for no values.
long double GetMedian(const TQORFloatVector& Sorted);
/// The mode of sorted values: the most frequent value, the smallest of tied ones. False (and
/// Mode = 0) when no value occurs more than once, including for no values.
bool GetMode(const TQORFloatVector& Sorted, long double& Mode);
/// The first and third quartiles of sorted values by linear interpolation between order
/// statistics (Hyndman and Fan type 7, as R's quantile and spreadsheets' QUARTILE.INC): the
/// p-quantile lies at 0-based position (n - 1) * p. EMathError (rsVectorIsEmpty) for no values.
void GetQuartiles(const TQORFloatVector& Sorted, long double& Q1, long double& Q3);

/// The sum of squared residuals of the line A + B x: sum of (y - (A + B x))^2; EMathError when
/// the lengths differ.
long double GetSSE(const TQORFloatVector& X, const TQORFloatVector& Y, long double A, long double B);

/// The mean of the values; EMathError (rsAtLeastOne) for no values.
long double MeanVector(const TQORFloatVector& V);
/// The sample variance (divisor n - 1) from centred sums; EMathError (rsAtLeastTwo) below two values.
long double SampleVariance(const TQORFloatVector& V);
/// The sample variance and the mean together; on EMathError neither output is written.
void SampleVarianceAndMean(const TQORFloatVector& V, long double& Variance, long double& Mean);
/// Sample excess kurtosis from the caller's mean and (sample) standard deviation:
/// n(n+1) K / (s^4 (n-1)(n-2)(n-3)) - 3 (n-1)^2 / ((n-2)(n-3)), K = sum of (x - Mean)^4.
/// EMathError: rsStdDev when StdDev counts as zero (checked first), rsAtLeastFour below four values.
long double GetSampleKurtosis(const TQORFloatVector& V, long double Mean, long double StdDev);
/// Population excess kurtosis: K / (s^4 n) - 3. Same errors as GetSampleKurtosis.
long double GetPopulationKurtosis(const TQORFloatVector& V, long double Mean, long double StdDev);
/// Sample skew: n C / (s^3 (n-1)(n-2)), C = sum of (x - Mean)^3. EMathError: rsStdDev when
/// StdDev counts as zero, rsAtLeastThree below three values.
long double GetSampleSkew(const TQORFloatVector& V, long double Mean, long double StdDev);
/// Population skew: C / (s^3 n). Same errors as GetSampleSkew.
long double GetPopulationSkew(const TQORFloatVector& V, long double Mean, long double StdDev);

// ---- distributions -------------------------------------------------------------------------------
// Degrees of freedom must be positive and finite, probabilities within (0, 1), a chi-square
// value at least 0; EMathError naming the argument otherwise.

/// P(T < t) for Student's t with DF degrees of freedom.
long double StudentTLess(long double t, long double DF);
/// The t with P(T > t) = Alpha.
long double InvStudentTGreater(long double Alpha, long double DF);
/// P(X > x) for the chi-square distribution with DF degrees of freedom.
long double ChiSquareGreater(long double x, long double DF);
/// The x with P(X > x) = Alpha.
long double InvChiSquareGreater(long double Alpha, long double DF);

} // namespace qor
