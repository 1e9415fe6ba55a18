// Shared pieces of the statistics components (see StatsCommon.h).
#include "dbstats/StatsCommon.h"

#include "base/QORConvert.h"
#include "base/QORMath.h"
#include "base/QORResStrings.h"
#include "platform/rtl/Exceptions.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace qor::detail {

using namespace vcl;

namespace {
String Who(const TComponent& Owner) {
  return Owner.Name().empty() ? Owner.ClassName() : Owner.ClassName() + " " + Owner.Name();
}
} // namespace

TDataSet* LinkedDataSet(const TFieldDataLink& Link, const TComponent& Owner) {
  TDataSource* source = Link.DataSource();
  if (!source) throw EDatabaseError(Who(Owner) + ": no data source assigned");
  TDataSet* ds = source->DataSet();
  if (!ds) throw EDatabaseError(Who(Owner) + ": the data source has no dataset");
  if (!ds->Active()) throw EDatabaseError(Who(Owner) + ": the dataset " + Who(*ds) + " is not open");
  return ds;
}

TField* RequireField(TDataSet& DataSet, const String& Name, const TComponent& Owner) {
  if (Name.empty()) throw EDatabaseError(Who(Owner) + ": no data field named");
  TField* field = DataSet.FindField(Name);
  if (!field) throw EDatabaseError(Who(Owner) + ": field '" + Name + "' not found");
  return field;
}

void RaiseNotFinite(int64_t Record, const TComponent& Owner) {
  throw EMathError(Who(Owner) + ": the value of record " + std::to_string(Record) + " is not a finite number");
}

void RethrowWithRecord(Exception& E, const TField& Field, int64_t Record, const TComponent& Owner) {
  E.SetMessage(Who(Owner) + ": record " + std::to_string(Record) + ", field '" + Field.FieldName() +
               "': " + E.Message());
  throw;
}

size_t CapacityHint(TDataSet& DataSet) {
  const auto count = DataSet.RecordCount();
  return count > 0 ? static_cast<size_t>(count) : 0;
}

void AddLine(TStrings& Lines, const String& Label, const String& Value) { Lines.Add(Label + "\t" + Value); }

void PlaceAsWalk(TDataSet& DataSet, int64_t Record, TWalkStyle Style) {
  if (Style == TWalkStyle::FirstNext)
    DataSet.First();
  else
    DataSet.FindFirst();
  if (Record > 1) DataSet.MoveBy(static_cast<int>(Record - 1));
}

namespace {

template <typename Vector>
void ConvertInto(const TFieldDataLink& Link, const TComponent& Owner, bool NullAsZero, Vector& Values) {
  using Value = typename Vector::value_type;
  TDataSet* ds = LinkedDataSet(Link, Owner);
  TField* field = RequireField(*ds, Link.FieldName(), Owner);
  Vector values;
  auto onField = [&](int64_t record, TField& f) {
    if (!NullAsZero && f.IsNull()) return;
    const long double x = ReadFloat(f, record, Owner);   // a double's value
    RequireFinite(x, record, Owner);
    values.push_back(static_cast<Value>(x));
  };
  auto onDouble = [&](int64_t record, bool isNull, double x) {
    if (isNull && !NullAsZero) return;
    RequireFinite(x, record, Owner);
    values.push_back(x);
  };
  values.reserve(CapacityHint(*ds));
  if (!ReadColumnAsWalk(*ds, *field, TWalkStyle::FirstNext, onDouble, onField))
    WalkRecords(*ds, [&](int64_t record) { onField(record, *field); });
  Values.swap(values);
}

} // namespace

void ConvertLinkedField(const TFieldDataLink& Link, const TComponent& Owner, bool NullAsZero,
                        TQORFloatVector& Values) {
  ConvertInto(Link, Owner, NullAsZero, Values);
}

void ConvertLinkedField(const TFieldDataLink& Link, const TComponent& Owner, bool NullAsZero,
                        std::vector<double>& Values) {
  ConvertInto(Link, Owner, NullAsZero, Values);
}

void AssignDataSource(TFieldDataLink& Link, TComponent& Owner, TDataSource* Value) {
  if (!(Link.DataSourceFixed() && Owner.IsLoading())) Link.SetDataSource(Value);
  if (Value) Value->FreeNotification(&Owner);
}

namespace {

// Keys whose unsigned order is the order of the doubles: flip every bit of a negative number,
// only the sign bit of a positive one.
uint64_t SortKey(double D) {
  uint64_t bits;
  std::memcpy(&bits, &D, sizeof bits);
  return (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
}

double FromSortKey(uint64_t K) {
  const uint64_t bits = (K >> 63) ? K & ~(uint64_t(1) << 63) : ~K;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

/// Sorts the keys ascending: least significant digit first, 11 bits a pass; a pass where every
/// key has the same digit is skipped.
void RadixSort(std::vector<uint64_t>& Keys) {
  const size_t n = Keys.size();
  if (n == 0) return;
  std::vector<uint64_t> spare(n);
  constexpr int kBits = 11;
  constexpr size_t kBuckets = size_t(1) << kBits;
  for (int shift = 0; shift < 64; shift += kBits) {
    std::array<size_t, kBuckets> count{};
    for (uint64_t k : Keys) ++count[(k >> shift) & (kBuckets - 1)];
    if (count[(Keys[0] >> shift) & (kBuckets - 1)] == n) continue;
    size_t sum = 0;
    for (size_t& c : count) {
      const size_t here = c;
      c = sum;
      sum += here;
    }
    for (uint64_t k : Keys) spare[count[(k >> shift) & (kBuckets - 1)]++] = k;
    Keys.swap(spare);
  }
}

constexpr size_t kRadixFrom = 4096;

} // namespace

TQORFloatVector SortedCopy(const TQORFloatVector& Values) {
  const size_t n = Values.size();
  auto general = [&] {
    TQORFloatVector sorted = Vector2FloatVector(Values);
    QSortVector(sorted);
    return sorted;
  };
  if (n < kRadixFrom) return general();
  std::vector<uint64_t> keys(n);
  for (size_t i = 0; i < n; ++i) {
    const double d = static_cast<double>(Values[i]);
    if (static_cast<long double>(d) != Values[i]) return general();  // keep every bit of it
    keys[i] = SortKey(d);
  }
  RadixSort(keys);
  TQORFloatVector sorted(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = FromSortKey(keys[i]);
  return sorted;
}

std::vector<double> SortedCopy(const std::vector<double>& Values) {
  const size_t n = Values.size();
  if (n < kRadixFrom) {
    // The order QSortVector gives the same values (ties of -0 and +0 included).
    TQORFloatVector wide(Values.begin(), Values.end());
    QSortVector(wide);
    return std::vector<double>(wide.begin(), wide.end());
  }
  std::vector<uint64_t> keys(n);
  for (size_t i = 0; i < n; ++i) keys[i] = SortKey(Values[i]);
  RadixSort(keys);
  std::vector<double> sorted(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = FromSortKey(keys[i]);
  return sorted;
}

namespace {

/// Neumaier's compensated sum, as the base library's SumVector adds.
struct TNeumaier {
  long double Sum = 0, Comp = 0;
  void Add(long double X) {
    const long double t = Sum + X;
    if (std::fabs(Sum) >= std::fabs(X))
      Comp += (Sum - t) + X;
    else
      Comp += (X - t) + Sum;
    Sum = t;
  }
  long double Value() const { return Sum + Comp; }
};

} // namespace

long double SumOf(const std::vector<double>& Values) {
  TNeumaier s;
  for (long double x : Values) s.Add(x);
  return s.Value();
}

long double SumSqOf(const std::vector<double>& Values) {
  TNeumaier s;
  for (long double x : Values) s.Add(x * x);
  return s.Value();
}

long double MedianOf(const std::vector<double>& Sorted) {
  if (Sorted.empty()) throw EMathError(rsVectorIsEmpty());
  const size_t n = Sorted.size();
  if (n % 2 == 1) return Sorted[n / 2];
  return static_cast<long double>(Sorted[n / 2 - 1]) / 2 + static_cast<long double>(Sorted[n / 2]) / 2;
}

bool ModeOf(const std::vector<double>& Sorted, long double& Mode) {
  size_t bestRun = 1;
  long double best = 0;
  for (size_t i = 0; i < Sorted.size();) {
    size_t j = i + 1;
    while (j < Sorted.size() && Sorted[j] == Sorted[i]) ++j;
    if (j - i > bestRun) {   // of tied runs the first, the smallest value
      bestRun = j - i;
      best = Sorted[i];
    }
    i = j;
  }
  Mode = bestRun > 1 ? best : 0;
  return bestRun > 1;
}

void QuartilesOf(const std::vector<double>& Sorted, long double& Q1, long double& Q3) {
  if (Sorted.empty()) throw EMathError(rsVectorIsEmpty());
  const auto quantile = [&](long double P) -> long double {
    const long double h = static_cast<long double>(Sorted.size() - 1) * P;
    const auto lo = static_cast<size_t>(std::floor(h));
    const long double frac = h - static_cast<long double>(lo);
    const long double a = Sorted[lo];
    if (lo + 1 >= Sorted.size() || frac == 0) return a;
    return a + frac * (static_cast<long double>(Sorted[lo + 1]) - a);
  };
  Q1 = quantile(0.25L);
  Q3 = quantile(0.75L);
}

String Num(long double X, uint8_t Decimals) { return Float2EStr(X, Decimals); }

namespace {

template <typename Vector> TCentredSums CentredSumsOf(const Vector& Values) {
  TCentredSums s;
  if (Values.empty()) return s;
  const auto n = static_cast<long double>(Values.size());
  s.Base = Values.front();
  long double sum = 0;
  for (long double x : Values) sum += x - s.Base;
  s.Offset = sum / n;
  long double residual = 0;
  for (long double x : Values) residual += (x - s.Base) - s.Offset;
  s.Offset += residual / n;
  for (long double x : Values) {
    const long double d = (x - s.Base) - s.Offset;
    const long double d2 = d * d;
    s.S2 += d2;
    s.S3 += d2 * d;
    s.S4 += d2 * d2;
  }
  return s;
}

} // namespace

TCentredSums CentredSums(const TQORFloatVector& Values) { return CentredSumsOf(Values); }
TCentredSums CentredSums(const std::vector<double>& Values) { return CentredSumsOf(Values); }

long double SkewFromSums(const TCentredSums& S, size_t N, long double StdDev, bool Population) {
  const auto n = static_cast<long double>(N);
  const long double s3 = StdDev * StdDev * StdDev;
  return Population ? S.S3 / (s3 * n) : n * S.S3 / (s3 * (n - 1) * (n - 2));
}

long double KurtosisFromSums(const TCentredSums& S, size_t N, long double StdDev, bool Population) {
  const auto n = static_cast<long double>(N);
  const long double s2 = StdDev * StdDev;
  if (Population) return S.S4 / (s2 * s2 * n) - 3;
  return n * (n + 1) * S.S4 / (s2 * s2 * (n - 1) * (n - 2) * (n - 3)) - 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
}

} // namespace qor::detail
