// TMemColumn: one column of TMemDataSet's records, kept as an array of the kind of value its
// field holds (64-bit integers, doubles, currency and exact decimals as their 64-bit count of
// ten-thousandths, dates and times as doubles, Booleans as bytes, strings) with one bit a record
// for null, so a value costs its own size instead of a variant's.
//
// A column takes its kind from the first value stored in it. Should a value of another kind ever
// arrive, the column turns into an array of variants and keeps every value exactly as given;
// every value reads back as the variant that was stored (a date outside the calendar included:
// its double is kept as it came).
#pragma once

#include "platform/rtl/Variant.h"

#include <cstdint>
#include <vector>

namespace vcl {

class TMemColumn {
public:
  size_t Size() const { return FNull.size(); }
  bool IsNull(size_t I) const { return FNull[I]; }
  /// The doubles of a column of doubles (0 where null), or nullptr for any other column.
  const double* Doubles() const { return FKind == kDouble ? FF.data() : nullptr; }

  Variant Get(size_t I) const {
    if (FKind == kMixed) return FMixed[I];
    if (FNull[I]) return Variant();
    switch (FKind) {
    case kBool: return Variant(FB[I] != 0);
    case kInt: return Variant(FI[I]);
    case kDouble: return Variant(FF[I]);
    case kCurrency: return Variant(Currency::FromRaw(FI[I]));
    case kString: return Variant(FS[I]);
    case kDate: return Variant::FromDateTime(FF[I]);
    default: return Variant();
    }
  }
  void Append(const Variant& V) {
    if (FKind == kDouble) {   // the common case of a numeric column, without the general insert
      if (const double* d = V.DoubleIf()) {
        FNull.push_back(false);
        FF.push_back(*d);
        return;
      }
    }
    Insert(Size(), V);
  }
  void AppendDouble(double D) {
    if (FKind == kDouble) {
      FNull.push_back(false);
      FF.push_back(D);
      return;
    }
    Insert(Size(), Variant(D));
  }
  void AppendNull() {
    FNull.push_back(true);
    switch (FKind) {
    case kMixed: FMixed.emplace_back(); break;
    case kNone: break;
    default: PushPlaceholder(Size() - 1); break;
    }
  }
  void Insert(size_t At, const Variant& V) {
    Adopt(V);
    FNull.insert(FNull.begin() + static_cast<std::ptrdiff_t>(At), V.IsNull());
    const auto at = static_cast<std::ptrdiff_t>(At);
    switch (FKind) {
    case kNone: break;
    case kMixed: FMixed.insert(FMixed.begin() + at, V); break;
    case kBool: FB.insert(FB.begin() + at, V.IsNull() ? uint8_t(0) : uint8_t(V.AsBoolean())); break;
    case kInt: FI.insert(FI.begin() + at, V.IsNull() ? 0 : V.AsInt64()); break;
    case kCurrency: FI.insert(FI.begin() + at, V.IsNull() ? 0 : V.AsCurrency().Raw()); break;
    case kDouble: FF.insert(FF.begin() + at, V.IsNull() ? 0.0 : V.AsDouble()); break;
    case kDate: FF.insert(FF.begin() + at, V.IsNull() ? 0.0 : static_cast<double>(V.AsExtended())); break;
    case kString: FS.insert(FS.begin() + at, V.IsNull() ? String() : V.AsString()); break;
    }
  }
  void Set(size_t I, const Variant& V) {
    Adopt(V);
    FNull[I] = V.IsNull();
    switch (FKind) {
    case kNone: break;
    case kMixed: FMixed[I] = V; break;
    case kBool: FB[I] = V.IsNull() ? uint8_t(0) : uint8_t(V.AsBoolean()); break;
    case kInt: FI[I] = V.IsNull() ? 0 : V.AsInt64(); break;
    case kCurrency: FI[I] = V.IsNull() ? 0 : V.AsCurrency().Raw(); break;
    case kDouble: FF[I] = V.IsNull() ? 0.0 : V.AsDouble(); break;
    case kDate: FF[I] = V.IsNull() ? 0.0 : static_cast<double>(V.AsExtended()); break;
    case kString:
      if (V.IsNull())
        FS[I].clear();
      else
        FS[I] = V.AsString();
      break;
    }
  }
  void Erase(size_t I) {
    const auto at = static_cast<std::ptrdiff_t>(I);
    FNull.erase(FNull.begin() + at);
    switch (FKind) {
    case kNone: break;
    case kMixed: FMixed.erase(FMixed.begin() + at); break;
    case kBool: FB.erase(FB.begin() + at); break;
    case kInt:
    case kCurrency: FI.erase(FI.begin() + at); break;
    case kDouble:
    case kDate: FF.erase(FF.begin() + at); break;
    case kString: FS.erase(FS.begin() + at); break;
    }
  }
  void Clear() { *this = TMemColumn(); }
  /// Room for N values without moving (applied to the value array once its kind is known).
  void Reserve(size_t N) {
    FReserve = N;
    FNull.reserve(N);
    ReserveValues();
  }

private:
  enum TKind : uint8_t { kNone, kBool, kInt, kDouble, kCurrency, kString, kDate, kMixed };

  static TKind KindOf(const Variant& V) {
    switch (V.VarType()) {
    case TVarType::varBoolean: return kBool;
    case TVarType::varInt64: return kInt;
    case TVarType::varDouble: return kDouble;
    case TVarType::varCurrency: return kCurrency;
    case TVarType::varString: return kString;
    case TVarType::varDate: return kDate;
    default: return kNone;
    }
  }

  /// Makes the column able to hold V exactly: takes V's kind while it has none, turns into
  /// variants when V is of another kind.
  void Adopt(const Variant& V) {
    if (V.IsNull() || FKind == kMixed) return;
    const TKind k = KindOf(V);
    if (k == FKind) return;
    if (FKind == kNone) {
      FKind = k;
      ReserveValues();
      for (size_t i = 0; i < Size(); ++i) PushPlaceholder(i);   // the nulls so far
      return;
    }
    std::vector<Variant> all;
    all.reserve(Size());
    for (size_t i = 0; i < Size(); ++i) all.push_back(Get(i));
    FB.clear();
    FB.shrink_to_fit();
    FI.clear();
    FI.shrink_to_fit();
    FF.clear();
    FF.shrink_to_fit();
    FS.clear();
    FS.shrink_to_fit();
    FMixed = std::move(all);
    FKind = kMixed;
  }

  void PushPlaceholder(size_t) {
    switch (FKind) {
    case kBool: FB.push_back(0); break;
    case kInt:
    case kCurrency: FI.push_back(0); break;
    case kDouble:
    case kDate: FF.push_back(0.0); break;
    case kString: FS.emplace_back(); break;
    default: break;
    }
  }

  void ReserveValues() {
    switch (FKind) {
    case kBool: FB.reserve(FReserve); break;
    case kInt:
    case kCurrency: FI.reserve(FReserve); break;
    case kDouble:
    case kDate: FF.reserve(FReserve); break;
    case kString: FS.reserve(FReserve); break;
    case kMixed: FMixed.reserve(FReserve); break;
    default: break;
    }
  }

  TKind FKind = kNone;
  size_t FReserve = 0;
  std::vector<bool> FNull;   // one bit a record
  std::vector<uint8_t> FB;
  std::vector<int64_t> FI;
  std::vector<double> FF;
  std::vector<String> FS;
  std::vector<Variant> FMixed;
};

} // namespace vcl
