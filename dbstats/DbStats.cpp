// The seventeen dataset statistics routines: one record walk each, shared through WalkField.
#include "dbstats/DbStats.h"

#include "base/QORMath.h"
#include "base/QORResStrings.h"
#include "dbstats/StatsCommon.h"
#include "dbstats/StatsKernels.h"
#include "platform/db/DB.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace qor {

using vcl::EMathError;
using vcl::TDataSet;
using vcl::TDataSource;
using vcl::TField;

namespace {

TDataSet* RequireDataSet(TDataSource* DataSource, const char* Routine) {
  if (!DataSource) throw vcl::EDatabaseError(String(Routine) + ": no data source assigned");
  TDataSet* ds = DataSource->DataSet();
  if (!ds) throw vcl::EDatabaseError(String(Routine) + ": the data source has no dataset");
  return ds;
}

// Walks every record FindFirst/FindNext visit and hands each counted value to Visit; returns the
// count. With RestorePosition the cursor returns to the starting record on every path.
template <typename Visitor>
int WalkField(const char* Routine, TDataSource* DataSource, const String& FieldName, bool RestorePosition,
              bool NullAsZero, Visitor&& Visit) {
  TDataSet* ds = RequireDataSet(DataSource, Routine);
  vcl::TBookmark mark{};
  if (RestorePosition) mark = ds->GetBookmark();
  // An empty dataset has no record to mark (the bookmark stays unassigned); there is nothing to
  // return to then.
  auto restore = [&] {
    if (!RestorePosition) return;
    if (mark.Assigned) ds->GotoBookmark(mark);
    ds->FreeBookmark(mark);
  };
  int n = 0;
  auto onField = [&](int64_t, TField& f) {
    if (!NullAsZero && f.IsNull()) return;
    ++n;
    Visit(static_cast<long double>(f.AsFloat()));
  };
  auto onDouble = [&](int64_t, bool isNull, double x) {
    if (!NullAsZero && isNull) return;
    ++n;
    Visit(static_cast<long double>(x));
  };
  try {
    // The bulk read looks the field up once; the walk looks it up by name on every record (and
    // raises for a missing one only once it stands on a record).
    TField* field = ds->FindField(FieldName);
    const bool read =
        field && detail::ReadColumnAsWalk(*ds, *field, detail::TWalkStyle::FindFirstNext, onDouble, onField);
    if (!read && ds->FindFirst()) {
      do {
        onField(0, *ds->FieldByName(FieldName));
      } while (ds->FindNext());
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return n;
}

void RequireCount(int N, int Minimum) {
  if (N >= Minimum) return;
  switch (Minimum) {
    case 1: throw EMathError(rsAtLeastOne());
    case 2: throw EMathError(rsAtLeastTwo());
    case 3: throw EMathError(rsAtLeastThree());
    default: throw EMathError(rsAtLeastFour());
  }
}

void RequirePositive(long double X) {
  if (!FloatIsPositive(X)) throw EMathError(rsVectorNotPos());
}

void RequireStdDev(double StdDev) {
  if (FloatIsZero(StdDev)) throw EMathError(rsStdDev());
}

TShiftedMoments Moments(const char* Routine, TDataSource* DataSource, const String& FieldName,
                        bool RestorePosition, bool NullAsZero, int Minimum) {
  TShiftedMoments m;
  const int n = WalkField(Routine, DataSource, FieldName, RestorePosition, NullAsZero,
                          [&](long double x) { m.Add(x); });
  RequireCount(n, Minimum);
  return m;
}

TCentralPowers Powers(const char* Routine, TDataSource* DataSource, const String& FieldName, double Mean,
                      double StdDev, bool RestorePosition, bool NullAsZero, int Minimum) {
  RequireStdDev(StdDev);
  TCentralPowers p(Mean);
  const int n = WalkField(Routine, DataSource, FieldName, RestorePosition, NullAsZero,
                          [&](long double x) { p.Add(x); });
  RequireCount(n, Minimum);
  return p;
}

} // namespace

double QORMean(TDataSource* DataSource, const String& FieldName, bool RestorePosition, bool NullAsZero) {
  return static_cast<double>(Moments("QORMean", DataSource, FieldName, RestorePosition, NullAsZero, 1).Mean());
}

double GeometricMean(TDataSource* DataSource, const String& FieldName, bool RestorePosition, bool NullAsZero) {
  TScaledProduct p;
  const int n = WalkField("GeometricMean", DataSource, FieldName, RestorePosition, NullAsZero,
                          [&](long double x) {
                            RequirePositive(x);
                            p.Multiply(x);
                          });
  RequireCount(n, 1);
  return static_cast<double>(p.Root(n));
}

double HarmonicMean(TDataSource* DataSource, const String& FieldName, bool RestorePosition, bool NullAsZero) {
  long double s = 0.0L;
  const int n = WalkField("HarmonicMean", DataSource, FieldName, RestorePosition, NullAsZero,
                          [&](long double x) {
                            RequirePositive(x);
                            s += 1.0L / x;
                          });
  RequireCount(n, 1);
  return static_cast<double>(static_cast<long double>(n) / s);
}

double RootMeanSquare(TDataSource* DataSource, const String& FieldName, bool RestorePosition, bool NullAsZero) {
  long double q = 0.0L;
  const int n = WalkField("RootMeanSquare", DataSource, FieldName, RestorePosition, NullAsZero,
                          [&](long double x) { q += x * x; });
  RequireCount(n, 1);
  return static_cast<double>(std::sqrt(q / static_cast<long double>(n)));
}

double MeanDeviation(TDataSource* DataSource, const String& FieldName, double Mean, bool RestorePosition,
                     bool NullAsZero) {
  long double s = 0.0L;
  const long double m = Mean;
  const int n = WalkField("MeanDeviation", DataSource, FieldName, RestorePosition, NullAsZero,
                          [&](long double x) { s += std::fabs(x - m); });
  RequireCount(n, 1);
  return static_cast<double>(s / static_cast<long double>(n));
}

double SampleVariance(TDataSource* DataSource, const String& FieldName, bool RestorePosition, bool NullAsZero) {
  return static_cast<double>(
      Moments("SampleVariance", DataSource, FieldName, RestorePosition, NullAsZero, 2).SampleVariance());
}

double PopulationVariance(TDataSource* DataSource, const String& FieldName, bool RestorePosition,
                          bool NullAsZero) {
  return static_cast<double>(
      Moments("PopulationVariance", DataSource, FieldName, RestorePosition, NullAsZero, 1).PopulationVariance());
}

double SampleStdDev(TDataSource* DataSource, const String& FieldName, bool RestorePosition, bool NullAsZero) {
  return static_cast<double>(std::sqrt(
      Moments("SampleStdDev", DataSource, FieldName, RestorePosition, NullAsZero, 2).SampleVariance()));
}

double PopulationStdDev(TDataSource* DataSource, const String& FieldName, bool RestorePosition, bool NullAsZero) {
  return static_cast<double>(std::sqrt(
      Moments("PopulationStdDev", DataSource, FieldName, RestorePosition, NullAsZero, 1).PopulationVariance()));
}

void SampleVarianceAndMean(TDataSource* DataSource, const String& FieldName, double& Variance, double& Mean,
                           bool RestorePosition, bool NullAsZero) {
  const TShiftedMoments m =
      Moments("SampleVarianceAndMean", DataSource, FieldName, RestorePosition, NullAsZero, 2);
  Variance = static_cast<double>(m.SampleVariance());
  Mean = static_cast<double>(m.Mean());
}

void PopulationVarianceAndMean(TDataSource* DataSource, const String& FieldName, double& Variance,
                               double& Mean, bool RestorePosition, bool NullAsZero) {
  const TShiftedMoments m =
      Moments("PopulationVarianceAndMean", DataSource, FieldName, RestorePosition, NullAsZero, 1);
  Variance = static_cast<double>(m.PopulationVariance());
  Mean = static_cast<double>(m.Mean());
}

void SampleStdDevAndMean(TDataSource* DataSource, const String& FieldName, double& StdDev, double& Mean,
                         bool RestorePosition, bool NullAsZero) {
  const TShiftedMoments m = Moments("SampleStdDevAndMean", DataSource, FieldName, RestorePosition, NullAsZero, 2);
  StdDev = static_cast<double>(std::sqrt(m.SampleVariance()));
  Mean = static_cast<double>(m.Mean());
}

void PopulationStdDevAndMean(TDataSource* DataSource, const String& FieldName, double& StdDev, double& Mean,
                             bool RestorePosition, bool NullAsZero) {
  const TShiftedMoments m =
      Moments("PopulationStdDevAndMean", DataSource, FieldName, RestorePosition, NullAsZero, 1);
  StdDev = static_cast<double>(std::sqrt(m.PopulationVariance()));
  Mean = static_cast<double>(m.Mean());
}

double GetSampleKurtosis(TDataSource* DataSource, const String& FieldName, double Mean, double StdDev,
                         bool RestorePosition, bool NullAsZero) {
  const TCentralPowers p =
      Powers("GetSampleKurtosis", DataSource, FieldName, Mean, StdDev, RestorePosition, NullAsZero, 4);
  return static_cast<double>(SampleKurtosisFrom(p.SumQuarts(), p.Count(), StdDev));
}

double GetPopulationKurtosis(TDataSource* DataSource, const String& FieldName, double Mean, double StdDev,
                             bool RestorePosition, bool NullAsZero) {
  const TCentralPowers p =
      Powers("GetPopulationKurtosis", DataSource, FieldName, Mean, StdDev, RestorePosition, NullAsZero, 4);
  return static_cast<double>(PopulationKurtosisFrom(p.SumQuarts(), p.Count(), StdDev));
}

double GetSampleSkew(TDataSource* DataSource, const String& FieldName, double Mean, double StdDev,
                     bool RestorePosition, bool NullAsZero) {
  const TCentralPowers p =
      Powers("GetSampleSkew", DataSource, FieldName, Mean, StdDev, RestorePosition, NullAsZero, 3);
  return static_cast<double>(SampleSkewFrom(p.SumCubes(), p.Count(), StdDev));
}

double GetPopulationSkew(TDataSource* DataSource, const String& FieldName, double Mean, double StdDev,
                         bool RestorePosition, bool NullAsZero) {
  const TCentralPowers p =
      Powers("GetPopulationSkew", DataSource, FieldName, Mean, StdDev, RestorePosition, NullAsZero, 3);
  return static_cast<double>(PopulationSkewFrom(p.SumCubes(), p.Count(), StdDev));
}

} // namespace qor
