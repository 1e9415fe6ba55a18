// The design-time interface: registration tables, editor lookup and the standard property editors.
#include "platform/designintf/DesignIntf.h"

#include "platform/classes/IdentMaps.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vcl {

// ---- registry ------------------------------------------------------------------------------------------

TDesignRegistry& DesignRegistry() {
  static TDesignRegistry r;
  return r;
}

void ResetDesignRegistry() { DesignRegistry() = TDesignRegistry(); }

const TPalettePage* TDesignRegistry::FindPage(std::string_view Name) const {
  for (const auto& p : Pages)
    if (SameText(p.Name, Name)) return &p;
  return nullptr;
}

TClass TDesignRegistry::FindPaletteClass(std::string_view Name) const {
  for (const auto& p : Pages)
    for (TClass c : p.Classes)
      if (SameText(c->Name, Name)) return c;
  return nullptr;
}

void RegisterComponents(const String& Page, const std::vector<TClass>& Classes) {
  TDesignRegistry& r = DesignRegistry();
  TPalettePage* page = nullptr;
  for (auto& p : r.Pages)
    if (SameText(p.Name, Page)) page = &p;
  if (!page) {
    r.Pages.push_back({Page, {}});
    page = &r.Pages.back();
  }
  for (TClass c : Classes) {
    if (!c) continue;
    TClass owner = GetClass(c->Name);
    if (owner && owner != c) {
      r.Warnings.push_back("Class " + c->Name + " is already registered by another package; the second one is not added");
      continue;
    }
    if (std::find(page->Classes.begin(), page->Classes.end(), c) != page->Classes.end()) continue;
    RegisterClass(c);
    page->Classes.push_back(c);
  }
}

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass Editor) {
  if (!ComponentClass || !Editor) throw EInvalidOperation("RegisterComponentEditor needs a class and an editor");
  DesignRegistry().ComponentEditors.emplace_back(ComponentClass, std::move(Editor));
}

void RegisterPropertyEditor(const TTypeInfo* PropertyType, TClass ComponentClass, const String& PropertyName,
                            TPropertyEditorClass Editor) {
  if (!PropertyType || !Editor) throw EInvalidOperation("RegisterPropertyEditor needs a type and an editor");
  DesignRegistry().PropertyEditors.push_back({PropertyType, ComponentClass, PropertyName, std::move(Editor)});
}

void RegisterDesignOption(const String& Name, const String& Description, bool* Variable,
                          std::function<void()> SaveOptions) {
  if (!Variable) throw EInvalidOperation("RegisterDesignOption needs a variable");
  TDesignRegistry& r = DesignRegistry();
  for (auto& o : r.Options)
    if (SameText(o.Name, Name)) {
      o = {Name, Description, Variable};
      if (SaveOptions) r.SaveOptions = std::move(SaveOptions);
      return;
    }
  r.Options.push_back({Name, Description, Variable});
  if (SaveOptions) r.SaveOptions = std::move(SaveOptions);
}

namespace {

bool TypeMatches(const TTypeInfo* Registered, const TTypeInfo* Actual) {
  if (Registered == Actual) return true;
  return Registered->Kind == TTypeKind::tkClass && Actual->Kind == TTypeKind::tkClass && Registered->ClassType &&
         Actual->ClassType && Actual->ClassType->InheritsFrom(Registered->ClassType);
}

TPropertyEditorClass EditorForKind(const TTypeInfo* T) {
  switch (T->Kind) {
  case TTypeKind::tkInteger:
  case TTypeKind::tkInt64:
    if (HasIntegerIdents(T)) return PropertyEditorClass<TColorProperty>("TColorProperty");
    return PropertyEditorClass<TIntegerProperty>("TIntegerProperty");
  case TTypeKind::tkChar:
    return PropertyEditorClass<TCharProperty>("TCharProperty");
  case TTypeKind::tkEnumeration:
    return PropertyEditorClass<TEnumProperty>("TEnumProperty");
  case TTypeKind::tkSet:
    return PropertyEditorClass<TSetProperty>("TSetProperty");
  case TTypeKind::tkFloat:
    return PropertyEditorClass<TFloatProperty>("TFloatProperty");
  case TTypeKind::tkString:
    return PropertyEditorClass<TStringProperty>("TStringProperty");
  case TTypeKind::tkClass:
    if (T->ClassType && T->ClassType->InheritsFrom(&TComponent::StaticClass()))
      return PropertyEditorClass<TComponentProperty>("TComponentProperty");
    return PropertyEditorClass<TClassProperty>("TClassProperty");
  case TTypeKind::tkMethod:
    return PropertyEditorClass<TMethodProperty>("TMethodProperty");
  }
  return PropertyEditorClass<TPropertyEditor>("TPropertyEditor");
}

} // namespace

TPropertyEditorClass FindPropertyEditorClass(const TPropInfo& Prop, TClass ComponentClass) {
  const TPropertyEditorRegistration* best = nullptr;
  int bestScore = -1;
  for (const auto& r : DesignRegistry().PropertyEditors) {
    if (!TypeMatches(r.Type, Prop.PropType)) continue;
    if (r.ComponentClass && !(ComponentClass && ComponentClass->InheritsFrom(r.ComponentClass))) continue;
    if (!r.PropertyName.empty() && !SameText(r.PropertyName, Prop.Name)) continue;
    // A narrower registration beats a wider one; an exact type beats an ancestor class type.
    const int score = (r.ComponentClass ? 2 : 0) + (!r.PropertyName.empty() ? 2 : 0) + (r.Type == Prop.PropType ? 1 : 0);
    if (score >= bestScore) {   // later registrations win among equals
      best = &r;
      bestScore = score;
    }
  }
  if (best) return best->Editor;
  return EditorForKind(Prop.PropType);
}

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(const std::vector<TPersistent*>& Selection,
                                                      const TPropInfo& Prop, IDesigner* Designer) {
  if (Selection.empty()) throw EInvalidOperation("No component is selected");
  TPropertyEditorClass cls = FindPropertyEditorClass(Prop, Selection.front()->ClassType());
  std::unique_ptr<TPropertyEditor> ed = cls.Create(Designer, static_cast<int>(Selection.size()));
  for (size_t i = 0; i < Selection.size(); ++i) {
    const TPropInfo* info = vcl::GetPropInfo(Selection[i], Prop.Name);
    if (!info) throw EPropertyError(Selection[i]->ClassName() + " has no property " + Prop.Name);
    ed->SetPropEntry(static_cast<int>(i), Selection[i], info);
  }
  ed->Initialize();
  return ed;
}

TComponentEditorClass FindComponentEditorClass(TClass ComponentClass) {
  const TComponentEditorClass* best = nullptr;
  TClass bestClass = nullptr;
  for (const auto& [cls, editor] : DesignRegistry().ComponentEditors) {
    if (!ComponentClass || !ComponentClass->InheritsFrom(cls)) continue;
    // The most-derived registered class wins; for the same class, the later registration.
    if (!best || cls == bestClass || cls->InheritsFrom(bestClass)) {
      best = &editor;
      bestClass = cls;
    }
  }
  if (best) return *best;
  return ComponentEditorClass<TDefaultEditor>("TDefaultEditor");
}

std::unique_ptr<TComponentEditor> CreateComponentEditor(TComponent* Component, IDesigner* Designer) {
  return FindComponentEditorClass(Component->ClassType()).Create(Component, Designer);
}

TComponentEditorClass FindRegisteredComponentEditor(std::string_view EditorName) {
  for (const auto& [cls, editor] : DesignRegistry().ComponentEditors)
    if (SameText(editor.Name, EditorName)) return editor;
  return {};
}

void TComponentEditor::Edit() {
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

// ---- TPropertyEditor -----------------------------------------------------------------------------------

TPropertyEditor::TPropertyEditor(IDesigner* ADesigner, int APropCount) : FDesigner(ADesigner) {
  FList.resize(static_cast<size_t>(std::max(APropCount, 0)), {nullptr, nullptr});
}

void TPropertyEditor::SetPropEntry(int Index, TPersistent* Instance, const TPropInfo* Info) {
  if (Index < 0 || Index >= PropCount()) throw EListError("Property editor index out of bounds (" + IntToStr(Index) + ")");
  FList[static_cast<size_t>(Index)] = {Instance, Info};
}

TPersistent* TPropertyEditor::GetComponent(int Index) const {
  if (Index < 0 || Index >= PropCount()) throw EListError("Property editor index out of bounds (" + IntToStr(Index) + ")");
  return FList[static_cast<size_t>(Index)].first;
}

const TTypeInfo* TPropertyEditor::GetPropType() const {
  const TPropInfo* p = GetPropInfo();
  return p ? p->PropType : nullptr;
}

String TPropertyEditor::GetName() const {
  const TPropInfo* p = GetPropInfo();
  return p ? p->Name : String();
}

void TPropertyEditor::Modified() {
  if (FDesigner) FDesigner->Modified();
}

TPropValue TPropertyEditor::GetRawValue(int Index) const {
  TPersistent* obj = GetComponent(Index);
  const TPropInfo* info = FList[static_cast<size_t>(Index)].second;
  if (!obj || !info || !info->Get) throw EPropertyError("Property " + GetName() + " cannot be read");
  return info->Get(obj);
}

void TPropertyEditor::SetRawValue(const TPropValue& Value) {
  for (auto& [obj, info] : FList) {
    if (!obj || !info) continue;
    if (info->IsReadOnly()) throw EPropertyError("Property " + info->Name + " is read-only");
    info->Set(obj, Value);
  }
  Modified();
}

int64_t TPropertyEditor::GetOrdValue(int Index) const { return PropValueAsOrdinal(GetRawValue(Index), GetName()); }
void TPropertyEditor::SetOrdValue(int64_t Value) { SetRawValue(Value); }

long double TPropertyEditor::GetFloatValue(int Index) const {
  const TPropValue v = GetRawValue(Index);
  const TTypeInfo* t = GetPropType();
  if (t && t->Kind == TTypeKind::tkFloat && t->FloatType == TFloatType::ftCurr)
    return static_cast<long double>(PropValueAsOrdinal(v, GetName())) / 10000.0L;
  return PropValueAsFloat(v, GetName());
}

namespace {

/// Refuses what the property's float type cannot hold (a Single beyond 3.4e38, any NaN or infinity).
void CheckFloatRange(const TTypeInfo* T, long double V) {
  if (!std::isfinite(V)) throw EConvertError("The value is not a finite number");
  if (!T) return;
  long double limit = LDBL_MAX;
  const char* name = "Extended";
  switch (T->FloatType) {
  case TFloatType::ftSingle: limit = FLT_MAX; name = "Single"; break;
  case TFloatType::ftDouble: limit = DBL_MAX; name = "Double"; break;
  case TFloatType::ftCurr: limit = 922337203685477.5807L; name = "Currency"; break;
  default: break;
  }
  if (std::fabs(V) > limit) throw EConvertError(String("The value is outside the range of ") + name);
}

} // namespace

void TPropertyEditor::SetFloatValue(long double Value) {
  const TTypeInfo* t = GetPropType();
  CheckFloatRange(t, Value);
  if (t && t->Kind == TTypeKind::tkFloat && t->FloatType == TFloatType::ftCurr) {
    const long double scaled = Value * 10000.0L;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18L)
      throw EConvertError("The value is outside the range of Currency");
    SetRawValue(static_cast<int64_t>(std::nearbyint(scaled)));
    return;
  }
  SetRawValue(Value);
}

String TPropertyEditor::GetStrValue(int Index) const { return PropValueAsString(GetRawValue(Index), GetName()); }
void TPropertyEditor::SetStrValue(const String& Value) { SetRawValue(Value); }
TObject* TPropertyEditor::GetObjValue(int Index) const { return PropValueAsObject(GetRawValue(Index), GetName()); }
void TPropertyEditor::SetObjValue(TObject* Value) { SetRawValue(Value); }

bool TPropertyEditor::AllEqual() {
  if (PropCount() <= 1) return true;
  const String first = GetValueOf(0);
  for (int i = 1; i < PropCount(); ++i)
    if (GetValueOf(i) != first) return false;
  return true;
}

String TPropertyEditor::GetValueOf(int Index) {
  if (Index == 0) return GetValue();
  // Show component Index through this editor's own formatting by moving it to the front.
  std::swap(FList[0], FList[static_cast<size_t>(Index)]);
  String s;
  try {
    s = GetValue();
  } catch (...) {
    std::swap(FList[0], FList[static_cast<size_t>(Index)]);
    throw;
  }
  std::swap(FList[0], FList[static_cast<size_t>(Index)]);
  return s;
}

TPropertyAttributes TPropertyEditor::GetAttributes() { return TPropertyAttributes{paMultiSelect, paRevertable}; }
String TPropertyEditor::GetValue() { return "(unknown)"; }
void TPropertyEditor::SetValue(const String&) {}

// ---- standard editors ----------------------------------------------------------------------------------

TPropertyAttributes TIntegerProperty::GetAttributes() { return TPropertyAttributes{paMultiSelect, paRevertable}; }
String TIntegerProperty::GetValue() { return IntToStr(GetOrdValue()); }
void TIntegerProperty::SetValue(const String& Value) {
  int64_t v = 0;
  if (!TryStrToInt64(Trim(Value), v)) throw EConvertError("'" + Value + "' is not a valid integer value");
  const TTypeInfo* t = GetPropType();
  if (t && (v < t->MinValue || v > t->MaxValue))
    throw EConvertError("Value must be between " + IntToStr(t->MinValue) + " and " + IntToStr(t->MaxValue));
  SetOrdValue(v);
}

TPropertyAttributes TCharProperty::GetAttributes() { return TPropertyAttributes{paMultiSelect, paRevertable}; }
String TCharProperty::GetValue() {
  const int64_t c = GetOrdValue();
  if (c > 32 && c != 127) return CharToString(static_cast<Char>(c));
  return "#" + IntToStr(c);
}
void TCharProperty::SetValue(const String& Value) {
  const size_t n = Length(Value);
  if (n == 1) {
    SetOrdValue(CharAt(Value, 1));
    return;
  }
  int64_t v = 0;
  if (n > 1 && Value[0] == '#' && TryStrToInt64(Value.substr(1), v) && v >= 0 && v <= 0x10FFFF) {
    SetOrdValue(v);
    return;
  }
  throw EConvertError("'" + Value + "' is not a character (type it, or #nn)");
}

TPropertyAttributes TEnumProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paSortList, paRevertable};
}
String TEnumProperty::GetValue() { return GetPropType()->EnumName(GetOrdValue()); }
void TEnumProperty::GetValues(const std::function<void(const String&)>& Proc) {
  const TTypeInfo* t = GetPropType();
  if (t == tiBoolean()) {
    Proc("False");
    Proc("True");
    return;
  }
  for (const String& n : t->EnumNames) Proc(n);
}
void TEnumProperty::SetValue(const String& Value) {
  const TTypeInfo* t = GetPropType();
  auto v = t->EnumValue(Trim(Value));
  if (!v) {
    String valid;
    GetValues([&](const String& n) { valid += (valid.empty() ? "" : ", ") + n; });
    throw EConvertError("'" + Value + "' is not a valid " + t->Name + " value (valid: " + valid + ")");
  }
  SetOrdValue(*v);
}

TPropertyAttributes TSetProperty::GetAttributes() { return TPropertyAttributes{paMultiSelect, paRevertable}; }
String TSetProperty::GetValue() {
  String s = OrdinalToText(GetPropType(), GetOrdValue());
  // "[a, b]" -> "[a,b]", as the inspector shows sets.
  String out;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == ' ' && i > 0 && s[i - 1] == ',')) out += s[i];
  return out;
}
void TSetProperty::SetValue(const String& Value) {
  String s = Trim(Value);
  if (s.size() < 2 || s.front() != '[' || s.back() != ']') throw EConvertError("A set is written as [a,b]: '" + Value + "'");
  const TTypeInfo* elem = GetPropType()->ElementType;
  uint64_t bits = 0;
  const String body = s.substr(1, s.size() - 2);
  size_t start = 0;
  while (start <= body.size()) {
    size_t comma = body.find(',', start);
    if (comma == String::npos) comma = body.size();
    const String item = Trim(body.substr(start, comma - start));
    if (!item.empty()) {
      auto v = elem->EnumValue(item);
      if (!v) throw EConvertError("'" + item + "' is not a valid " + elem->Name + " value");
      bits |= uint64_t(1) << (*v - elem->EnumMin);
    }
    start = comma + 1;
  }
  SetOrdValue(static_cast<int64_t>(bits));
}

namespace {

bool IsValidIdent(std::string_view S) {
  if (S.empty()) return false;
  auto first = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!first(S[0])) return false;
  for (char c : S)
    if (!first(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

} // namespace

bool TFloatProperty::AllEqual() {
  if (PropCount() <= 1) return true;
  const long double first = GetFloatValue(0);
  for (int i = 1; i < PropCount(); ++i)
    if (GetFloatValue(i) != first) return false;
  return true;
}
TPropertyAttributes TFloatProperty::GetAttributes() { return TPropertyAttributes{paMultiSelect, paRevertable}; }
String TFloatProperty::GetValue() { return FloatToStr(GetFloatValue()); }
void TFloatProperty::SetValue(const String& Value) {
  long double v = 0;
  if (!TryStrToFloat(Trim(Value), v)) throw EConvertError("'" + Value + "' is not a valid floating point value");
  SetFloatValue(v);
}

bool TStringProperty::AllEqual() {
  if (PropCount() <= 1) return true;
  const String first = GetStrValue(0);
  for (int i = 1; i < PropCount(); ++i)
    if (GetStrValue(i) != first) return false;
  return true;
}
TPropertyAttributes TStringProperty::GetAttributes() { return TPropertyAttributes{paMultiSelect, paRevertable}; }
int TStringProperty::GetEditLimit() { return 255; }
String TStringProperty::GetValue() { return GetStrValue(); }
void TStringProperty::SetValue(const String& Value) { SetStrValue(Value); }

TPropertyAttributes TColorProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paRevertable};
}
String TColorProperty::GetValue() {
  const int64_t v = GetOrdValue();
  if (auto id = IntToIdent(GetPropType(), v)) return *id;
  return "$" + IntToHex(static_cast<uint64_t>(v) & 0xFFFFFFFFu, 8);
}
void TColorProperty::GetValues(const std::function<void(const String&)>& Proc) {
  for (const auto& p : IntegerIdents(GetPropType())) Proc(p.first);
}
void TColorProperty::SetValue(const String& Value) {
  const String s = Trim(Value);
  if (auto v = IdentToInt(GetPropType(), s)) {
    SetOrdValue(*v);
    return;
  }
  if (!s.empty() && s[0] == '$') {
    int64_t v = 0;
    if (TryStrToInt64("0x" + s.substr(1), v)) {
      SetOrdValue(v);
      return;
    }
  }
  TIntegerProperty::SetValue(s);
}

TPropertyAttributes TClassProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly};
}
String TClassProperty::GetValue() { return "(" + GetPropType()->Name + ")"; }
void TClassProperty::SetValue(const String&) {
  throw EPropertyError("Property " + GetName() + " is edited through its sub-properties");
}

TPropertyAttributes TComponentProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paSortList, paRevertable};
}
String TComponentProperty::GetValue() {
  auto* c = dynamic_cast<TComponent*>(GetObjValue());
  return c ? c->Name() : String();
}
void TComponentProperty::GetValues(const std::function<void(const String&)>& Proc) {
  TComponent* root = Designer() ? Designer()->Root() : nullptr;
  if (!root) return;
  TClass want = GetPropType()->ClassType;
  std::vector<String> names;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* c = root->Components(i);
    if (!c->Name().empty() && (!want || c->InheritsFrom(want))) names.push_back(c->Name());
  }
  std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
  for (const String& n : names) Proc(n);
}
void TComponentProperty::SetValue(const String& Value) {
  const String name = Trim(Value);
  if (name.empty()) {
    SetObjValue(nullptr);
    return;
  }
  TComponent* root = Designer() ? Designer()->Root() : nullptr;
  TComponent* c = root ? root->FindComponent(name) : nullptr;
  TClass want = GetPropType()->ClassType;
  if (!c) throw EPropertyError("There is no component named " + name + " on the form");
  if (want && !c->InheritsFrom(want)) throw EPropertyError(name + " is a " + c->ClassName() + ", not a " + want->Name);
  SetObjValue(c);
}

TPropertyAttributes TMethodProperty::GetAttributes() {
  return TPropertyAttributes{paMultiSelect, paValueList, paSortList, paRevertable};
}
String TMethodProperty::GetValue() {
  TPersistent* obj = GetComponent(0);
  return obj ? MethodNameOf(obj, GetName()) : String();
}
void TMethodProperty::SetValue(const String& Value) {
  const String name = Trim(Value);
  if (!name.empty() && !IsValidIdent(name)) throw EPropertyError("'" + Value + "' is not a valid method name");
  for (int i = 0; i < PropCount(); ++i) SetMethodNameOf(GetComponent(i), GetName(), name);
  Modified();
}

} // namespace vcl

namespace vcl {

// ---- palette images ----------------------------------------------------------------------------------

namespace {

// The sixteen colours of the classic palette images (ARGB).
constexpr uint32_t PaletteColours[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

uint32_t Fnv1a(std::string_view S) {
  uint32_t h = 2166136261u;
  for (unsigned char c : S) h = (h ^ c) * 16777619u;
  return h;
}

} // namespace

std::shared_ptr<TBitmap> MakePaletteBitmap(const String& ResourceName) {
  // A light face with a dark frame, and a 4 x 4 pattern of the name's hash in two colours from the
  // 16-colour palette: stable for a name, different between names.
  auto bmp = std::make_shared<TBitmap>(24, 24);
  const uint32_t h = Fnv1a(ResourceName);
  const uint32_t ink = PaletteColours[1 + h % 14];          // never black or white
  const uint32_t ink2 = PaletteColours[1 + (h >> 4) % 14];
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const bool frame = x == 0 || y == 0 || x == 23 || y == 23;
      uint32_t c = frame ? PaletteColours[8] : PaletteColours[7];
      if (!frame && x >= 4 && x < 20 && y >= 4 && y < 20) {
        const int bit = ((y - 4) / 4) * 4 + (x - 4) / 4;
        const uint32_t pattern = Fnv1a(ResourceName + "#") ^ (h << 7);
        c = ((pattern >> bit) & 1) ? ink : ink2;
      }
      bmp->SetPixel(x, y, c);
    }
  return bmp;
}

void RegisterPaletteBitmap(TClass Class, std::shared_ptr<TBitmap> Bitmap) {
  if (!Class || !Bitmap) throw EInvalidOperation("RegisterPaletteBitmap needs a class and an image");
  const String name = AnsiUpperCase(Class->Name);
  for (auto& [n, b] : DesignRegistry().PaletteBitmaps)
    if (n == name) {
      b = std::move(Bitmap);
      return;
    }
  DesignRegistry().PaletteBitmaps.emplace_back(name, std::move(Bitmap));
}

std::shared_ptr<TBitmap> FindPaletteBitmap(TClass Class) {
  if (!Class) return nullptr;
  const String name = AnsiUpperCase(Class->Name);
  for (const auto& [n, b] : DesignRegistry().PaletteBitmaps)
    if (n == name) return b;
  return nullptr;
}

} // namespace vcl
