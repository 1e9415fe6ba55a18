// DbStats: seventeen free routines that compute one statistic of a numeric field over the records
// of the dataset behind a data source, in a single walk, without copying the values.
//
// Every routine takes the data source and the field name first and the two flags last:
// - RestorePosition: take a bookmark before the walk and return to it afterwards, also when the
//   walk fails;
// - NullAsZero: false skips (and does not count) records whose field is null; true counts every
//   record, a null contributing what AsFloat returns for it (0 for the numeric fields).
//
// The walk visits records with FindFirst/FindNext (so a dataset's record filter applies), looks
// the field up with FieldByName on every record, and keeps a fixed set of extended-precision
// accumulators. Counts too small for the routine raise EMathError with rsAtLeastOne ... Four; the
// kurtosis and skew routines raise rsStdDev for a zero standard deviation before touching the
// dataset; the geometric and harmonic means raise rsVectorNotPos on the first value that is not
// positive. A nil data source or a source without a dataset raises EDatabaseError.
//
// Accuracy: the variances accumulate deviations from the first counted value (shifted sums), so a
// large mean against a small spread keeps its digits; the result equals the textbook
// (Q − S²/n) formula wherever that one was exact. RootMeanSquare is √(Q/n), the root of the mean
// of the squares (3 and 4 give √12.5). GeometricMean multiplies the values but carries the binary
// exponent apart, so it neither overflows nor underflows where the mean itself is representable.
//
// The routine names SampleVariance, GetSampleKurtosis ... also exist in QORMath over a
// TQORFloatVector; these are overloads on a data source and a field name.
#pragma once

#include "platform/rtl/String.h"

namespace vcl {
class TDataSource;
}

namespace qor {

using vcl::String;

/// Arithmetic mean.
double QORMean(vcl::TDataSource* DataSource, const String& FieldName, bool RestorePosition, bool NullAsZero);
/// Geometric mean of positive values.
double GeometricMean(vcl::TDataSource* DataSource, const String& FieldName, bool RestorePosition,
                     bool NullAsZero);
/// Harmonic mean of positive values.
double HarmonicMean(vcl::TDataSource* DataSource, const String& FieldName, bool RestorePosition,
                    bool NullAsZero);
/// Root of the mean of the squares, √(Σx²/n).
double RootMeanSquare(vcl::TDataSource* DataSource, const String& FieldName, bool RestorePosition,
                      bool NullAsZero);
/// Mean absolute deviation from the given mean.
double MeanDeviation(vcl::TDataSource* DataSource, const String& FieldName, double Mean,
                     bool RestorePosition, bool NullAsZero);
/// Variance with divisor n − 1 (at least two values).
double SampleVariance(vcl::TDataSource* DataSource, const String& FieldName, bool RestorePosition,
                      bool NullAsZero);
/// Variance with divisor n.
double PopulationVariance(vcl::TDataSource* DataSource, const String& FieldName, bool RestorePosition,
                          bool NullAsZero);
/// Standard deviation with divisor n − 1 (at least two values).
double SampleStdDev(vcl::TDataSource* DataSource, const String& FieldName, bool RestorePosition,
                    bool NullAsZero);
/// Standard deviation with divisor n.
double PopulationStdDev(vcl::TDataSource* DataSource, const String& FieldName, bool RestorePosition,
                        bool NullAsZero);
/// Sample variance and mean in one walk; writes Variance first, then Mean, nothing when it raises.
void SampleVarianceAndMean(vcl::TDataSource* DataSource, const String& FieldName, double& Variance,
                           double& Mean, bool RestorePosition, bool NullAsZero);
/// Population variance and mean in one walk.
void PopulationVarianceAndMean(vcl::TDataSource* DataSource, const String& FieldName, double& Variance,
                               double& Mean, bool RestorePosition, bool NullAsZero);
/// Sample standard deviation and mean in one walk.
void SampleStdDevAndMean(vcl::TDataSource* DataSource, const String& FieldName, double& StdDev,
                         double& Mean, bool RestorePosition, bool NullAsZero);
/// Population standard deviation and mean in one walk.
void PopulationStdDevAndMean(vcl::TDataSource* DataSource, const String& FieldName, double& StdDev,
                             double& Mean, bool RestorePosition, bool NullAsZero);
/// Sample excess kurtosis around the given mean and standard deviation (at least four values).
double GetSampleKurtosis(vcl::TDataSource* DataSource, const String& FieldName, double Mean,
                         double StdDev, bool RestorePosition, bool NullAsZero);
/// Population excess kurtosis, Σ(x − m)⁴/(s⁴n) − 3 (at least four values).
double GetPopulationKurtosis(vcl::TDataSource* DataSource, const String& FieldName, double Mean,
                             double StdDev, bool RestorePosition, bool NullAsZero);
/// Sample skew around the given mean and standard deviation (at least three values).
double GetSampleSkew(vcl::TDataSource* DataSource, const String& FieldName, double Mean, double StdDev,
                     bool RestorePosition, bool NullAsZero);
/// Population skew, Σ(x − m)³/(s³n) (at least three values).
double GetPopulationSkew(vcl::TDataSource* DataSource, const String& FieldName, double Mean,
                         double StdDev, bool RestorePosition, bool NullAsZero);

} // namespace qor
