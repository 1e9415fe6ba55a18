// The shared helpers of the number edits: regrouping typed digits, leading zeroes, bound
// messages, and integer field access that never wraps a value into a field too small for it.
#include "dbnum/NumEditing.h"

#include "base/QORMath.h"
#include "platform/db/DB.h"
#include "platform/rtl/SysUtils.h"

#include <limits>

namespace qor {

using namespace vcl;

String QORRegroupTyped(const String& S) {
  std::u32string s = ToUtf32(StripThousandSeparators(S));
  if (s.empty()) return String();
  const Char thousands = ThousandSeparator;
  size_t p = s.find(DecimalSeparator);
  if (p == std::u32string::npos) p = s.size();
  // Walk from the last character before the separator to the front; a group of three digits
  // followed by a fourth gets a separator between them. Anything but a digit (a sign, a symbol)
  // starts a new run, so "-1234" groups as "-1,234" and "$1234" as "$1,234".
  int run = 0;
  for (size_t i = p; i-- > 0;) {
    if (s[i] >= U'0' && s[i] <= U'9') {
      if (++run == 4) {
        s.insert(i + 1, 1, thousands);
        run = 1;
      }
    } else {
      run = 0;
    }
  }
  return FromUtf32(s);
}

String QORZeroPadded(const String& T, int Sign, bool PosSign, int Width) {
  const bool signed_ = Sign < 0 || (Sign > 0 && PosSign);
  String digits = T;
  int width = Width;
  if (signed_ && !digits.empty()) {
    const Char first = CharAt(digits, 1);
    if (first == U'-' || first == U'+') digits = Copy(digits, 2, static_cast<long long>(Length(digits)));
    width = Width - 1;
  }
  String out = PadChLeftStr(digits, U'0', width);
  if (Sign < 0) return "-" + out;
  if (Sign > 0 && PosSign) return "+" + out;
  return out;
}

String QORBoundMessage(uint8_t State, const String& BoundText) {
  return (State == 1 ? rsLowerBound() : rsUpperBound()) + BoundText;
}

int64_t QORReadIntField(const TField* F) { return F->AsLargeInt(); }

namespace {

/// The range a field of type T holds; the full 64 bits for types without a narrower range.
void FieldRange(TFieldType T, int64_t& Lo, int64_t& Hi) {
  switch (T) {
    case ftSmallint: Lo = std::numeric_limits<int16_t>::min(); Hi = std::numeric_limits<int16_t>::max(); break;
    case ftWord: Lo = 0; Hi = std::numeric_limits<uint16_t>::max(); break;
    case ftInteger: Lo = std::numeric_limits<int32_t>::min(); Hi = std::numeric_limits<int32_t>::max(); break;
    default: Lo = std::numeric_limits<int64_t>::min(); Hi = std::numeric_limits<int64_t>::max(); break;
  }
}

[[noreturn]] void OutOfRange(const TField* F, const String& Value) {
  throw EConvertError("The value " + Value + " does not fit the field '" + F->FieldName() + "'");
}

} // namespace

void QORWriteIntField(TField* F, int64_t V) {
  int64_t lo, hi;
  FieldRange(F->DataType(), lo, hi);
  if (V < lo || V > hi) OutOfRange(F, IntToStr(V));
  F->SetAsLargeInt(V);
}

uint32_t QORReadLWordField(const TField* F) { return static_cast<uint32_t>(F->AsLargeInt()); }

void QORWriteLWordField(TField* F, uint32_t V) {
  switch (F->DataType()) {
    case ftInteger: F->SetAsLargeInt(static_cast<int32_t>(V)); break;
    case ftSmallint:
    case ftWord: QORWriteIntField(F, static_cast<int64_t>(V)); break;
    default: F->SetAsLargeInt(static_cast<int64_t>(V)); break;
  }
}

long double QORFloatScale(long double X) {
  X = std::fabs(X);
  return FloatIsZero(X) ? 1.0L : X;
}

} // namespace qor
