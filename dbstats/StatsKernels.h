// The arithmetic kernels behind the dataset statistics: small accumulators that take one value at
// a time, so the record walks of DbStats and the array passes of the components share one
// accurate implementation.
//
// Workload: tens of millions of values per call, so every update is a handful of extended-
// precision (80-bit) operations with no branch beyond the first value.
//
// - TShiftedMoments keeps the count, the first value K and the sums of (x − K) and (x − K)². The
//   mean is K + S′/n and the sum of squared deviations Q′ − S′²/n. Over raw sums (Q − S²/n) a large
//   mean against a small spread loses every digit (1e10 + 1, + 2, + 3 gives a negative variance);
//   shifted by a value of the data, the subtraction x − K is exact for nearby doubles and the
//   result equals the raw formula wherever that one was exact.
// - TScaledProduct multiplies values while carrying the binary exponent apart (frexp after each
//   step), so a thousand values of 1e10 or two thousand of 0.001 neither overflow nor underflow;
//   the n-th root is 2^(E/n)·m^(1/n).
#pragma once

#include <cmath>
#include <cstdint>

namespace qor {

/// Count, mean and sum of squared deviations from a one-walk shifted accumulation.
class TShiftedMoments {
public:
  /// Adds one value.
  void Add(long double X) {
    if (FCount == 0) FShift = X;
    const long double d = X - FShift;
    FSum += d;
    FSumSq += d * d;
    ++FCount;
  }
  /// Number of values added.
  int64_t Count() const { return FCount; }
  /// Arithmetic mean (0 for no values).
  long double Mean() const { return FCount ? FShift + FSum / static_cast<long double>(FCount) : 0.0L; }
  /// Σ(x − mean)², never negative.
  long double SumSqDev() const {
    if (FCount == 0) return 0.0L;
    const long double ss = FSumSq - FSum * FSum / static_cast<long double>(FCount);
    return ss > 0.0L ? ss : 0.0L;
  }
  /// Variance with divisor n − 1 (needs two values; 0 otherwise).
  long double SampleVariance() const {
    return FCount > 1 ? SumSqDev() / static_cast<long double>(FCount - 1) : 0.0L;
  }
  /// Variance with divisor n (0 for no values).
  long double PopulationVariance() const {
    return FCount > 0 ? SumSqDev() / static_cast<long double>(FCount) : 0.0L;
  }

private:
  int64_t FCount = 0;
  long double FShift = 0.0L;
  long double FSum = 0.0L;
  long double FSumSq = 0.0L;
};

/// A product of positive values kept as mantissa · 2^exponent.
class TScaledProduct {
public:
  /// Multiplies by X (expected positive).
  void Multiply(long double X) {
    int e = 0;
    FMantissa = std::frexp(FMantissa * X, &e);
    FExponent += e;
  }
  /// The N-th root of the product: 2^(E/N)·m^(1/N), with E split into whole and fractional
  /// multiples of N so no intermediate leaves the range of the result.
  long double Root(int64_t N) const {
    const long double n = static_cast<long double>(N);
    const int64_t whole = FExponent / N;              // truncates towards zero
    const int64_t rest = FExponent - whole * N;       // |rest| < N
    const long double frac = std::exp2(static_cast<long double>(rest) / n) * std::pow(FMantissa, 1.0L / n);
    return std::ldexp(frac, static_cast<int>(whole));
  }

private:
  long double FMantissa = 1.0L;
  int64_t FExponent = 0;
};

/// Sums of the 3rd and 4th powers of the deviations from a given mean.
class TCentralPowers {
public:
  explicit TCentralPowers(long double Mean) : FMean(Mean) {}
  /// Adds one value.
  void Add(long double X) {
    const long double d = X - FMean;
    const long double d2 = d * d;
    FCube += d2 * d;
    FQuart += d2 * d2;
    ++FCount;
  }
  int64_t Count() const { return FCount; }
  /// Σ(x − m)³.
  long double SumCubes() const { return FCube; }
  /// Σ(x − m)⁴.
  long double SumQuarts() const { return FQuart; }

private:
  long double FMean;
  long double FCube = 0.0L;
  long double FQuart = 0.0L;
  int64_t FCount = 0;
};

/// Excess kurtosis from Σ(x − m)⁴ = K, the count and the standard deviation s, with the sample
/// factors n(n+1)/((n−1)(n−2)(n−3)) and 3(n−1)²/((n−2)(n−3)) formed in extended precision (32-bit
/// products overflow from n = 1293).
inline long double SampleKurtosisFrom(long double K, int64_t N, long double S) {
  const long double n = static_cast<long double>(N);
  const long double s4 = S * S * S * S;
  return n * (n + 1) * K / (s4 * (n - 1) * (n - 2) * (n - 3)) - 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
}
/// Population excess kurtosis K/(s⁴·n) − 3.
inline long double PopulationKurtosisFrom(long double K, int64_t N, long double S) {
  return K / (S * S * S * S * static_cast<long double>(N)) - 3;
}
/// Sample skew n·C/(s³(n−1)(n−2)) from Σ(x − m)³ = C.
inline long double SampleSkewFrom(long double C, int64_t N, long double S) {
  const long double n = static_cast<long double>(N);
  return n * C / (S * S * S * (n - 1) * (n - 2));
}
/// Population skew C/(s³·n).
inline long double PopulationSkewFrom(long double C, int64_t N, long double S) {
  return C / (S * S * S * static_cast<long double>(N));
}

} // namespace qor
