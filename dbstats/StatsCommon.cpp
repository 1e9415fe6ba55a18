// Shared pieces of the statistics components (see StatsCommon.h).
#include "dbstats/StatsCommon.h"

#include "base/QORConvert.h"
#include "base/QORMath.h"
#include "platform/rtl/Exceptions.h"

#include <array>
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

void ConvertLinkedField(const TFieldDataLink& Link, const TComponent& Owner, bool NullAsZero,
                        TQORFloatVector& Values) {
  TDataSet* ds = LinkedDataSet(Link, Owner);
  TField* field = RequireField(*ds, Link.FieldName(), Owner);
  TQORFloatVector values;
  auto onField = [&](int64_t record, TField& f) {
    if (!NullAsZero && f.IsNull()) return;
    const long double x = ReadFloat(f, record, Owner);
    RequireFinite(x, record, Owner);
    values.push_back(x);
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

void AssignDataSource(TFieldDataLink& Link, TComponent& Owner, TDataSource* Value) {
  if (!(Link.DataSourceFixed() && Owner.IsLoading())) Link.SetDataSource(Value);
  if (Value) Value->FreeNotification(&Owner);
}

TQORFloatVector SortedCopy(const TQORFloatVector& Values) {
  const size_t n = Values.size();
  auto general = [&] {
    TQORFloatVector sorted = Vector2FloatVector(Values);
    QSortVector(sorted);
    return sorted;
  };
  if (n < 4096) return general();
  // Keys whose unsigned order is the order of the doubles: flip every bit of a negative number,
  // only the sign bit of a positive one.
  std::vector<uint64_t> keys(n), spare(n);
  for (size_t i = 0; i < n; ++i) {
    const double d = static_cast<double>(Values[i]);
    if (static_cast<long double>(d) != Values[i]) return general();  // keep every bit of it
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    keys[i] = (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
  }
  // Least significant digit first, 11 bits a pass; a pass where every key has the same digit
  // is skipped.
  constexpr int kBits = 11;
  constexpr size_t kBuckets = size_t(1) << kBits;
  for (int shift = 0; shift < 64; shift += kBits) {
    std::array<size_t, kBuckets> count{};
    for (uint64_t k : keys) ++count[(k >> shift) & (kBuckets - 1)];
    if (count[(keys[0] >> shift) & (kBuckets - 1)] == n) continue;
    size_t sum = 0;
    for (size_t& c : count) {
      const size_t here = c;
      c = sum;
      sum += here;
    }
    for (uint64_t k : keys) spare[count[(k >> shift) & (kBuckets - 1)]++] = k;
    keys.swap(spare);
  }
  spare = {};
  TQORFloatVector sorted(n);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t k = keys[i];
    const uint64_t bits = (k >> 63) ? k & ~(uint64_t(1) << 63) : ~k;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    sorted[i] = d;
  }
  return sorted;
}

String Num(long double X, uint8_t Decimals) { return Float2EStr(X, Decimals); }

TCentredSums CentredSums(const TQORFloatVector& Values) {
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
