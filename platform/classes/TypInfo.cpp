// Type descriptors, class metadata, the class registry and property access by name.
#include "platform/classes/Object.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace vcl {

// ---- type descriptors ----------------------------------------------------------------------------

namespace {
// Type descriptors live as long as the process; a deque keeps their addresses stable.
std::deque<TTypeInfo>& TypeStore() {
  static std::deque<TTypeInfo> store;
  return store;
}
const TTypeInfo* Store(TTypeInfo ti) {
  TypeStore().push_back(std::move(ti));
  return &TypeStore().back();
}
const TTypeInfo* Ordinal(const char* Name, TTypeKind Kind, int64_t Min, int64_t Max) {
  TTypeInfo ti;
  ti.Name = Name;
  ti.Kind = Kind;
  ti.MinValue = Min;
  ti.MaxValue = Max;
  return Store(std::move(ti));
}
} // namespace

String TTypeInfo::EnumName(int64_t Ordinal) const {
  const int64_t i = Ordinal - EnumMin;
  if (i < 0 || i >= static_cast<int64_t>(EnumNames.size())) return std::to_string(Ordinal);
  return EnumNames[static_cast<size_t>(i)];
}

std::optional<int64_t> TTypeInfo::EnumValue(std::string_view N) const {
  for (size_t i = 0; i < EnumNames.size(); ++i)
    if (SameText(EnumNames[i], N)) return static_cast<int64_t>(i) + EnumMin;
  return std::nullopt;
}

const TTypeInfo* tiInteger() { static auto t = Ordinal("Integer", TTypeKind::tkInteger, INT32_MIN, INT32_MAX); return t; }
const TTypeInfo* tiInt64() { static auto t = Ordinal("Int64", TTypeKind::tkInt64, INT64_MIN, INT64_MAX); return t; }
const TTypeInfo* tiCardinal() { static auto t = Ordinal("Cardinal", TTypeKind::tkInteger, 0, UINT32_MAX); return t; }
const TTypeInfo* tiWord() { static auto t = Ordinal("Word", TTypeKind::tkInteger, 0, 65535); return t; }
const TTypeInfo* tiByte() { static auto t = Ordinal("Byte", TTypeKind::tkInteger, 0, 255); return t; }
const TTypeInfo* tiSmallint() { static auto t = Ordinal("Smallint", TTypeKind::tkInteger, -32768, 32767); return t; }
const TTypeInfo* tiChar() { static auto t = Ordinal("Char", TTypeKind::tkChar, 0, 0x10FFFF); return t; }
const TTypeInfo* tiColor() { static auto t = Ordinal("TColor", TTypeKind::tkInteger, INT32_MIN, INT32_MAX); return t; }
const TTypeInfo* tiBoolean() {
  static auto t = MakeEnumTypeInfo("Boolean", {"False", "True"});
  return t;
}
const TTypeInfo* tiString() {
  static auto t = [] { TTypeInfo ti; ti.Name = "String"; ti.Kind = TTypeKind::tkString; return Store(ti); }();
  return t;
}
const TTypeInfo* tiSingle() { static auto t = MakeFloatTypeInfo("Single", TFloatType::ftSingle); return t; }
const TTypeInfo* tiDouble() { static auto t = MakeFloatTypeInfo("Double", TFloatType::ftDouble); return t; }
const TTypeInfo* tiExtended() { static auto t = MakeFloatTypeInfo("Extended", TFloatType::ftExtended); return t; }
const TTypeInfo* tiCurrency() { static auto t = MakeFloatTypeInfo("Currency", TFloatType::ftCurr); return t; }
const TTypeInfo* tiDateTime() { static auto t = MakeFloatTypeInfo("TDateTime", TFloatType::ftDouble); return t; }
const TTypeInfo* tiDate() { static auto t = MakeFloatTypeInfo("TDate", TFloatType::ftDouble); return t; }
const TTypeInfo* tiTime() { static auto t = MakeFloatTypeInfo("TTime", TFloatType::ftDouble); return t; }

const TTypeInfo* MakeEnumTypeInfo(String Name, std::vector<String> Names, int Min) {
  TTypeInfo ti;
  ti.Name = std::move(Name);
  ti.Kind = TTypeKind::tkEnumeration;
  ti.EnumMin = Min;
  ti.MinValue = Min;
  ti.MaxValue = Min + static_cast<int64_t>(Names.size()) - 1;
  ti.EnumNames = std::move(Names);
  return Store(std::move(ti));
}

const TTypeInfo* MakeSetTypeInfo(String Name, const TTypeInfo* Element) {
  TTypeInfo ti;
  ti.Name = std::move(Name);
  ti.Kind = TTypeKind::tkSet;
  ti.ElementType = Element;
  return Store(std::move(ti));
}

const TTypeInfo* MakeOrdinalTypeInfo(String Name, TTypeKind Kind, int64_t Min, int64_t Max) {
  TTypeInfo ti;
  ti.Name = std::move(Name);
  ti.Kind = Kind;
  ti.MinValue = Min;
  ti.MaxValue = Max;
  return Store(std::move(ti));
}

const TTypeInfo* MakeFloatTypeInfo(String Name, TFloatType Type) {
  TTypeInfo ti;
  ti.Name = std::move(Name);
  ti.Kind = TTypeKind::tkFloat;
  ti.FloatType = Type;
  return Store(std::move(ti));
}

const TTypeInfo* ClassTypeInfo(TClass Class) {
  static std::map<TClass, const TTypeInfo*> cache;
  auto it = cache.find(Class);
  if (it != cache.end()) return it->second;
  TTypeInfo ti;
  ti.Name = Class->Name;
  ti.Kind = TTypeKind::tkClass;
  ti.ClassType = Class;
  const TTypeInfo* t = Store(std::move(ti));
  cache[Class] = t;
  return t;
}

const TTypeInfo* MethodTypeInfo(String Name) {
  static std::map<String, const TTypeInfo*> cache;
  auto it = cache.find(Name);
  if (it != cache.end()) return it->second;
  TTypeInfo ti;
  ti.Name = Name;
  ti.Kind = TTypeKind::tkMethod;
  const TTypeInfo* t = Store(std::move(ti));
  cache[Name] = t;
  return t;
}

// ---- value conversions ---------------------------------------------------------------------------

int64_t PropValueAsOrdinal(const TPropValue& V, const String& PropName) {
  if (const auto* i = std::get_if<int64_t>(&V)) return *i;
  throw EPropertyError("Property " + PropName + " takes an ordinal value");
}

long double PropValueAsFloat(const TPropValue& V, const String& PropName) {
  if (const auto* f = std::get_if<long double>(&V)) return *f;
  if (const auto* i = std::get_if<int64_t>(&V)) return static_cast<long double>(*i);
  throw EPropertyError("Property " + PropName + " takes a number");
}

String PropValueAsString(const TPropValue& V, const String& PropName) {
  if (const auto* s = std::get_if<String>(&V)) return *s;
  throw EPropertyError("Property " + PropName + " takes a string");
}

TObject* PropValueAsObject(const TPropValue& V, const String& PropName) {
  if (const auto* o = std::get_if<TObject*>(&V)) return *o;
  if (std::holds_alternative<std::monostate>(V)) return nullptr;
  throw EPropertyError("Property " + PropName + " takes an object reference");
}

// ---- method names --------------------------------------------------------------------------------

const String& MethodNameOf(const TObject* Obj, const String& Prop) {
  static const String empty;
  if (!Obj || !Obj->FMethodNames) return empty;
  auto it = Obj->FMethodNames->find(Prop);
  return it == Obj->FMethodNames->end() ? empty : it->second;
}

void SetMethodNameOf(const TObject* Obj, const String& Prop, const String& Name) {
  if (!Obj) return;
  if (Name.empty()) {
    if (Obj->FMethodNames) Obj->FMethodNames->erase(Prop);
    return;
  }
  if (!Obj->FMethodNames) Obj->FMethodNames = std::make_unique<std::map<String, String>>();
  (*Obj->FMethodNames)[Prop] = Name;
}

// ---- class metadata ------------------------------------------------------------------------------

const TClassInfo& TObject::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo i;
    i.Name = "TObject";
    return i;
  }();
  return info;
}

bool TClassInfo::InheritsFrom(TClass Ancestor) const {
  for (TClass c = this; c; c = c->Parent)
    if (c == Ancestor) return true;
  return false;
}

void TClassInfo::Build() const {
  if (FBuilt) return;
  if (Parent) {
    Parent->Build();
    FAll = Parent->FAll;
  }
  std::vector<TPropInfo> own;
  if (DeclareOwn) DeclareOwn(own);
  for (TPropInfo& p : own) {
    auto it = std::find_if(FAll.begin(), FAll.end(), [&](const TPropInfo& q) { return SameText(q.Name, p.Name); });
    if (it == FAll.end()) {
      FAll.push_back(std::move(p));
    } else if (!p.Published) {
      it->Published = false;
      it->Declarer = p.Declarer;
    } else {
      // Redeclaration: keep what the new entry does not bring itself (accessors and type,
      // default, stored rule).
      if (!p.Get) {
        p.Get = it->Get;
        p.Set = it->Set;
        p.PropType = it->PropType;
      }
      if (!p.DefaultGiven) p.Default = it->Default;
      if (!p.StoredGiven) p.StoredFn = it->StoredFn;
      *it = std::move(p);
    }
  }
  FPublished.clear();
  for (const TPropInfo& p : FAll)
    if (p.Published) FPublished.push_back(&p);
  FBuilt = true;
}

const std::vector<const TPropInfo*>& TClassInfo::Properties() const {
  Build();
  return FPublished;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view Name) const {
  for (const TPropInfo* p : Properties())
    if (SameText(p->Name, Name)) return p;
  return nullptr;
}

// ---- registry ------------------------------------------------------------------------------------

namespace {
std::vector<TClass>& Registry() {
  static std::vector<TClass> r;
  return r;
}
} // namespace

void RegisterClass(TClass Class) {
  for (TClass c : Registry())
    if (c == Class || SameText(c->Name, Class->Name)) return;
  Registry().push_back(Class);
}

TClass GetClass(std::string_view Name) {
  for (TClass c : Registry())
    if (SameText(c->Name, Name)) return c;
  return nullptr;
}

TClass FindClass(std::string_view Name) {
  if (TClass c = GetClass(Name)) return c;
  throw EClassNotFound(ClassNotFoundMessage(Name));
}

String ClassLibraryOf(std::string_view Name) {
  for (const TClassIndexEntry& e : ClassIndex())
    if (SameText(e.Name, Name)) return e.Library;
  return {};
}

String ClassNotFoundMessage(std::string_view Name) {
  String text = "Class " + String(Name) + " not found";
  const String lib = ClassLibraryOf(Name);
  if (!lib.empty())
    text += " (it is registered by " + lib + ": link " + lib + " and call " + lib + "_register() from <qorlib/Registration.h>)";
  return text;
}

std::vector<TClass> RegisteredClasses() { return Registry(); }

// ---- access by name ------------------------------------------------------------------------------

const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view Name) {
  return Instance ? Instance->ClassType()->FindProperty(Name) : nullptr;
}

const TPropInfo* GetPropInfo(TClass Class, std::string_view Name) { return Class->FindProperty(Name); }

const std::vector<const TPropInfo*>& GetPropList(TClass Class) { return Class->Properties(); }

TPropValue GetPropValue(const TObject* Instance, std::string_view Name) {
  const TPropInfo* p = GetPropInfo(Instance, Name);
  if (!p) throw EPropertyError("Property " + String(Name) + " does not exist");
  return p->Get(Instance);
}

void SetPropValue(TObject* Instance, std::string_view Name, const TPropValue& Value) {
  const TPropInfo* p = GetPropInfo(Instance, Name);
  if (!p) throw EPropertyError("Property " + String(Name) + " does not exist");
  if (!p->Set) throw EPropertyError("Property " + String(Name) + " is read-only");
  p->Set(Instance, Value);
}

bool SamePropValue(const TPropValue& A, const TPropValue& B) {
  if (A.index() != B.index()) {
    // Integers and floats compare by value.
    const auto* ai = std::get_if<int64_t>(&A);
    const auto* bf = std::get_if<long double>(&B);
    if (ai && bf) return static_cast<long double>(*ai) == *bf;
    const auto* af = std::get_if<long double>(&A);
    const auto* bi = std::get_if<int64_t>(&B);
    if (af && bi) return *af == static_cast<long double>(*bi);
    return false;
  }
  if (const auto* ma = std::get_if<TMethodValue>(&A)) {
    const auto& mb = std::get<TMethodValue>(B);
    return ma->Name == mb.Name && ma->Assigned() == mb.Assigned();
  }
  if (const auto* ia = std::get_if<int64_t>(&A)) return *ia == std::get<int64_t>(B);
  if (const auto* fa = std::get_if<long double>(&A)) {
    // -0.0 differs from a default of 0, so a writer keeps its sign.
    const long double fb = std::get<long double>(B);
    return *fa == fb && std::signbit(*fa) == std::signbit(fb);
  }
  if (const auto* sa = std::get_if<String>(&A)) return *sa == std::get<String>(B);
  if (const auto* oa = std::get_if<TObject*>(&A)) return *oa == std::get<TObject*>(B);
  return true;  // both monostate
}

bool IsStoredProp(const TObject* Instance, const TPropInfo& Prop) {
  if (!Prop.Get || !Prop.IsStored(Instance)) return false;
  const TPropValue v = Prop.Get(Instance);
  if (Prop.Default) return !SamePropValue(v, *Prop.Default);
  switch (Prop.PropType->Kind) {
  case TTypeKind::tkString:
    return !PropValueAsString(v, Prop.Name).empty();
  case TTypeKind::tkClass:
    return PropValueAsObject(v, Prop.Name) != nullptr;
  case TTypeKind::tkMethod: {
    const auto* m = std::get_if<TMethodValue>(&v);
    return m && m->Assigned() && !m->Name.empty();
  }
  default:
    return true;
  }
}

String OrdinalToText(const TTypeInfo* Type, int64_t Value) {
  switch (Type->Kind) {
  case TTypeKind::tkEnumeration:
    return Type->EnumName(Value);
  case TTypeKind::tkSet: {
    String s = "[";
    bool first = true;
    for (int bit = 0; bit < 64; ++bit) {
      if (!((static_cast<uint64_t>(Value) >> bit) & 1)) continue;
      if (!first) s += ", ";
      first = false;
      s += Type->ElementType->EnumName(bit);
    }
    return s + "]";
  }
  default:
    return std::to_string(Value);
  }
}

} // namespace vcl
