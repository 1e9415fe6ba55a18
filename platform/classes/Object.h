// TObject, class identity, the class registry and the property-table builder.
//
// A class joins the type system with two macros:
//
//   class TMyEdit : public TEdit {
//     VCL_CLASS(TMyEdit, TEdit)
//   public:
//     explicit TMyEdit(TComponent* AOwner);
//     ...
//   };
//
//   // in the .cpp, at namespace scope of the class:
//   VCL_IMPLEMENT_CLASS(TMyEdit, TEdit)
//   void TMyEdit::DeclareProperties(vcl::TPropertyTable<TMyEdit>& P) {
//     P.Add("Alignment", &TMyEdit::Alignment, &TMyEdit::SetAlignment).Default(taLeftJustify);
//     P.Add("NullStr", &TMyEdit::NullStr, &TMyEdit::SetNullStr).Stored(&TMyEdit::IsNullStrStored);
//     P.Unpublish("Text");
//   }
//
// (VCL_NO_PROPERTIES(TMyEdit) when the class publishes nothing of its own.) VCL_IMPLEMENT_CLASS
// registers the class by name, so the form reader can create it; a class with a constructor taking
// the owner (TComponent*) is creatable by name.
#pragma once

#include "platform/classes/TypInfo.h"

#include <map>
#include <memory>
#include <mutex>

namespace vcl {

class TComponent;
class TObject;
template <typename C> class TPropertyTable;

/// Event handler names kept beside an object, so that a streamed OnClick = Button1Click can be
/// written back under its name.
const String& MethodNameOf(const TObject* Obj, const String& Prop);
void SetMethodNameOf(const TObject* Obj, const String& Prop, const String& Name);

/// Class metadata: name, ancestor, factory and published properties.
struct TClassInfo {
  String Name;
  TClass Parent = nullptr;
  /// Creates an instance with the given owner; empty for classes that cannot be created by name.
  std::function<TComponent*(TComponent*)> Creator;
  /// Fills the class's own property entries (the ancestors' come from Parent).
  std::function<void(std::vector<TPropInfo>&)> DeclareOwn;

  bool InheritsFrom(TClass Ancestor) const;
  /// Published properties in streaming order: ancestors first, redeclarations in place.
  const std::vector<const TPropInfo*>& Properties() const;
  /// The most-derived published entry of that name (case-insensitive), or nullptr.
  const TPropInfo* FindProperty(std::string_view Name) const;

private:
  mutable std::vector<TPropInfo> FAll;               // own view: inherited + own, incl. hidden
  mutable std::vector<const TPropInfo*> FPublished;
  mutable bool FBuilt = false;
  void Build() const;
};

/// The root of the class hierarchy.
class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& StaticClass();
  static void DeclareProperties(TPropertyTable<TObject>&) {}
  virtual TClass ClassType() const { return &StaticClass(); }
  String ClassName() const { return ClassType()->Name; }
  bool InheritsFrom(TClass Ancestor) const { return ClassType()->InheritsFrom(Ancestor); }
  template <typename T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }

private:
  friend const String& MethodNameOf(const TObject* Obj, const String& Prop);
  friend void SetMethodNameOf(const TObject* Obj, const String& Prop, const String& Name);
  // Names of the handlers bound to event properties (set by the form reader and the designer).
  mutable std::unique_ptr<std::map<String, String>> FMethodNames;
};

/// Checked cast: raises EInvalidCast when Obj is not a T (nil passes as nil).
template <typename T> T* As(TObject* Obj) {
  if (!Obj) return nullptr;
  if (T* t = dynamic_cast<T*>(Obj)) return t;
  throw EInvalidCast("Invalid class typecast: " + Obj->ClassName() + " is not " + T::StaticClass().Name);
}
template <typename T> const T* As(const TObject* Obj) { return As<T>(const_cast<TObject*>(Obj)); }

template <typename C>
C* TPropTraits<C*, std::enable_if_t<std::is_base_of_v<TObject, C>>>::From(const TPropValue& V, const String& N) {
  return As<C>(PropValueAsObject(V, N));
}

// ---- class registry ------------------------------------------------------------------------------

/// Registers a class for creation by name (done by VCL_IMPLEMENT_CLASS). The first class
/// registered under a name keeps it.
void RegisterClass(TClass Class);
/// The registered class of that name, or nullptr.
TClass GetClass(std::string_view Name);
/// The registered class of that name; raises EClassNotFound.
TClass FindClass(std::string_view Name);
/// Every registered class, in registration order.
std::vector<TClass> RegisteredClasses();

/// One class of the class index: its name and the library that registers it.
struct TClassIndexEntry {
  const char* Name;
  const char* Library;
};
/// Every class the project's libraries register, with its library, as the build found them in
/// the sources (so it also knows the classes of libraries the program did not link).
const std::vector<TClassIndexEntry>& ClassIndex();
/// The library that registers the class of that name, from the class index ("" when unknown).
String ClassLibraryOf(std::string_view Name);
/// "Class X not found", and when the class index knows X, which library registers it and how to
/// keep that library linked.
String ClassNotFoundMessage(std::string_view Name);

template <typename T> struct TClassRegistrar {
  TClassRegistrar() { RegisterClass(&T::StaticClass()); }
};

template <typename T> TClassInfo MakeClassInfo(const char* Name, TClass Parent) {
  TClassInfo info;
  info.Name = Name;
  info.Parent = Parent;
  if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T> &&
                std::is_base_of_v<TComponent, T>) {
    info.Creator = [](TComponent* Owner) -> TComponent* { return new T(Owner); };
  }
  info.DeclareOwn = [](std::vector<TPropInfo>& Out) {
    TPropertyTable<T> table(Out, &T::StaticClass());
    T::DeclareProperties(table);
  };
  return info;
}

#define VCL_CLASS(ThisClass, BaseClass)                                                            \
public:                                                                                            \
  using inherited = BaseClass;                                                                     \
  static const ::vcl::TClassInfo& StaticClass();                                                   \
  ::vcl::TClass ClassType() const override { return &StaticClass(); }                              \
  static void DeclareProperties(::vcl::TPropertyTable<ThisClass>& P);                              \
                                                                                                   \
private:

#define VCL_IMPLEMENT_CLASS(ThisClass, BaseClass)                                                  \
  const ::vcl::TClassInfo& ThisClass::StaticClass() {                                              \
    static const ::vcl::TClassInfo info =                                                          \
        ::vcl::MakeClassInfo<ThisClass>(#ThisClass, &BaseClass::StaticClass());                    \
    return info;                                                                                   \
  }                                                                                                \
  [[maybe_unused]] static const ::vcl::TClassRegistrar<ThisClass> ThisClass##_Registrar_;

#define VCL_NO_PROPERTIES(ThisClass)                                                               \
  void ThisClass::DeclareProperties(::vcl::TPropertyTable<ThisClass>&) {}

// ---- the property-table builder ------------------------------------------------------------------

template <typename T> struct IsStdFunction : std::false_type {};
template <typename R, typename... A> struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

/// Event handler names live beside the object so that a streamed OnClick = Button1Click can be
/// written back under its name. Implemented in TypInfo.cpp.

/// Fluent handle on one entry of a property table being built.
template <typename C, typename T> class TPropBuilder {
public:
  TPropBuilder(std::vector<TPropInfo>& Table, size_t Index) : FTable(Table), FIndex(Index) {}
  TPropInfo& Info() { return FTable[FIndex]; }
  /// The declared default: the value is written only when it differs.
  TPropBuilder& Default(const T& Value) {
    Info().SetDefault(TPropTraits<T>::To(Value));
    return *this;
  }
  TPropBuilder& DefaultValue(TPropValue Value) {
    Info().SetDefault(std::move(Value));
    return *this;
  }
  TPropBuilder& NoDefault() { Info().NoDefault(); return *this; }
  /// Stored(false): never written. Stored(true): the default rule.
  TPropBuilder& Stored(bool Value) { Info().Stored(Value); return *this; }
  /// Stored through a predicate member of the class.
  template <typename B> TPropBuilder& Stored(bool (B::*Pred)() const) {
    static_assert(std::is_base_of_v<B, C>);
    Info().StoredFn = [Pred](const TObject* O) { return (static_cast<const C*>(O)->*Pred)(); };
    Info().StoredGiven = true;
    return *this;
  }
  TPropBuilder& Stored(std::function<bool(const C*)> Pred) {
    Info().StoredFn = [Pred](const TObject* O) { return Pred(static_cast<const C*>(O)); };
    Info().StoredGiven = true;
    return *this;
  }
  /// Overrides the descriptor deduced from the C++ type (TDateTime vs Double, TColor ...).
  TPropBuilder& Type(const TTypeInfo* TI) { Info().PropType = TI; return *this; }

private:
  std::vector<TPropInfo>& FTable;
  size_t FIndex;
};

template <typename C> class TPropertyTable {
public:
  TPropertyTable(std::vector<TPropInfo>& Out, TClass Declarer) : FOut(Out), FDeclarer(Declarer) {}

  /// A read-write property from a getter and a setter (members of C or of an ancestor).
  template <typename B1, typename R, typename B2, typename P>
  auto Add(const char* Name, R (B1::*Get)() const, void (B2::*Set)(P)) {
    static_assert(std::is_base_of_v<B1, C> && std::is_base_of_v<B2, C>);
    using T = std::decay_t<R>;
    TPropInfo info = Make<T>(Name, [Get](const C* O) -> T { return (O->*Get)(); });
    AddSetter<T>(info, [Set](C* O, const T& V) { (O->*Set)(V); });
    return Push<T>(std::move(info));
  }
  /// A read-only property (shown, never streamed in).
  template <typename B1, typename R> auto AddReadOnly(const char* Name, R (B1::*Get)() const) {
    static_assert(std::is_base_of_v<B1, C>);
    using T = std::decay_t<R>;
    return Push<T>(Make<T>(Name, [Get](const C* O) -> T { return (O->*Get)(); }));
  }
  /// A property through arbitrary callables (index properties, computed values).
  template <typename T>
  auto AddCustom(const char* Name, std::function<T(const C*)> Get, std::function<void(C*, const T&)> Set) {
    TPropInfo info = Make<T>(Name, std::move(Get));
    if (Set) AddSetter<T>(info, std::move(Set));
    return Push<T>(std::move(info));
  }
  /// Republishes an inherited property (also one an ancestor left unpublished), keeping its
  /// accessors; chain Default/Stored to change those: P.Redeclare<int>("Width").Default(92).
  template <typename T> TPropBuilder<C, T> Redeclare(const char* Name) {
    TPropInfo info;
    info.Name = Name;
    info.Declarer = FDeclarer;
    return Push<T>(std::move(info));
  }
  /// Hides an inherited published property in this class and its descendants.
  void Unpublish(const char* Name) {
    TPropInfo info;
    info.Name = Name;
    info.Published = false;
    info.Declarer = FDeclarer;
    FOut.push_back(std::move(info));
  }

private:
  template <typename T> TPropInfo Make(const char* Name, std::function<T(const C*)> Get) {
    TPropInfo info;
    info.Name = Name;
    info.Declarer = FDeclarer;
    info.PropType = TPropTraits<T>::Type();
    if constexpr (IsStdFunction<T>::value) {
      const String prop = Name;
      info.Get = [Get, prop](const TObject* O) -> TPropValue {
        TMethodValue m;
        T fn = Get(static_cast<const C*>(O));
        if (fn) m.Fn = fn;
        m.Name = MethodNameOf(O, prop);
        return m;
      };
    } else {
      info.Get = [Get](const TObject* O) -> TPropValue { return TPropTraits<T>::To(Get(static_cast<const C*>(O))); };
    }
    return info;
  }
  template <typename T> void AddSetter(TPropInfo& info, std::function<void(C*, const T&)> Set) {
    const String prop = info.Name;
    if constexpr (IsStdFunction<T>::value) {
      info.Set = [Set, prop](TObject* O, const TPropValue& V) {
        const auto* m = std::get_if<TMethodValue>(&V);
        if (!m) throw EPropertyError("Property " + prop + " takes a method");
        T fn;
        if (m->Fn.has_value()) {
          const T* f = std::any_cast<T>(&m->Fn);
          if (!f) throw EPropertyError("Method " + m->Name + " does not match the type of event " + prop);
          fn = *f;
        }
        Set(static_cast<C*>(O), fn);
        SetMethodNameOf(O, prop, m->Fn.has_value() ? m->Name : String());
      };
    } else {
      info.Set = [Set, prop](TObject* O, const TPropValue& V) {
        Set(static_cast<C*>(O), TPropTraits<T>::From(V, prop));
      };
    }
  }
  template <typename T> TPropBuilder<C, T> Push(TPropInfo info) {
    FOut.push_back(std::move(info));
    return TPropBuilder<C, T>(FOut, FOut.size() - 1);
  }

  std::vector<TPropInfo>& FOut;
  TClass FDeclarer;
};

// ---- access by name ------------------------------------------------------------------------------

/// The published property of that name, or nullptr.
const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view Name);
const TPropInfo* GetPropInfo(TClass Class, std::string_view Name);
/// Published properties of a class in streaming order.
const std::vector<const TPropInfo*>& GetPropList(TClass Class);
/// Reads or writes a property by name; raises EPropertyError for an unknown or read-only one.
TPropValue GetPropValue(const TObject* Instance, std::string_view Name);
void SetPropValue(TObject* Instance, std::string_view Name, const TPropValue& Value);
/// Equality of property values (method values compare by name and assignment).
bool SamePropValue(const TPropValue& A, const TPropValue& B);
/// True when a writer would write the property: stored, and different from its default (without
/// a default: ordinals, sets and floats always, strings when non-empty, references when assigned).
bool IsStoredProp(const TObject* Instance, const TPropInfo& Prop);
/// Text of an ordinal value for streaming (enumeration identifier, set "[a, b]", number).
String OrdinalToText(const TTypeInfo* Type, int64_t Value);

} // namespace vcl
