// Floating-point tests, vector statistics and distribution functions (see QORMath.h).
//
// Accuracy notes. Sums use Neumaier's compensated summation in long double. Centred sums are
// taken around a mean computed as K + sum(x - K)/n with K the first value, so data with a large
// mean and a tiny spread (timestamps, 1e9 + k/10) keeps its digits: the deviations x - K are exact
// for such data, and the mean carries no error larger than one rounding of K + small.
#include "base/QORMath.h"

#include "base/QORResStrings.h"
#include "platform/rtl/Exceptions.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace qor {

namespace {

/// Neumaier's variant of Kahan summation: also exact when an addend is larger than the sum.
class TCompensatedSum {
public:
  void Add(long double X) {
    const long double T = FSum + X;
    if (std::fabs(FSum) >= std::fabs(X))
      FComp += (FSum - T) + X;
    else
      FComp += (X - T) + FSum;
    FSum = T;
  }
  long double Value() const { return FSum + FComp; }

private:
  long double FSum = 0;
  long double FComp = 0;
};

[[noreturn]] void RaiseMath(const String& Text) { throw vcl::EMathError(Text); }

void RequireCount(const TQORFloatVector& V, size_t Needed, const String& Text) {
  if (V.size() < Needed) RaiseMath(Text);
}

void RequireSameLength(const TQORFloatVector& X, const TQORFloatVector& Y, const char* Routine) {
  if (X.size() != Y.size())
    RaiseMath(std::string(Routine) + ": the X and Y vectors differ in length (" + std::to_string(X.size()) +
              " and " + std::to_string(Y.size()) + " values)");
}

/// The mean as K + sum(x - K) / n, K the first value (see the file comment). V is not empty.
long double ShiftedMean(const TQORFloatVector& V) {
  const long double K = V.front();
  TCompensatedSum S;
  for (long double X : V) S.Add(X - K);
  return K + S.Value() / static_cast<long double>(V.size());
}

/// Sum of (x - M)^P for P = 3 or 4.
long double CentredPowerSum(const TQORFloatVector& V, long double M, int P) {
  TCompensatedSum S;
  for (long double X : V) {
    const long double D = X - M;
    const long double D2 = D * D;
    S.Add(P == 4 ? D2 * D2 : D2 * D);
  }
  return S.Value();
}

void CheckStdDev(long double StdDev) {
  if (FloatIsZero(StdDev)) RaiseMath(rsStdDev());
}

void CheckDF(long double DF, const char* Routine) {
  if (!(DF > 0) || !std::isfinite(DF))
    RaiseMath(std::string(Routine) + ": the degrees of freedom must be positive, not " +
              std::to_string(static_cast<double>(DF)));
}

void CheckProbability(long double Alpha, const char* Routine) {
  if (!(Alpha > 0 && Alpha < 1))
    RaiseMath(std::string(Routine) + ": the probability must lie strictly between 0 and 1, not " +
              std::to_string(static_cast<double>(Alpha)));
}

/// Boost reports domain and evaluation problems as std exceptions; callers see EMathError.
template <typename F> long double Guarded(const char* Routine, F&& Fn) {
  try {
    return Fn();
  } catch (const std::exception& E) {
    RaiseMath(std::string(Routine) + ": " + E.what());
  }
}

} // namespace

bool FloatIsZero(long double X) { return std::fabs(X) <= QORFloatTolerance; }

bool FloatIsPositive(long double X) { return X > QORFloatTolerance; }

bool SameFloat(long double A, long double B) {
  const long double Scale = std::max({1.0L, std::fabs(A), std::fabs(B)});
  return std::fabs(A - B) <= QORFloatTolerance * Scale;
}

long double XtoY(long double X, long double Y) {
  if (X > 0) return std::pow(X, Y);
  if (X == 0 && Y > 0) return 0;
  RaiseMath("XtoY: the base must be greater than zero, not " + std::to_string(static_cast<double>(X)));
}

long double SumVector(const TQORFloatVector& V) {
  TCompensatedSum S;
  for (long double X : V) S.Add(X);
  return S.Value();
}

long double SumSqVector(const TQORFloatVector& V) {
  TCompensatedSum S;
  for (long double X : V) S.Add(X * X);
  return S.Value();
}

long double SumSqDiffVector(const TQORFloatVector& V, long double M) {
  TCompensatedSum S;
  for (long double X : V) {
    const long double D = X - M;
    S.Add(D * D);
  }
  return S.Value();
}

long double DotProdVectors(const TQORFloatVector& X, const TQORFloatVector& Y) {
  RequireSameLength(X, Y, "DotProdVectors");
  TCompensatedSum S;
  for (size_t I = 0; I < X.size(); ++I) S.Add(X[I] * Y[I]);
  return S.Value();
}

TQORFloatVector Vector2FloatVector(const TQORFloatVector& V) { return V; }

void QSortVector(TQORFloatVector& V) { std::sort(V.begin(), V.end()); }

long double GetMedian(const TQORFloatVector& Sorted) {
  RequireCount(Sorted, 1, rsVectorIsEmpty());
  const size_t N = Sorted.size();
  if (N % 2 == 1) return Sorted[N / 2];
  // Halves first: the sum of two huge values must not overflow.
  return Sorted[N / 2 - 1] / 2 + Sorted[N / 2] / 2;
}

bool GetMode(const TQORFloatVector& Sorted, long double& Mode) {
  size_t BestRun = 1;
  long double Best = 0;
  for (size_t I = 0; I < Sorted.size();) {
    size_t J = I + 1;
    while (J < Sorted.size() && Sorted[J] == Sorted[I]) ++J;
    // Strictly longer only: of tied runs the first, which is the smallest value.
    if (J - I > BestRun) {
      BestRun = J - I;
      Best = Sorted[I];
    }
    I = J;
  }
  Mode = BestRun > 1 ? Best : 0;
  return BestRun > 1;
}

void GetQuartiles(const TQORFloatVector& Sorted, long double& Q1, long double& Q3) {
  RequireCount(Sorted, 1, rsVectorIsEmpty());
  const auto Quantile = [&](long double P) {
    const long double H = static_cast<long double>(Sorted.size() - 1) * P;
    const auto Lo = static_cast<size_t>(std::floor(H));
    const long double Frac = H - static_cast<long double>(Lo);
    if (Lo + 1 >= Sorted.size() || Frac == 0) return Sorted[Lo];
    return Sorted[Lo] + Frac * (Sorted[Lo + 1] - Sorted[Lo]);
  };
  Q1 = Quantile(0.25L);
  Q3 = Quantile(0.75L);
}

long double GetSSE(const TQORFloatVector& X, const TQORFloatVector& Y, long double A, long double B) {
  RequireSameLength(X, Y, "GetSSE");
  TCompensatedSum S;
  for (size_t I = 0; I < X.size(); ++I) {
    const long double R = Y[I] - (A + B * X[I]);
    S.Add(R * R);
  }
  return S.Value();
}

long double MeanVector(const TQORFloatVector& V) {
  RequireCount(V, 1, rsAtLeastOne());
  return ShiftedMean(V);
}

long double SampleVariance(const TQORFloatVector& V) {
  RequireCount(V, 2, rsAtLeastTwo());
  const long double M = ShiftedMean(V);
  return SumSqDiffVector(V, M) / static_cast<long double>(V.size() - 1);
}

void SampleVarianceAndMean(const TQORFloatVector& V, long double& Variance, long double& Mean) {
  RequireCount(V, 2, rsAtLeastTwo());
  const long double M = ShiftedMean(V);
  Variance = SumSqDiffVector(V, M) / static_cast<long double>(V.size() - 1);
  Mean = M;
}

long double GetSampleKurtosis(const TQORFloatVector& V, long double Mean, long double StdDev) {
  CheckStdDev(StdDev);
  RequireCount(V, 4, rsAtLeastFour());
  // The factors in long double: products of counts overflow 32 bits from n = 1293.
  const auto N = static_cast<long double>(V.size());
  const long double S2 = StdDev * StdDev;
  const long double K = CentredPowerSum(V, Mean, 4);
  return N * (N + 1) * K / (S2 * S2 * (N - 1) * (N - 2) * (N - 3)) -
         3 * (N - 1) * (N - 1) / ((N - 2) * (N - 3));
}

long double GetPopulationKurtosis(const TQORFloatVector& V, long double Mean, long double StdDev) {
  CheckStdDev(StdDev);
  RequireCount(V, 4, rsAtLeastFour());
  const auto N = static_cast<long double>(V.size());
  const long double S2 = StdDev * StdDev;
  return CentredPowerSum(V, Mean, 4) / (S2 * S2 * N) - 3;
}

long double GetSampleSkew(const TQORFloatVector& V, long double Mean, long double StdDev) {
  CheckStdDev(StdDev);
  RequireCount(V, 3, rsAtLeastThree());
  const auto N = static_cast<long double>(V.size());
  return N * CentredPowerSum(V, Mean, 3) / (StdDev * StdDev * StdDev * (N - 1) * (N - 2));
}

long double GetPopulationSkew(const TQORFloatVector& V, long double Mean, long double StdDev) {
  CheckStdDev(StdDev);
  RequireCount(V, 3, rsAtLeastThree());
  const auto N = static_cast<long double>(V.size());
  return CentredPowerSum(V, Mean, 3) / (StdDev * StdDev * StdDev * N);
}

long double StudentTLess(long double t, long double DF) {
  CheckDF(DF, "StudentTLess");
  if (std::isnan(t)) RaiseMath("StudentTLess: the t value is not a number");
  return Guarded("StudentTLess", [&] {
    return boost::math::cdf(boost::math::students_t_distribution<long double>(DF), t);
  });
}

long double InvStudentTGreater(long double Alpha, long double DF) {
  CheckDF(DF, "InvStudentTGreater");
  CheckProbability(Alpha, "InvStudentTGreater");
  return Guarded("InvStudentTGreater", [&] {
    return boost::math::quantile(
        boost::math::complement(boost::math::students_t_distribution<long double>(DF), Alpha));
  });
}

long double ChiSquareGreater(long double x, long double DF) {
  CheckDF(DF, "ChiSquareGreater");
  if (!(x >= 0)) RaiseMath("ChiSquareGreater: the value must be at least 0, not " + std::to_string(static_cast<double>(x)));
  if (std::isinf(x)) return 0;
  return Guarded("ChiSquareGreater", [&] {
    return boost::math::cdf(
        boost::math::complement(boost::math::chi_squared_distribution<long double>(DF), x));
  });
}

long double InvChiSquareGreater(long double Alpha, long double DF) {
  CheckDF(DF, "InvChiSquareGreater");
  CheckProbability(Alpha, "InvChiSquareGreater");
  return Guarded("InvChiSquareGreater", [&] {
    return boost::math::quantile(
        boost::math::complement(boost::math::chi_squared_distribution<long double>(DF), Alpha));
  });
}

} // namespace qor
