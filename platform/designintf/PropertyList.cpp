// The property lister: rows from the class's published property table, defaults rendered the way
// the form writer renders values.
#include "platform/designintf/PropertyList.h"

#include "platform/classes/IdentMaps.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace vcl {

namespace {

template <typename F> String Shortest(F Value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, Value);
  return String(buf, r.ptr);
}

String FloatValueText(long double V, TFloatType T) {
  if (std::isnan(V)) return "NAN";
  if (std::isinf(V)) return V > 0 ? "INF" : "-INF";
  switch (T) {
  case TFloatType::ftSingle: return Shortest(static_cast<float>(V));
  case TFloatType::ftDouble: return Shortest(static_cast<double>(V));
  default: return Shortest(V);
  }
}

String CurrencyValueText(int64_t Count) {
  const bool negative = Count < 0;
  const uint64_t mag = negative ? ~static_cast<uint64_t>(Count) + 1 : static_cast<uint64_t>(Count);
  String s = std::to_string(mag / 10000);
  if (const uint64_t frac = mag % 10000) {
    String f = std::to_string(frac + 10000).substr(1);
    while (f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return negative ? "-" + s : s;
}

String Quoted(const String& S) {
  String out = "'";
  for (char c : S) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

const int64_t* Ordinal(const TPropValue& V) { return std::get_if<int64_t>(&V); }

} // namespace

String PropertyValueText(const TPropInfo& Prop, const TPropValue& Value) {
  const TTypeInfo* t = Prop.PropType;
  if (!t || std::holds_alternative<std::monostate>(Value)) return {};
  switch (t->Kind) {
  case TTypeKind::tkInteger:
  case TTypeKind::tkInt64:
    if (const int64_t* v = Ordinal(Value)) {
      if (auto ident = IntToIdent(t, *v)) return *ident;
      return std::to_string(*v);
    }
    break;
  case TTypeKind::tkChar:
    if (const int64_t* v = Ordinal(Value)) {
      if (*v < 32 || *v == 127) return "#" + std::to_string(*v);  // control characters by code
      String s;
      AppendUtf8(s, static_cast<Char>(*v));
      return Quoted(s);
    }
    break;
  case TTypeKind::tkEnumeration:
    if (const int64_t* v = Ordinal(Value)) return t->EnumName(*v);
    break;
  case TTypeKind::tkSet:
    if (const int64_t* v = Ordinal(Value)) {
      String s = "[";
      const auto bits = static_cast<uint64_t>(*v);
      for (int bit = 0; bit < 64; ++bit) {
        if (!((bits >> bit) & 1)) continue;
        if (s.size() > 1) s += ", ";
        s += t->ElementType ? t->ElementType->EnumName(bit) : std::to_string(bit);
      }
      return s + "]";
    }
    break;
  case TTypeKind::tkFloat:
    if (t->FloatType == TFloatType::ftCurr) {
      if (const int64_t* v = Ordinal(Value)) return CurrencyValueText(*v);
    } else if (const auto* f = std::get_if<long double>(&Value)) {
      return FloatValueText(*f, t->FloatType);
    } else if (const int64_t* v = Ordinal(Value)) {
      return std::to_string(*v);
    }
    break;
  case TTypeKind::tkString:
    if (const auto* s = std::get_if<String>(&Value)) return Quoted(*s);
    break;
  case TTypeKind::tkClass:
    if (const auto* o = std::get_if<TObject*>(&Value)) return *o ? (*o)->ClassName() : String("nil");
    break;
  case TTypeKind::tkMethod: break;
  }
  return {};
}

std::vector<TPropertyRow> PublishedProperties(TClass Class) {
  std::vector<TPropertyRow> rows;
  if (!Class) return rows;
  for (const TPropInfo* p : Class->Properties()) {
    TPropertyRow row;
    row.Name = p->Name;
    row.TypeName = p->PropType ? p->PropType->Name : String("?");
    // A descriptor made from a C++ type carries its namespace ("vcl::TAlignment"); a form and
    // its reader know the type by its own name.
    if (const size_t colons = row.TypeName.rfind("::"); colons != String::npos) row.TypeName.erase(0, colons + 2);
    if (p->Default) {
      row.Default = PropertyValueText(*p, *p->Default);
      row.HasDefault = !row.Default.empty();
    }
    row.ReadOnly = p->IsReadOnly();
    rows.push_back(std::move(row));
  }
  return rows;
}

void WritePropertyList(TClass Class, std::ostream& Out) {
  String chain = Class->Name;
  for (TClass c = Class->Parent; c; c = c->Parent) chain += " < " + c->Name;
  Out << chain << '\n';
  for (const TPropertyRow& r : PublishedProperties(Class)) {
    Out << r.Name << '\t' << r.TypeName << (r.ReadOnly ? " (read-only)" : "") << '\t'
        << (r.HasDefault ? r.Default : String("-")) << '\n';
  }
}

} // namespace vcl
