// Run-time type information of published properties.
//
// Each class declares its published properties once, in a static property table built by
// DeclareProperties (see Object.h for the class macros). That table is the single source of
// truth for streaming (form files), the designer and lookup by name. An entry holds the name,
// a type descriptor, a getter, a setter, an optional declared default and an optional stored
// predicate. Tables inherit: a class's property list is its ancestors' list with its own entries
// appended; an entry that repeats an inherited name replaces the inherited one in place (a new
// default, new accessors), and Unpublish hides an inherited entry. Lookup and streaming always use
// the most-derived entry.
//
// Type descriptors keep Extended, Double, Single, Currency, TDateTime, Integer, Char, String,
// enumerations, sets, class and method types distinct, because property editors are registered
// by type. A property's value travels as a TPropValue: ordinals (integers, enumerations, sets as a
// bit mask, Char, Boolean) as int64, floats as long double, Currency as its int64 count of
// ten-thousandths, strings, object pointers, and method references (the handler's name plus the
// type-erased event).
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Set.h"
#include "platform/rtl/String.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace vcl {

class TObject;
struct TClassInfo;
using TClass = const TClassInfo*;

enum class TTypeKind { tkInteger, tkInt64, tkChar, tkEnumeration, tkSet, tkFloat, tkString, tkClass, tkMethod };
enum class TFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

/// Describes one property type. Instances are unique per type: compare pointers.
struct TTypeInfo {
  String Name;
  TTypeKind Kind;
  TFloatType FloatType = TFloatType::ftDouble;   // tkFloat only
  std::vector<String> EnumNames;                  // tkEnumeration: identifier of each ordinal
  int EnumMin = 0;                                // ordinal of EnumNames[0]
  const TTypeInfo* ElementType = nullptr;         // tkSet: the enumeration
  TClass ClassType = nullptr;                     // tkClass
  int64_t MinValue = INT64_MIN, MaxValue = INT64_MAX; // ordinal range

  /// Identifier of an ordinal of an enumeration (or "False"/"True" of Boolean).
  String EnumName(int64_t Ordinal) const;
  /// Ordinal of an identifier (case-insensitive); nullopt when unknown.
  std::optional<int64_t> EnumValue(std::string_view Name) const;
};

// The predefined type descriptors.
const TTypeInfo* tiInteger();    // 32-bit
const TTypeInfo* tiInt64();
const TTypeInfo* tiCardinal();   // unsigned 32-bit
const TTypeInfo* tiWord();
const TTypeInfo* tiByte();
const TTypeInfo* tiSmallint();
const TTypeInfo* tiBoolean();
const TTypeInfo* tiChar();
const TTypeInfo* tiString();
const TTypeInfo* tiSingle();
const TTypeInfo* tiDouble();
const TTypeInfo* tiExtended();
const TTypeInfo* tiCurrency();
const TTypeInfo* tiDateTime();
const TTypeInfo* tiDate();
const TTypeInfo* tiTime();
const TTypeInfo* tiColor();      // TColor: an integer shown with colour identifiers

/// Registers an enumeration type descriptor (names in ordinal order from Min).
const TTypeInfo* MakeEnumTypeInfo(String Name, std::vector<String> Names, int Min = 0);
const TTypeInfo* MakeSetTypeInfo(String Name, const TTypeInfo* Element);
const TTypeInfo* MakeOrdinalTypeInfo(String Name, TTypeKind Kind, int64_t Min, int64_t Max);
const TTypeInfo* MakeFloatTypeInfo(String Name, TFloatType Type);
const TTypeInfo* ClassTypeInfo(TClass Class);
const TTypeInfo* MethodTypeInfo(String Name);

/// A method reference stored in an event property: the handler's name (empty when assigned in
/// code) and the event value itself (a std::function of the event's type) in Fn.
struct TMethodValue {
  String Name;
  std::any Fn;      // empty when unassigned
  bool Assigned() const { return Fn.has_value(); }
};

using TPropValue = std::variant<std::monostate, int64_t, long double, String, TObject*, TMethodValue>;

/// One published property.
struct TPropInfo {
  String Name;
  const TTypeInfo* PropType = nullptr;
  std::function<TPropValue(const TObject*)> Get;
  std::function<void(TObject*, const TPropValue&)> Set;   // empty for read-only properties
  std::optional<TPropValue> Default;                       // the declared default
  std::function<bool(const TObject*)> StoredFn;            // empty: stored
  bool Published = true;                                   // false: left unpublished
  bool DefaultGiven = false;                               // a redeclaration set or cleared it
  bool StoredGiven = false;
  TClass Declarer = nullptr;                               // most-derived class that declared it

  bool IsStored(const TObject* Instance) const { return !StoredFn || StoredFn(Instance); }
  bool IsReadOnly() const { return !Set; }

  // Fluent modifiers used by the property tables.
  TPropInfo& SetDefault(TPropValue V) { Default = std::move(V); DefaultGiven = true; return *this; }
  TPropInfo& NoDefault() { Default.reset(); DefaultGiven = true; return *this; }
  TPropInfo& Stored(bool Value) {
    StoredFn = Value ? std::function<bool(const TObject*)>() : [](const TObject*) { return false; };
    StoredGiven = true;
    return *this;
  }
  TPropInfo& Type(const TTypeInfo* T) { PropType = T; return *this; }
};

// ---- conversion of C++ property types ------------------------------------------------------------

/// TPropTraits<T> maps a C++ property type to its type descriptor and TPropValue. Specialise it
/// for a new value type (the base library does so for TQORCurrency).
template <typename T, typename Enable = void> struct TPropTraits;

/// Enumerations: specialise TEnumTypeInfo<E> (usually with VCL_ENUM_TYPEINFO).
template <typename E> struct TEnumTypeInfo;

#define VCL_ENUM_TYPEINFO(EnumType, ...)                                                           \
  template <> struct vcl::TEnumTypeInfo<EnumType> {                                                \
    static const vcl::TTypeInfo* Get() {                                                           \
      static const vcl::TTypeInfo* ti = vcl::MakeEnumTypeInfo(#EnumType, {__VA_ARGS__});           \
      return ti;                                                                                   \
    }                                                                                              \
  };

/// Sets over an enumeration: specialise TSetTypeInfo<E> (VCL_SET_TYPEINFO) to name the set type.
template <typename E> struct TSetTypeInfo {
  static const TTypeInfo* Get() {
    static const TTypeInfo* ti =
        MakeSetTypeInfo("set of " + TEnumTypeInfo<E>::Get()->Name, TEnumTypeInfo<E>::Get());
    return ti;
  }
};
#define VCL_SET_TYPEINFO(SetName, EnumType)                                                        \
  template <> struct vcl::TSetTypeInfo<EnumType> {                                                 \
    static const vcl::TTypeInfo* Get() {                                                           \
      static const vcl::TTypeInfo* ti =                                                            \
          vcl::MakeSetTypeInfo(SetName, vcl::TEnumTypeInfo<EnumType>::Get());                      \
      return ti;                                                                                   \
    }                                                                                              \
  };

int64_t PropValueAsOrdinal(const TPropValue& V, const String& PropName);
long double PropValueAsFloat(const TPropValue& V, const String& PropName);
String PropValueAsString(const TPropValue& V, const String& PropName);
TObject* PropValueAsObject(const TPropValue& V, const String& PropName);

template <> struct TPropTraits<int> {
  static const TTypeInfo* Type() { return tiInteger(); }
  static TPropValue To(int V) { return int64_t(V); }
  static int From(const TPropValue& V, const String& N) { return static_cast<int>(PropValueAsOrdinal(V, N)); }
};
template <> struct TPropTraits<int64_t> {
  static const TTypeInfo* Type() { return tiInt64(); }
  static TPropValue To(int64_t V) { return V; }
  static int64_t From(const TPropValue& V, const String& N) { return PropValueAsOrdinal(V, N); }
};
template <> struct TPropTraits<unsigned> {
  static const TTypeInfo* Type() { return tiCardinal(); }
  static TPropValue To(unsigned V) { return int64_t(V); }
  static unsigned From(const TPropValue& V, const String& N) { return static_cast<unsigned>(PropValueAsOrdinal(V, N)); }
};
template <> struct TPropTraits<uint16_t> {
  static const TTypeInfo* Type() { return tiWord(); }
  static TPropValue To(uint16_t V) { return int64_t(V); }
  static uint16_t From(const TPropValue& V, const String& N) { return static_cast<uint16_t>(PropValueAsOrdinal(V, N)); }
};
template <> struct TPropTraits<uint8_t> {
  static const TTypeInfo* Type() { return tiByte(); }
  static TPropValue To(uint8_t V) { return int64_t(V); }
  static uint8_t From(const TPropValue& V, const String& N) { return static_cast<uint8_t>(PropValueAsOrdinal(V, N)); }
};
template <> struct TPropTraits<int16_t> {
  static const TTypeInfo* Type() { return tiSmallint(); }
  static TPropValue To(int16_t V) { return int64_t(V); }
  static int16_t From(const TPropValue& V, const String& N) { return static_cast<int16_t>(PropValueAsOrdinal(V, N)); }
};
template <> struct TPropTraits<bool> {
  static const TTypeInfo* Type() { return tiBoolean(); }
  static TPropValue To(bool V) { return int64_t(V ? 1 : 0); }
  static bool From(const TPropValue& V, const String& N) { return PropValueAsOrdinal(V, N) != 0; }
};
template <> struct TPropTraits<char32_t> {
  static const TTypeInfo* Type() { return tiChar(); }
  static TPropValue To(char32_t V) { return int64_t(V); }
  static char32_t From(const TPropValue& V, const String& N) { return static_cast<char32_t>(PropValueAsOrdinal(V, N)); }
};
template <> struct TPropTraits<String> {
  static const TTypeInfo* Type() { return tiString(); }
  static TPropValue To(const String& V) { return V; }
  static String From(const TPropValue& V, const String& N) { return PropValueAsString(V, N); }
};
template <> struct TPropTraits<float> {
  static const TTypeInfo* Type() { return tiSingle(); }
  static TPropValue To(float V) { return static_cast<long double>(V); }
  static float From(const TPropValue& V, const String& N) { return static_cast<float>(PropValueAsFloat(V, N)); }
};
template <> struct TPropTraits<double> {
  static const TTypeInfo* Type() { return tiDouble(); }
  static TPropValue To(double V) { return static_cast<long double>(V); }
  static double From(const TPropValue& V, const String& N) { return static_cast<double>(PropValueAsFloat(V, N)); }
};
template <> struct TPropTraits<long double> {
  static const TTypeInfo* Type() { return tiExtended(); }
  static TPropValue To(long double V) { return V; }
  static long double From(const TPropValue& V, const String& N) { return PropValueAsFloat(V, N); }
};
template <typename E> struct TPropTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const TTypeInfo* Type() { return TEnumTypeInfo<E>::Get(); }
  static TPropValue To(E V) { return static_cast<int64_t>(V); }
  static E From(const TPropValue& V, const String& N) { return static_cast<E>(PropValueAsOrdinal(V, N)); }
};
template <typename E> struct TPropTraits<TSet<E>> {
  static const TTypeInfo* Type() { return TSetTypeInfo<E>::Get(); }
  static TPropValue To(TSet<E> V) { return static_cast<int64_t>(V.Bits()); }
  static TSet<E> From(const TPropValue& V, const String& N) {
    return TSet<E>::FromBits(static_cast<uint64_t>(PropValueAsOrdinal(V, N)));
  }
};
/// Object pointers: components are streamed as references by name, other persistents as nested
/// properties (Font.Name = ...).
template <typename C> struct TPropTraits<C*, std::enable_if_t<std::is_base_of_v<TObject, C>>> {
  static const TTypeInfo* Type() { return ClassTypeInfo(&C::StaticClass()); }
  static TPropValue To(C* V) { return static_cast<TObject*>(V); }
  static C* From(const TPropValue& V, const String& N);   // defined in Object.h (checked cast)
};
/// Events: a std::function type. Specialise TEventTypeName<F> to give the event type its name.
template <typename F> struct TEventTypeName { static const char* Get() { return "TMethod"; } };
#define VCL_EVENT_TYPEINFO(EventType, TypeName)                                                    \
  template <> struct vcl::TEventTypeName<EventType> {                                              \
    static const char* Get() { return TypeName; }                                                  \
  };
template <typename R, typename... A> struct TPropTraits<std::function<R(A...)>> {
  using F = std::function<R(A...)>;
  static const TTypeInfo* Type() {
    static const TTypeInfo* ti = MethodTypeInfo(TEventTypeName<F>::Get());
    return ti;
  }
};

} // namespace vcl
