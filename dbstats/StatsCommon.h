// Pieces the four statistics components share: finding the dataset behind a data link, the record
// walk that copies a field into a value set, report lines, and the data-source property rule.
//
// The walk goes First / while not Eof / Next and uses RecordCount only as a capacity hint, so a
// filtered dataset or one that cannot count its records in advance neither repeats nor drops
// values; the caller swaps the new values in only when the walk finished, so a failing walk leaves
// the previous value set as it was.
#pragma once

#include "base/QORTypes.h"
#include "platform/classes/Strings.h"
#include "platform/db/DB.h"

#include <cmath>
#include <type_traits>
#include <vector>

namespace qor::detail {

/// The data link's dataset; raises EDatabaseError naming the component when the link has no data
/// source, the source no dataset, or the dataset is closed.
vcl::TDataSet* LinkedDataSet(const vcl::TFieldDataLink& Link, const vcl::TComponent& Owner);

/// The field called Name of DataSet; raises EDatabaseError naming the component and the field
/// when there is none (empty names included).
vcl::TField* RequireField(vcl::TDataSet& DataSet, const String& Name, const vcl::TComponent& Owner);

[[noreturn]] void RaiseNotFinite(int64_t Record, const vcl::TComponent& Owner);

/// Raises EMathError naming the component and the record when X is not a finite number, so no
/// report ever shows an infinity or NaN taken from the data.
inline void RequireFinite(long double X, int64_t Record, const vcl::TComponent& Owner) {
  if (!std::isfinite(X)) RaiseNotFinite(Record, Owner);
}

[[noreturn]] void RethrowWithRecord(vcl::Exception& E, const vcl::TField& Field, int64_t Record,
                                    const vcl::TComponent& Owner);

/// The field's AsFloat; an error reading it (a text that is not a number, a field that cannot be
/// read as a number) propagates as it was raised, with the component, record and field named in
/// front of its message.
inline long double ReadFloat(const vcl::TField& Field, int64_t Record, const vcl::TComponent& Owner) {
  try {
    return Field.AsFloat();
  } catch (vcl::Exception& e) {
    RethrowWithRecord(e, Field, Record, Owner);
  }
}

/// Visits every record of DataSet from the first, calling Visit(record number from 1) on each.
template <typename Visitor> void WalkRecords(vcl::TDataSet& DataSet, Visitor&& Visit) {
  DataSet.First();
  int64_t record = 0;
  while (!DataSet.Eof()) {
    Visit(++record);
    DataSet.Next();
  }
}

/// How a record walk moves: First / Next to Eof, or FindFirst / FindNext until nothing is found
/// (which ends on the last record without Eof and applies a filter handler even with Filtered off).
enum class TWalkStyle { FirstNext, FindFirstNext };

/// Puts DataSet on record Record (from 1) as Style's walk reaching it would.
void PlaceAsWalk(vcl::TDataSet& DataSet, int64_t Record, TWalkStyle Style);

/// A column sink handing each value to OnDouble(Record, IsNull, X) when the dataset holds it as
/// the double AsFloat answers, or to OnField(Record, Field) when the field reads it on its
/// record; Record is the record being handed over.
template <typename OnDouble, typename OnField> class TVisitSink final : public vcl::TColumnSink {
public:
  TVisitSink(OnDouble& D, OnField& F) : FDouble(D), FField(F) {}
  int64_t Record = 0;
  void Doubles(int64_t FirstRecord, const double* Values, const uint8_t* Nulls, size_t N) override {
    for (size_t i = 0; i < N; ++i) {
      Record = FirstRecord + static_cast<int64_t>(i);
      FDouble(Record, Nulls && Nulls[i], Values[i]);
    }
  }
  void Value(int64_t R, vcl::TField& Field) override {
    Record = R;
    FField(R, Field);
  }

private:
  OnDouble& FDouble;
  OnField& FField;
};

/// Reads Field's value of every record through the dataset's bulk read when it has one and
/// nothing observes the walk, handing each to OnDouble or OnField (see TVisitSink); afterwards,
/// and after an error, the cursor is where Style's walk would have left it. Returns false,
/// having moved nothing, when the caller has to walk.
template <typename OnDouble, typename OnField>
bool ReadColumnAsWalk(vcl::TDataSet& DataSet, vcl::TField& Field, TWalkStyle Style, OnDouble&& D, OnField&& F) {
  if (DataSet.IsEmpty()) return false;
  if (Style == TWalkStyle::FindFirstNext && DataSet.OnFilterRecord()) return false;
  TVisitSink<std::remove_reference_t<OnDouble>, std::remove_reference_t<OnField>> sink(D, F);
  try {
    if (!DataSet.ReadColumn(Field, sink)) return false;
  } catch (...) {
    PlaceAsWalk(DataSet, sink.Record, Style);
    throw;
  }
  if (Style == TWalkStyle::FindFirstNext) DataSet.FindLast();
  return true;
}

/// A capacity hint for a value set: RecordCount, or 0 when the dataset cannot tell.
size_t CapacityHint(vcl::TDataSet& DataSet);

/// The value set of a one-field component: the linked field of every record (records where it is
/// null left out unless NullAsZero), swapped into Values only when the whole walk succeeded.
void ConvertLinkedField(const vcl::TFieldDataLink& Link, const vcl::TComponent& Owner, bool NullAsZero,
                        TQORFloatVector& Values);

/// The same value set as doubles, which every field value read by AsFloat is: half the memory of
/// the extended-precision set, with every value exactly as it was read.
void ConvertLinkedField(const vcl::TFieldDataLink& Link, const vcl::TComponent& Owner, bool NullAsZero,
                        std::vector<double>& Values);

/// Appends "Label<TAB>Value".
void AddLine(vcl::TStrings& Lines, const String& Label, const String& Value);

/// The data-source property rule of the statistics components: hand the source to the link unless
/// the link's source is fixed while the owner loads, and ask for its free notification.
void AssignDataSource(vcl::TFieldDataLink& Link, vcl::TComponent& Owner, vcl::TDataSource* Value);

/// The values sorted ascending, as Vector2FloatVector and QSortVector give them. Values that all
/// came from doubles (as every field value does) are sorted as doubles by a radix sort, several
/// times faster on the tens of millions of values a statistics run sees; other sets go to
/// QSortVector.
TQORFloatVector SortedCopy(const TQORFloatVector& Values);

/// The power sums of a value set's deviations from its mean, with the mean held in two parts
/// (Base, the first value, plus Offset): a deviation x - Base is exact when the spread is small
/// against the mean, so the sums keep their digits where the mean is large (1e9 + k*1e-3). One
/// pass finds the offset, a second refines it, a third sums the powers.
struct TCentredSums {
  long double Base = 0, Offset = 0;
  long double S2 = 0, S3 = 0, S4 = 0;   // sums of d^2, d^3, d^4 for d = (x - Base) - Offset
  long double Mean() const { return Base + Offset; }
  /// Mean - Ref without rounding the mean to one long double first.
  long double MeanMinus(long double Ref) const { return (Base - Ref) + Offset; }
};
TCentredSums CentredSums(const TQORFloatVector& Values);
TCentredSums CentredSums(const std::vector<double>& Values);

/// For a value set of doubles: the sorted copy, and the base library's SumVector, SumSqVector,
/// GetMedian, GetMode and GetQuartiles, computed in the same extended precision with the same
/// results as those routines give for the same values held as long doubles.
std::vector<double> SortedCopy(const std::vector<double>& Values);
long double SumOf(const std::vector<double>& Values);
long double SumSqOf(const std::vector<double>& Values);
long double MedianOf(const std::vector<double>& Sorted);
bool ModeOf(const std::vector<double>& Sorted, long double& Mode);
void QuartilesOf(const std::vector<double>& Sorted, long double& Q1, long double& Q3);

/// Skew and excess kurtosis from centred sums, by the formulas of the base library's routines
/// (GetSampleSkew and the others): sample with the sample deviation StdDev, population with the
/// population one. N values; the caller checks N and a non-zero StdDev.
long double SkewFromSums(const TCentredSums& S, size_t N, long double StdDev, bool Population);
long double KurtosisFromSums(const TCentredSums& S, size_t N, long double StdDev, bool Population);

/// Float2EStr with the decimals of a report.
String Num(long double X, uint8_t Decimals);

} // namespace qor::detail
