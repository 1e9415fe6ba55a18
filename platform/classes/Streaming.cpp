// Form files: building components from the parsed text, and the text of components.
//
// Reading runs in the phases the component model expects: (1) the whole text is parsed (a syntax
// error raises before anything exists); (2) each object is created through the class registry,
// gets csLoading, its name, its parent component, then its properties in file order through the
// setters; component references are only collected; (3) the references are resolved, now that
// every component exists (forward references and other roots); (4) Loaded runs on each streamed
// component in reading order, with activation deferred when the options ask for it. Event
// properties are bound while reading, through the root's method table. Any failure frees what
// the reader created and raises.
//
// Writing builds the same syntax tree from the components (IsStoredProp decides, in declaration
// order) and prints it.
#include "platform/classes/Streaming.h"

#include "platform/classes/Collection.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/IdentMaps.h"
#include "platform/classes/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <locale.h>
#include <map>
#include <sstream>
#include <unordered_map>

namespace vcl {

using formfile::TItem;
using formfile::TObjectNode;
using formfile::TProperty;
using formfile::TValue;
using formfile::THeaderKind;

namespace {

String LinePrefix(int Line) { return "Line " + std::to_string(Line) + ": "; }

[[noreturn]] void ReadFail(int Line, const String& Msg) { throw EReadError(LinePrefix(Line) + Msg); }

const char* KindName(TValueType T) {
  switch (T) {
  case TValueType::vaNull: return "nothing";
  case TValueType::vaList: return "a list";
  case TValueType::vaInteger: return "an integer";
  case TValueType::vaFloat: return "a float";
  case TValueType::vaString: return "a string";
  case TValueType::vaIdent: return "an identifier";
  case TValueType::vaSet: return "a set";
  case TValueType::vaCollection: return "a collection";
  case TValueType::vaBinary: return "binary data";
  }
  return "a value";
}

/// A table entry the streaming can use: a redeclaration of a name no ancestor has brings neither
/// a type nor a getter.
const TPropInfo* Usable(const TPropInfo* P) { return P && P->PropType && P->Get ? P : nullptr; }

/// " (valid values: a, b, c)" for an enumeration, so a bad identifier can be corrected.
String ValidIdents(const TTypeInfo* Enum) {
  if (!Enum || Enum->EnumNames.empty()) return {};
  String list;
  for (const String& n : Enum->EnumNames) list += (list.empty() ? "" : ", ") + n;
  return " (valid values: " + list + ")";
}

bool IsComponentClass(TClass C) { return C && C->InheritsFrom(&TComponent::StaticClass()); }

bool ClassNameInChain(TClass C, std::string_view Name) {
  for (; C; C = C->Parent)
    if (SameText(C->Name, Name)) return true;
  return false;
}

// ---- numbers -------------------------------------------------------------------------------------

/// Parses a float literal (or NAN / INF / -INF) as the property's own float type, so that the
/// shortest text the writer chose comes back as the very same value.
long double ParseFloat(const TValue& V, TFloatType Type, const String& Where) {
  if (V.Type == TValueType::vaInteger) return static_cast<long double>(V.Int);
  if (V.Type == TValueType::vaIdent) {
    if (SameText(V.Text, "NAN")) return std::numeric_limits<long double>::quiet_NaN();
    if (SameText(V.Text, "INF")) return std::numeric_limits<long double>::infinity();
    if (SameText(V.Text, "-INF")) return -std::numeric_limits<long double>::infinity();
  }
  if (V.Type != TValueType::vaFloat)
    ReadFail(V.Line, Where + " takes a number, not " + KindName(V.Type));
  const char* b = V.Text.data();
  const char* e = b + V.Text.size();
  std::from_chars_result r{};
  long double out = 0;
  if (Type == TFloatType::ftSingle) {
    float f = 0;
    r = std::from_chars(b, e, f);
    out = f;
  } else if (Type == TFloatType::ftDouble) {
    double d = 0;
    r = std::from_chars(b, e, d);
    out = d;
  } else {
    r = std::from_chars(b, e, out);
  }
  if (r.ec == std::errc::result_out_of_range && r.ptr == e) {
    // from_chars refuses subnormal results; the C library's conversion (in the C locale, so the
    // decimal point is always '.') gives the nearest value, and only an overflow is an error.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (Type == TFloatType::ftSingle) out = strtof_l(V.Text.c_str(), nullptr, c);
    else if (Type == TFloatType::ftDouble) out = strtod_l(V.Text.c_str(), nullptr, c);
    else out = strtold_l(V.Text.c_str(), nullptr, c);
    if (!std::isinf(out)) return out;
  }
  if (r.ec != std::errc() || r.ptr != e) ReadFail(V.Line, Where + ": float " + V.Text + " out of range");
  return out;
}

/// A Currency value is a count of ten-thousandths: read the decimal text exactly.
int64_t ParseCurrency(const TValue& V, const String& Where) {
  if (V.Type == TValueType::vaInteger) {
    if (V.Int > INT64_MAX / 10000 || V.Int < INT64_MIN / 10000) ReadFail(V.Line, Where + ": value out of range");
    return V.Int * 10000;
  }
  if (V.Type != TValueType::vaFloat) ReadFail(V.Line, Where + " takes a number, not " + KindName(V.Type));
  const String& t = V.Text;
  if (t.find_first_of("eE") != String::npos) {
    const long double f = ParseFloat(V, TFloatType::ftExtended, Where) * 10000.0L;
    if (!(f > -9.2e18L && f < 9.2e18L)) ReadFail(V.Line, Where + ": value out of range");
    return static_cast<int64_t>(std::llround(f));
  }
  size_t i = 0;
  const bool negative = t[0] == '-';
  if (negative) ++i;
  // Magnitudes up to 2^63 fit an unsigned 64-bit count; the sign is applied last.
  const uint64_t limit = static_cast<uint64_t>(INT64_MAX) + (negative ? 1u : 0u);
  uint64_t count = 0;
  for (; i < t.size() && t[i] != '.'; ++i) {
    count = count * 10 + static_cast<uint64_t>(t[i] - '0');
    if (count > limit / 10000) ReadFail(V.Line, Where + ": value out of range");
  }
  count *= 10000;
  int decimals = 0;
  int roundDigit = 0;
  bool sticky = false;
  for (++i; i < t.size(); ++i) {
    const int d = t[i] - '0';
    if (decimals < 4) {
      static const int scale[] = {1000, 100, 10, 1};
      count += static_cast<uint64_t>(d * scale[decimals]);
    } else if (decimals == 4) {
      roundDigit = d;
    } else if (d) {
      sticky = true;
    }
    ++decimals;
  }
  // Ties to even, as the Currency conversions do.
  if (roundDigit > 5 || (roundDigit == 5 && (sticky || (count & 1)))) ++count;
  if (count > limit) ReadFail(V.Line, Where + ": value out of range");
  return negative ? static_cast<int64_t>(~count + 1) : static_cast<int64_t>(count);
}

template <typename F> String ShortestFloat(F Value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, Value);
  String s(buf, r.ptr);
  // "-0" would read back as the integer 0 and lose its sign.
  if (s == "-0") s = "-0.0";
  // A whole number in plain digits past the 64-bit integer range would be read as an integer
  // and refused: a decimal point keeps it a float token with the same digits.
  if (s.find_first_of(".e") == String::npos) {
    int64_t i = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), i).ec != std::errc()) s += ".0";
  }
  return s;
}

String FloatText(long double Value, TFloatType Type) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
  switch (Type) {
  case TFloatType::ftSingle: return ShortestFloat(static_cast<float>(Value));
  case TFloatType::ftDouble: return ShortestFloat(static_cast<double>(Value));
  default: return ShortestFloat(Value);
  }
}

String CurrencyText(int64_t Count) {
  const bool negative = Count < 0;
  const uint64_t mag = negative ? ~static_cast<uint64_t>(Count) + 1 : static_cast<uint64_t>(Count);
  String s = std::to_string(mag / 10000);
  uint64_t frac = mag % 10000;
  if (frac) {
    String f = std::to_string(frac + 10000).substr(1);
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += '.';
    s += f;
  }
  return negative ? "-" + s : s;
}

/// A float or an integer literal as a syntax-tree value.
TValue NumberValue(const String& Text) {
  TValue v;
  if (Text.find_first_of(".eEAN") == String::npos) {
    int64_t i = 0;
    const auto r = std::from_chars(Text.data(), Text.data() + Text.size(), i);
    if (r.ec == std::errc() && r.ptr == Text.data() + Text.size()) {
      v.Type = TValueType::vaInteger;
      v.Int = i;
      return v;
    }
  }
  v.Type = (Text == "NAN" || Text == "INF" || Text == "-INF") ? TValueType::vaIdent : TValueType::vaFloat;
  v.Text = Text;
  return v;
}

// ---- the defined-property reader and writer ------------------------------------------------------

/// TReader over one value of the syntax tree.
class TTreeReader : public TReader {
public:
  TTreeReader(const TValue& V, String Where) : FRoot(V), FWhere(std::move(Where)) {}

  TValueType NextValue() const override {
    const TValue* v = Peek();
    return v ? v->Type : TValueType::vaNull;
  }
  int64_t ReadInteger() override { return Take(TValueType::vaInteger).Int; }
  long double ReadFloat() override {
    const TValue& v = Take(TValueType::vaNull);
    return ParseFloat(v, TFloatType::ftExtended, FWhere);
  }
  String ReadString() override { return Take(TValueType::vaString).Text; }
  bool ReadBoolean() override {
    const TValue& v = Take(TValueType::vaIdent);
    if (SameText(v.Text, "True")) return true;
    if (SameText(v.Text, "False")) return false;
    ReadFail(v.Line, FWhere + " takes True or False, not " + v.Text);
  }
  String ReadIdent() override { return Take(TValueType::vaIdent).Text; }
  void ReadListBegin() override {
    const TValue& v = Take(TValueType::vaList);
    FStack.push_back({&v, 0});
  }
  bool EndOfList() const override { return !FStack.empty() && FStack.back().Index >= FStack.back().List->List.size(); }
  void ReadListEnd() override {
    if (FStack.empty() || !EndOfList()) ReadFail(Line(), FWhere + ": more list items than were read");
    FStack.pop_back();
  }
  /// Raises when the property's ReadData left part of the value unread.
  void CheckDone() const {
    if (!FStack.empty() || !FTaken) ReadFail(FRoot.Line, FWhere + " was not read completely");
  }

private:
  struct TLevel {
    const TValue* List;
    size_t Index;
  };
  const TValue& FRoot;
  String FWhere;
  bool FTaken = false;
  std::vector<TLevel> FStack;

  int Line() const { return FRoot.Line; }
  const TValue* Peek() const {
    if (FStack.empty()) return FTaken ? nullptr : &FRoot;
    const TLevel& l = FStack.back();
    return l.Index < l.List->List.size() ? &l.List->List[l.Index] : nullptr;
  }
  /// The next value, of kind Want (vaNull: any number).
  const TValue& Take(TValueType Want) {
    const TValue* v = Peek();
    if (!v) ReadFail(Line(), FWhere + ": no more values to read");
    const bool number = v->Type == TValueType::vaInteger || v->Type == TValueType::vaFloat ||
                        v->Type == TValueType::vaIdent;
    if (Want == TValueType::vaNull ? !number : v->Type != Want)
      ReadFail(v->Line, FWhere + ": " + KindName(v->Type) + " where " +
                            (Want == TValueType::vaNull ? "a number" : KindName(Want)) + " was expected");
    if (FStack.empty()) FTaken = true;
    else ++FStack.back().Index;
    return *v;
  }
};

/// TWriter that builds one value of the syntax tree.
class TTreeWriter : public TWriter {
public:
  explicit TTreeWriter(String Where) : FWhere(std::move(Where)) {}
  void WriteInteger(int64_t Value) override {
    TValue v;
    v.Type = TValueType::vaInteger;
    v.Int = Value;
    Put(std::move(v));
  }
  void WriteFloat(long double Value) override { Put(NumberValue(FloatText(Value, TFloatType::ftExtended))); }
  void WriteString(const String& Value) override {
    TValue v;
    v.Type = TValueType::vaString;
    v.Text = Value;
    Put(std::move(v));
  }
  void WriteBoolean(bool Value) override { WriteIdent(Value ? "True" : "False"); }
  void WriteIdent(const String& Value) override {
    if (!TComponent::IsValidIdent(Value) || Value.empty())
      throw EWriteError(FWhere + ": \"" + Value + "\" is not an identifier");
    TValue v;
    v.Type = TValueType::vaIdent;
    v.Text = Value;
    Put(std::move(v));
  }
  void WriteListBegin() override {
    TValue v;
    v.Type = TValueType::vaList;
    FStack.push_back(std::move(v));
  }
  void WriteListEnd() override {
    if (FStack.empty()) throw EWriteError(FWhere + ": WriteListEnd without WriteListBegin");
    TValue v = std::move(FStack.back());
    FStack.pop_back();
    Put(std::move(v));
  }
  TValue Result() {
    if (!FStack.empty() || !FDone) throw EWriteError(FWhere + ": the property wrote no complete value");
    return std::move(FValue);
  }

private:
  String FWhere;
  std::vector<TValue> FStack;
  TValue FValue;
  bool FDone = false;
  void Put(TValue V) {
    if (!FStack.empty()) {
      FStack.back().List.push_back(std::move(V));
      return;
    }
    if (FDone) throw EWriteError(FWhere + ": the property wrote more than one value");
    FValue = std::move(V);
    FDone = true;
  }
};

/// Runs the built-in and the object's own DefineProperties against a filer. A string list streams
/// its lines as the defined property Strings.
void DefineAll(TObject* Obj, TFiler& Filer) {
  if (auto* list = dynamic_cast<TStrings*>(Obj)) {
    Filer.DefineProperty(
        "Strings",
        [list](TReader& R) {
          list->BeginUpdate();
          struct TEnd {
            TStrings* L;
            ~TEnd() { L->EndUpdate(); }
          } end{list};
          list->Clear();
          R.ReadListBegin();
          while (!R.EndOfList()) list->Add(R.ReadString());
          R.ReadListEnd();
        },
        [list](TWriter& W) {
          W.WriteListBegin();
          for (int i = 0; i < list->Count(); ++i) W.WriteString(list->Get(i));
          W.WriteListEnd();
        },
        list->Count() > 0);
  }
  if (auto* p = dynamic_cast<TPersistent*>(Obj)) p->DefineProperties(Filer);
}

/// Finds one defined property by name and reads it from a value.
class TLookupFiler : public TFiler {
public:
  TLookupFiler(std::string_view Name, const TValue& V, String Where) : FName(Name), FValue(V), FWhere(std::move(Where)) {}
  bool Found() const { return FFound; }
  void DefineProperty(const String& Name, const std::function<void(TReader&)>& ReadData,
                      const std::function<void(TWriter&)>&, bool) override {
    if (FFound || !SameText(Name, FName)) return;
    FFound = true;
    if (!ReadData) ReadFail(FValue.Line, FWhere + " cannot be read");
    TTreeReader reader(FValue, FWhere);
    ReadData(reader);
    reader.CheckDone();
  }
  void DefineBinaryProperty(const String& Name, const std::function<void(const std::vector<uint8_t>&)>& ReadData,
                            const std::function<void(std::vector<uint8_t>&)>&, bool) override {
    if (FFound || !SameText(Name, FName)) return;
    FFound = true;
    if (!ReadData) ReadFail(FValue.Line, FWhere + " cannot be read");
    if (FValue.Type != TValueType::vaBinary)
      ReadFail(FValue.Line, FWhere + " takes binary data {...}, not " + KindName(FValue.Type));
    ReadData(FValue.Bytes);
  }

private:
  std::string_view FName;
  const TValue& FValue;
  String FWhere;
  bool FFound = false;
};

/// Collects the defined properties that have data, for the writer.
class TCollectFiler : public TFiler {
public:
  TCollectFiler(std::vector<TProperty>& Out, String Prefix, String Where)
      : FOut(Out), FPrefix(std::move(Prefix)), FWhere(std::move(Where)) {}
  void DefineProperty(const String& Name, const std::function<void(TReader&)>&,
                      const std::function<void(TWriter&)>& WriteData, bool HasData) override {
    if (!HasData || !WriteData || Seen(Name)) return;
    TTreeWriter writer(FWhere + "." + Name);
    WriteData(writer);
    Push(Name, writer.Result());
  }
  void DefineBinaryProperty(const String& Name, const std::function<void(const std::vector<uint8_t>&)>&,
                            const std::function<void(std::vector<uint8_t>&)>& WriteData, bool HasData) override {
    if (!HasData || !WriteData || Seen(Name)) return;
    TValue v;
    v.Type = TValueType::vaBinary;
    WriteData(v.Bytes);
    Push(Name, std::move(v));
  }

private:
  std::vector<TProperty>& FOut;
  String FPrefix, FWhere;
  std::vector<String> FSeen;
  bool Seen(const String& Name) {
    for (const String& s : FSeen)
      if (SameText(s, Name)) return true;
    FSeen.push_back(Name);
    return false;
  }
  void Push(const String& Name, TValue V) {
    TProperty p;
    p.Name = FPrefix + Name;
    p.Value = std::move(V);
    FOut.push_back(std::move(p));
  }
};

// ---- reading -------------------------------------------------------------------------------------

/// Restores the deferred-activation flag on every path.
struct TDeferGuard {
  bool Saved;
  explicit TDeferGuard(bool Value) : Saved(TComponent::LoadingDefersActivation()) {
    TComponent::SetLoadingDefersActivation(Value);
  }
  ~TDeferGuard() { TComponent::SetLoadingDefersActivation(Saved); }
};

class TFormReader {
public:
  TFormReader(const TReaderOptions& Options) : FOptions(Options) {}

  /// Reads the tree into Root, which ReadComponentText created (Created) or the caller gave.
  void ReadRoot(const TObjectNode& Node, TComponent* Root, bool Created) {
    FRoot = Root;
    FCreatedRoot = Created;
    try {
      Root->SetLoadingState(true);
      if (!Node.Name.empty() && !SameText(Root->Name(), Node.Name)) Guard(Node.Line, Node.Name, [&] { Root->SetName(Node.Name); });
      FLoaded.push_back(Root);
      ReadBody(Node, Root, Root);
      ResolveReferences();
      {
        TDeferGuard defer(FOptions.DeferActivation);
        for (TComponent* c : FLoaded) c->Loaded();
      }
    } catch (...) {
      Rollback();
      throw;
    }
  }

private:
  struct TFixup {
    TObject* Instance;
    const TPropInfo* Prop;
    String Ref;
    int Line;
    String Where;
    TComponent* LookupOwner;
  };

  const TReaderOptions& FOptions;
  TComponent* FRoot = nullptr;
  bool FCreatedRoot = false;
  std::vector<TComponent*> FCreated;
  std::vector<TComponent*> FLoaded;
  std::vector<TFixup> FFixups;

  /// Runs a setter (or any component call) and turns its failure into EReadError with the line.
  template <typename F> void Guard(int Line, const String& Where, F&& Fn) {
    try {
      Fn();
    } catch (const EFilerError&) {
      throw;
    } catch (const std::exception& e) {
      ReadFail(Line, "Error reading " + Where + ": " + e.what());
    }
  }

  void Rollback() {
    if (FCreatedRoot) {
      FRoot->Free();
      return;
    }
    // Reading into an existing root: free what was created, newest first (an inline frame's
    // components before the frame), and leave the rest out of the loading state.
    for (size_t i = FCreated.size(); i-- > 0;) FCreated[i]->Free();
    for (TComponent* c : FLoaded)
      if (std::find(FCreated.begin(), FCreated.end(), c) == FCreated.end()) c->SetLoadingState(false);
  }

  void ReadBody(const TObjectNode& Node, TComponent* Instance, TComponent* Owner) {
    const String where = Instance->Name().empty() ? Instance->ClassName() : Instance->Name();
    for (int entry : Node.Order) {
      if (entry >= 0) {
        ApplyProperty(Instance, Node.Props[static_cast<size_t>(entry)], where, Owner);
      } else {
        ReadChild(Node.Children[static_cast<size_t>(-entry - 1)], Instance, Owner);
      }
    }
  }

  void ReadChild(const TObjectNode& Node, TComponent* Enclosing, TComponent* Owner) {
    const String label = Node.Name.empty() ? Node.ClassName : Node.Name;
    TComponent* c = nullptr;
    if (Node.Kind == THeaderKind::hkInherited) {
      c = Owner->FindComponent(Node.Name);
      if (!c) ReadFail(Node.Line, "Inherited component " + label + " not found in " + Owner->Name());
      if (!ClassNameInChain(c->ClassType(), Node.ClassName))
        ReadFail(Node.Line, "Inherited component " + label + " is a " + c->ClassName() + ", not a " + Node.ClassName);
      c->SetLoadingState(true);
    } else {
      TClass cls = GetClass(Node.ClassName);
      if (!cls) ReadFail(Node.Line, ClassNotFoundMessage(Node.ClassName));
      if (!cls->Creator || !IsComponentClass(cls))
        ReadFail(Node.Line, "Class " + Node.ClassName + " is not a component that can be created by name");
      Guard(Node.Line, label, [&] { c = cls->Creator(Owner); });
      FCreated.push_back(c);
      c->SetLoadingState(true);
      if (Node.Kind == THeaderKind::hkInline) c->SetInlineState(true);
      if (!Node.Name.empty()) Guard(Node.Line, label, [&] { c->SetName(Node.Name); });
    }
    FLoaded.push_back(c);
    Guard(Node.Line, label, [&] { c->SetParentComponent(Enclosing); });
    ReadBody(Node, c, Node.Kind == THeaderKind::hkInline ? c : Owner);
  }

  void ApplyProperty(TObject* Instance, const TProperty& Prop, const String& Where, TComponent* Owner) {
    // Walk the dotted path through nested persistent objects (Font.Name).
    TObject* cur = Instance;
    String where = Where;
    std::string_view rest = Prop.Name;
    for (size_t dot; (dot = rest.find('.')) != std::string_view::npos;) {
      const std::string_view part = rest.substr(0, dot);
      rest.remove_prefix(dot + 1);
      const TPropInfo* pi = Usable(cur->ClassType()->FindProperty(part));
      if (!pi) ReadFail(Prop.Line, "Property " + where + "." + String(part) + " does not exist");
      where += "." + pi->Name;
      if (pi->PropType->Kind != TTypeKind::tkClass || IsComponentClass(pi->PropType->ClassType))
        ReadFail(Prop.Line, "Property " + where + " has no properties of its own");
      TObject* next = PropValueAsObject(pi->Get(cur), pi->Name);
      if (!next) ReadFail(Prop.Line, "Property " + where + " is not assigned");
      cur = next;
    }
    const TPropInfo* pi = Usable(cur->ClassType()->FindProperty(rest));
    if (!pi) {
      TLookupFiler filer(rest, Prop.Value, where + "." + String(rest));
      Guard(Prop.Line, where + "." + String(rest), [&] { DefineAll(cur, filer); });
      if (!filer.Found()) ReadFail(Prop.Line, "Property " + where + "." + String(rest) + " does not exist");
      return;
    }
    SetValue(cur, *pi, Prop.Value, where + "." + pi->Name, Owner);
  }

  void RequireSetter(const TPropInfo& Pi, int Line, const String& Where) {
    if (!Pi.Set) ReadFail(Line, "Property " + Where + " is read-only");
  }

  void SetValue(TObject* Obj, const TPropInfo& Pi, const TValue& V, const String& Where, TComponent* Owner) {
    const TTypeInfo* t = Pi.PropType;
    auto wrongKind = [&](const char* want) {
      ReadFail(V.Line, "Property " + Where + " takes " + want + ", not " + KindName(V.Type));
    };
    auto set = [&](TPropValue value) {
      RequireSetter(Pi, V.Line, Where);
      Guard(V.Line, Where, [&] { Pi.Set(Obj, value); });
    };
    switch (t->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64: {
      if (V.Type == TValueType::vaIdent && V.Text.find('.') == String::npos) {
        // Integer types with identifiers (colours, cursors).
        const auto value = IdentToInt(t, V.Text);
        if (!value) ReadFail(V.Line, "Invalid value " + V.Text + " for property " + Where + " of type " + t->Name);
        set(*value);
        return;
      }
      if (V.Type != TValueType::vaInteger) wrongKind("an integer");
      if (V.Int < t->MinValue || V.Int > t->MaxValue)
        ReadFail(V.Line, "Value " + std::to_string(V.Int) + " out of range for property " + Where + " (" + t->Name + ")");
      set(V.Int);
      return;
    }
    case TTypeKind::tkChar: {
      if (V.Type == TValueType::vaInteger) {
        if (V.Int < t->MinValue || V.Int > t->MaxValue || (V.Int >= 0xD800 && V.Int <= 0xDFFF))
          ReadFail(V.Line, "Character code out of range for property " + Where);
        set(V.Int);
        return;
      }
      if (V.Type != TValueType::vaString) wrongKind("a character");
      const std::u32string chars = ToUtf32(V.Text);
      if (chars.size() != 1) ReadFail(V.Line, "Property " + Where + " takes exactly one character");
      set(static_cast<int64_t>(chars[0]));
      return;
    }
    case TTypeKind::tkEnumeration: {
      if (V.Type != TValueType::vaIdent) wrongKind("an identifier");
      const auto ord = t->EnumValue(V.Text);
      if (!ord)
        ReadFail(V.Line, "Invalid value " + V.Text + " for property " + Where + " of type " + t->Name + ValidIdents(t));
      set(*ord);
      return;
    }
    case TTypeKind::tkSet: {
      if (V.Type != TValueType::vaSet) wrongKind("a set");
      uint64_t bits = 0;
      for (const String& n : V.Names) {
        const auto ord = t->ElementType ? t->ElementType->EnumValue(n) : std::nullopt;
        if (!ord || *ord < 0 || *ord > 63)
          ReadFail(V.Line, "Invalid value " + n + " in set property " + Where + " of type " + t->Name +
                               ValidIdents(t->ElementType));
        bits |= uint64_t(1) << *ord;
      }
      set(static_cast<int64_t>(bits));
      return;
    }
    case TTypeKind::tkFloat: {
      if (t->FloatType == TFloatType::ftCurr) {
        set(ParseCurrency(V, "Property " + Where));
        return;
      }
      set(ParseFloat(V, t->FloatType, "Property " + Where));
      return;
    }
    case TTypeKind::tkString:
      if (V.Type != TValueType::vaString) wrongKind("a string");
      set(V.Text);
      return;
    case TTypeKind::tkMethod: {
      if (V.Type != TValueType::vaIdent || V.Text.find('.') != String::npos) wrongKind("a method name");
      if (SameText(V.Text, "nil")) {
        set(TMethodValue{});
        return;
      }
      const std::any* fn = FRoot->FindMethod(V.Text);
      if (!fn) {
        if (FOptions.SkipMissingMethods) {
          SetMethodNameOf(Obj, Pi.Name, V.Text);
          return;
        }
        ReadFail(V.Line, "Method " + V.Text + " for property " + Where + " not found in " + FRoot->ClassName());
      }
      TMethodValue m;
      m.Name = V.Text;
      m.Fn = *fn;
      set(std::move(m));
      return;
    }
    case TTypeKind::tkClass: {
      if (IsComponentClass(t->ClassType)) {
        if (V.Type != TValueType::vaIdent) wrongKind("a component name");
        if (SameText(V.Text, "nil")) {
          set(static_cast<TObject*>(nullptr));
          return;
        }
        RequireSetter(Pi, V.Line, Where);
        FFixups.push_back({Obj, &Pi, V.Text, V.Line, Where, Owner});
        return;
      }
      TObject* nested = PropValueAsObject(Pi.Get(Obj), Pi.Name);
      if (V.Type == TValueType::vaCollection) {
        auto* coll = dynamic_cast<TCollection*>(nested);
        if (!coll) ReadFail(V.Line, "Property " + Where + " is not a collection");
        ReadCollection(coll, V, Where, Owner);
        return;
      }
      ReadFail(V.Line, "Property " + Where + " is an object: give its properties (" + Pi.Name + ".Name = ...)");
    }
    }
  }

  void ReadCollection(TCollection* Coll, const TValue& V, const String& Where, TComponent* Owner) {
    struct TUpdate {
      TCollection* C;
      ~TUpdate() { C->EndUpdate(); }
    };
    Coll->BeginUpdate();
    TUpdate update{Coll};
    Guard(V.Line, Where, [&] { Coll->Clear(); });
    for (size_t i = 0; i < V.Items.size(); ++i) {
      const TItem& item = V.Items[i];
      TCollectionItem* ci = nullptr;
      Guard(item.Line, Where, [&] { ci = Coll->Add(); });
      const String itemWhere = Where + "[" + std::to_string(i) + "]";
      for (const TProperty& p : item.Props) ApplyProperty(ci, p, itemWhere, Owner);
    }
  }

  /// Owned components by folded name: a form with many references would otherwise search its
  /// component list once per reference.
  mutable std::map<const TComponent*, std::unordered_map<String, TComponent*>> FIndex;

  TComponent* Find(TComponent* Owner, std::string_view Name) const {
    auto it = FIndex.find(Owner);
    if (it == FIndex.end()) {
      std::unordered_map<String, TComponent*> index;
      for (int i = 0; i < Owner->ComponentCount(); ++i) {
        TComponent* c = Owner->Components(i);
        if (!c->Name().empty()) index.emplace(AnsiLowerCase(c->Name()), c);
      }
      it = FIndex.emplace(Owner, std::move(index)).first;
    }
    auto found = it->second.find(AnsiLowerCase(Name));
    return found == it->second.end() ? nullptr : found->second;
  }

  TComponent* Resolve(const String& Ref, TComponent* LookupOwner) const {
    std::vector<std::string_view> parts;
    std::string_view rest = Ref;
    for (size_t dot; (dot = rest.find('.')) != std::string_view::npos;) {
      parts.push_back(rest.substr(0, dot));
      rest.remove_prefix(dot + 1);
    }
    parts.push_back(rest);
    TComponent* cur = nullptr;
    const std::string_view first = parts[0];
    if (parts.size() == 1) {
      if (TComponent* c = Find(LookupOwner, first)) return c;
      if (TComponent* c = Find(FRoot, first)) return c;
      if (!FRoot->Name().empty() && SameText(FRoot->Name(), first)) return FRoot;
      for (TComponent* r : FOptions.OtherRoots)
        if (r && !r->Name().empty() && SameText(r->Name(), first)) return r;
      return nullptr;
    }
    if (!FRoot->Name().empty() && SameText(FRoot->Name(), first)) cur = FRoot;
    for (TComponent* r : FOptions.OtherRoots)
      if (!cur && r && !r->Name().empty() && SameText(r->Name(), first)) cur = r;
    if (!cur) cur = Find(FRoot, first);  // a frame inside this form
    for (size_t i = 1; cur && i < parts.size(); ++i) cur = Find(cur, parts[i]);
    return cur;
  }

  void ResolveReferences() {
    for (const TFixup& f : FFixups) {
      TComponent* target = Resolve(f.Ref, f.LookupOwner);
      if (!target) ReadFail(f.Line, "Component " + f.Ref + " referred to by " + f.Where + " not found");
      if (!target->InheritsFrom(f.Prop->PropType->ClassType))
        ReadFail(f.Line, "Component " + f.Ref + " is a " + target->ClassName() + ", but " + f.Where + " takes a " +
                             f.Prop->PropType->ClassType->Name);
      Guard(f.Line, f.Where, [&] { f.Prop->Set(f.Instance, static_cast<TObject*>(target)); });
    }
  }
};

// ---- writing -------------------------------------------------------------------------------------

class TFormWriter {
public:
  explicit TFormWriter(const TComponent* Root) : FRoot(Root) {}

  TObjectNode Object(const TComponent* C, int Depth) {
    if (Depth > kMaxDepth) throw EWriteError("Components nested deeper than " + std::to_string(kMaxDepth) + " levels");
    TObjectNode node;
    if (Depth > 0 && C->ComponentState().Contains(csInline)) node.Kind = THeaderKind::hkInline;
    node.Name = C->Name();
    node.ClassName = C->ClassName();
    std::vector<TProperty> props;
    const String where = C->Name().empty() ? C->ClassName() : C->Name();
    Properties(const_cast<TComponent*>(C), "", where, props, 0);
    for (TProperty& p : props) node.AddProp(std::move(p));
    C->GetChildren([&](TComponent* Child) { node.AddChild(Object(Child, Depth + 1)); }, FRoot);
    return node;
  }

private:
  static constexpr int kMaxDepth = 64;
  const TComponent* FRoot;

  /// The name a reference is written under: the bare name for the root and what it owns (and for
  /// another root), "Owner.Name" for a component of another root or of a frame on this form.
  String ReferenceName(const TComponent* Ref, const String& Where) const {
    if (Ref->Name().empty()) throw EWriteError("Property " + Where + " refers to a component without a name");
    const TComponent* owner = Ref->Owner();
    if (Ref == FRoot || owner == FRoot || !owner) return Ref->Name();
    if (owner->Name().empty())
      throw EWriteError("Property " + Where + " refers to " + Ref->Name() + ", owned by a component without a name");
    return owner->Name() + "." + Ref->Name();
  }

  void Properties(TObject* Obj, const String& Prefix, const String& Where, std::vector<TProperty>& Out, int Depth) {
    if (Depth > kMaxDepth) throw EWriteError("Property " + Where + " nests objects deeper than " + std::to_string(kMaxDepth) + " levels");
    for (const TPropInfo* pi : Obj->ClassType()->Properties()) {
      if (!Usable(pi)) continue;
      const TTypeInfo* t = pi->PropType;
      const String where = Where + "." + pi->Name;
      if (t->Kind == TTypeKind::tkClass && !IsComponentClass(t->ClassType)) {
        if (!pi->Get || !pi->IsStored(Obj)) continue;
        TObject* nested = PropValueAsObject(pi->Get(Obj), pi->Name);
        if (!nested) continue;
        if (auto* coll = dynamic_cast<TCollection*>(nested)) {
          TProperty p;
          p.Name = Prefix + pi->Name;
          p.Value.Type = TValueType::vaCollection;
          for (int i = 0; i < coll->Count(); ++i) {
            TItem item;
            Properties(coll->Items(i), "", where + "[" + std::to_string(i) + "]", item.Props, Depth + 1);
            p.Value.Items.push_back(std::move(item));
          }
          Out.push_back(std::move(p));
        } else {
          Properties(nested, Prefix + pi->Name + ".", where, Out, Depth + 1);
        }
        continue;
      }
      if (pi->IsReadOnly()) continue;
      if (!IsStoredProp(Obj, *pi) && !UnboundHandler(Obj, *pi)) continue;
      TProperty p;
      p.Name = Prefix + pi->Name;
      p.Value = Value(pi->Get(Obj), *pi, where);
      Out.push_back(std::move(p));
    }
    TCollectFiler filer(Out, Prefix, Where);
    DefineAll(Obj, filer);
  }

  /// An event read with SkipMissingMethods keeps its handler's name, and is written back with it.
  static bool UnboundHandler(const TObject* Obj, const TPropInfo& Pi) {
    return Pi.PropType->Kind == TTypeKind::tkMethod && Pi.IsStored(Obj) && !MethodNameOf(Obj, Pi.Name).empty();
  }

  TValue Value(const TPropValue& V, const TPropInfo& Pi, const String& Where) const {
    const TTypeInfo* t = Pi.PropType;
    TValue out;
    switch (t->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
      out.Int = PropValueAsOrdinal(V, Pi.Name);
      if (auto ident = IntToIdent(t, out.Int); ident && TComponent::IsValidIdent(*ident) && !ident->empty()) {
        out.Type = TValueType::vaIdent;
        out.Text = std::move(*ident);
      } else {
        out.Type = TValueType::vaInteger;
      }
      break;
    case TTypeKind::tkChar:
      out.Type = TValueType::vaString;
      AppendUtf8(out.Text, static_cast<Char>(PropValueAsOrdinal(V, Pi.Name)));
      break;
    case TTypeKind::tkEnumeration: {
      const int64_t ord = PropValueAsOrdinal(V, Pi.Name);
      if (ord < t->EnumMin || ord >= t->EnumMin + static_cast<int64_t>(t->EnumNames.size()))
        throw EWriteError("Property " + Where + " holds " + std::to_string(ord) + ", not a value of " + t->Name);
      out.Type = TValueType::vaIdent;
      out.Text = t->EnumName(ord);
      break;
    }
    case TTypeKind::tkSet: {
      const uint64_t bits = static_cast<uint64_t>(PropValueAsOrdinal(V, Pi.Name));
      out.Type = TValueType::vaSet;
      for (int bit = 0; bit < 64; ++bit) {
        if (!((bits >> bit) & 1)) continue;
        const TTypeInfo* e = t->ElementType;
        if (!e || bit < e->EnumMin || bit >= e->EnumMin + static_cast<int>(e->EnumNames.size()))
          throw EWriteError("Property " + Where + " holds element " + std::to_string(bit) + ", not a value of " + t->Name);
        out.Names.push_back(e->EnumName(bit));
      }
      break;
    }
    case TTypeKind::tkFloat:
      if (t->FloatType == TFloatType::ftCurr) {
        out = NumberValue(CurrencyText(PropValueAsOrdinal(V, Pi.Name)));
      } else {
        out = NumberValue(FloatText(PropValueAsFloat(V, Pi.Name), t->FloatType));
      }
      break;
    case TTypeKind::tkString:
      out.Type = TValueType::vaString;
      out.Text = PropValueAsString(V, Pi.Name);
      break;
    case TTypeKind::tkClass: {
      const auto* ref = dynamic_cast<const TComponent*>(PropValueAsObject(V, Pi.Name));
      if (!ref) throw EWriteError("Property " + Where + " does not hold a component");
      out.Type = TValueType::vaIdent;
      out.Text = ReferenceName(ref, Where);
      break;
    }
    case TTypeKind::tkMethod: {
      const auto* m = std::get_if<TMethodValue>(&V);
      if (!m || !TComponent::IsValidIdent(m->Name) || m->Name.empty())
        throw EWriteError("Property " + Where + " holds a handler without a valid name");
      out.Type = TValueType::vaIdent;
      out.Text = m->Name;
      break;
    }
    }
    return out;
  }
};

String ReadFileText(const String& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw EFilerError("Cannot open form file " + Path);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw EFilerError("Cannot read form file " + Path);
  return ss.str();
}

} // namespace

TComponent* ReadComponentText(std::string_view Text, TComponent* Owner, const TReaderOptions& Options) {
  const TObjectNode root = formfile::ParseForm(Text, Options.MaxDepth);
  TClass cls = GetClass(root.ClassName);
  if (!cls) ReadFail(root.Line, ClassNotFoundMessage(root.ClassName));
  if (!cls->Creator || !IsComponentClass(cls))
    ReadFail(root.Line, "Class " + root.ClassName + " is not a component that can be created by name");
  TComponent* c = nullptr;
  try {
    c = cls->Creator(Owner);
  } catch (const EFilerError&) {
    throw;
  } catch (const std::exception& e) {
    ReadFail(root.Line, "Error creating " + root.ClassName + ": " + e.what());
  }
  TFormReader reader(Options);
  reader.ReadRoot(root, c, true);
  return c;
}

void ReadComponentTextInto(std::string_view Text, TComponent* Root, const TReaderOptions& Options) {
  if (!Root) throw EReadError("No component to read the form into");
  const TObjectNode root = formfile::ParseForm(Text, Options.MaxDepth);
  if (!ClassNameInChain(Root->ClassType(), root.ClassName))
    ReadFail(root.Line, "The form is a " + root.ClassName + ", but it is read into a " + Root->ClassName());
  TFormReader reader(Options);
  reader.ReadRoot(root, Root, false);
}

TComponent* ReadComponentFile(const String& Path, TComponent* Owner, const TReaderOptions& Options) {
  return ReadComponentText(ReadFileText(Path), Owner, Options);
}

String WriteComponentText(const TComponent* Root) {
  if (!Root) throw EWriteError("No component to write");
  TFormWriter writer(Root);
  return formfile::PrintForm(writer.Object(Root, 0));
}

void WriteComponentFile(const String& Path, const TComponent* Root) {
  const String text = WriteComponentText(Root);
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  if (!out) throw EFilerError("Cannot create form file " + Path);
  out << text;
  out.close();
  if (!out) throw EFilerError("Cannot write form file " + Path);
}

} // namespace vcl
