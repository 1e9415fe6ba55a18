// The field classes: conversions between the stored value and the typed accessors, edit and
// display text, range and size checks, and blob assignment.
#include "platform/classes/Strings.h"
#include "platform/db/DB.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <istream>
#include <iterator>
#include <ostream>

namespace vcl {

namespace {

const Variant& NullVariant() {
  static const Variant v;
  return v;
}

const char* const kTypeNames[] = {
    "Unknown", "String", "Smallint", "Integer", "Word", "Boolean", "Float", "Currency", "BCD",
    "Date", "Time", "DateTime", "Bytes", "VarBytes", "AutoInc", "Blob", "Memo", "Graphic",
    "FmtMemo", "FixedChar", "WideString", "Largeint"};

// Rounds to the nearest integer, ties to even, and checks the range.
int64_t RoundChecked(long double V, long double Min, long double Max, const std::function<void()>& Fail) {
  if (!std::isfinite(V)) Fail();
  const long double r = std::nearbyint(V);
  if (r < Min || r > Max) Fail();
  return static_cast<int64_t>(r);
}

String NumberText(long double V) {
  String s = FloatToStr(V);
  return s;
}

} // namespace

String FieldTypeName(TFieldType Type) {
  const int i = static_cast<int>(Type);
  if (i < 0 || i > static_cast<int>(ftLargeint)) return "Unknown";
  return kTypeNames[i];
}

TFieldType FieldTypeFromName(std::string_view Name) {
  std::string_view n = Name;
  if (n.size() > 2 && (n[0] == 'f' || n[0] == 'F') && (n[1] == 't' || n[1] == 'T')) {
    for (int i = 0; i <= static_cast<int>(ftLargeint); ++i)
      if (SameText(n.substr(2), kTypeNames[i])) return static_cast<TFieldType>(i);
  }
  for (int i = 0; i <= static_cast<int>(ftLargeint); ++i)
    if (SameText(n, kTypeNames[i])) return static_cast<TFieldType>(i);
  throw EDatabaseError("Unknown field type " + QuotedValue(Name));
}

void DatabaseError(const String& Message, const TComponent* Component) {
  if (!Component) throw EDatabaseError(Message);
  const String who = Component->Name().empty() ? Component->ClassName() : Component->Name();
  throw EDatabaseError(who + ": " + Message);
}

// ---- TField --------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TField, TComponent)
void TField::DeclareProperties(TPropertyTable<TField>& P) {
  P.Add("FieldName", &TField::FieldName, &TField::SetFieldName);
  P.Add("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel);
  P.Add("Size", &TField::Size, &TField::SetSize).Default(0);
  P.Add("Required", &TField::Required, &TField::SetRequired).Default(false);
  P.Add("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly).Default(false);
  P.Add("Visible", &TField::Visible, &TField::SetVisible).Default(true);
  P.Add("Alignment", &TField::Alignment, &TField::SetAlignment);
}

TField::TField(TComponent* AOwner, TFieldType DataType) : TComponent(AOwner), FDataType(DataType) {}
TField::~TField() = default;

void TField::SetFieldName(const String& V) {
  FFieldName = V;
  if (FDataSet) FDataSet->FieldNamesChanged();
}

bool TField::CanModify() const { return !FReadOnly && FDataSet && FDataSet->CanModify(); }

const Variant& TField::NullValue() { return NullVariant(); }

void TField::SetData(Variant V) {
  if (!FDataSet) DatabaseError("Field '" + DisplayName() + "' has no dataset");
  FDataSet->SetFieldValue(this, std::move(V));
}

bool TField::IsNull() const { return Data().IsNull(); }
void TField::Clear() { SetData(Variant()); }

void TField::ConversionError(const char* ToType) const {
  throw EConvertError("Field '" + DisplayName() + "' of type " + FieldTypeName(FDataType) +
                      " cannot be read or written as " + ToType);
}

void TField::RangeError(long double Value, long double Min, long double Max) const {
  DatabaseError(FloatToStr(Value) + " is not a valid value for field '" + DisplayName() +
                "'. The allowed range is " + FloatToStr(Min) + " to " + FloatToStr(Max));
}

String TField::GetAsString() const { return Data().AsString(); }
int TField::GetAsInteger() const { ConversionError("Integer"); }
int64_t TField::GetAsLargeInt() const { ConversionError("Largeint"); }
double TField::GetAsFloat() const { ConversionError("Float"); }
Currency TField::GetAsCurrency() const { ConversionError("Currency"); }
TDateTime TField::GetAsDateTime() const { ConversionError("DateTime"); }
bool TField::GetAsBoolean() const { ConversionError("Boolean"); }
void TField::SetAsStringValue(const String&) { ConversionError("String"); }
void TField::SetAsLargeIntValue(int64_t) { ConversionError("Integer"); }
void TField::SetAsFloatValue(double) { ConversionError("Float"); }
void TField::SetAsCurrencyValue(Currency) { ConversionError("Currency"); }
void TField::SetAsDateTimeValue(TDateTime) { ConversionError("DateTime"); }
void TField::SetAsBooleanValue(bool) { ConversionError("Boolean"); }
String TField::GetText(bool) const { return GetAsString(); }

Variant TField::Value() const { return Data(); }

void TField::SetValue(const Variant& V) {
  switch (V.VarType()) {
  case TVarType::varNull: Clear(); break;
  case TVarType::varBoolean: SetAsBoolean(V.AsBoolean()); break;
  case TVarType::varInt64: SetAsLargeInt(V.AsInt64()); break;
  case TVarType::varDouble: SetAsFloat(V.AsDouble()); break;
  case TVarType::varCurrency: SetAsCurrency(V.AsCurrency()); break;
  case TVarType::varString: SetAsString(V.AsString()); break;
  case TVarType::varDate: SetAsDateTime(V.AsDateTime()); break;
  }
}

String TField::Text() const {
  if (FOnGetText) {
    String t;
    FOnGetText(const_cast<TField*>(this), t, false);
    return t;
  }
  return IsNull() ? String() : GetText(false);
}

String TField::DisplayText() const {
  if (FOnGetText) {
    String t;
    FOnGetText(const_cast<TField*>(this), t, true);
    return t;
  }
  return IsNull() ? String() : GetText(true);
}

void TField::SetText(const String& V) {
  if (FOnSetText)
    FOnSetText(this, V);
  else
    SetAsString(V);
}

bool TField::IsValidChar(Char) const { return true; }

// ---- TStringField --------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TStringField, TField)
VCL_NO_PROPERTIES(TStringField)
VCL_IMPLEMENT_CLASS(TWideStringField, TStringField)
VCL_NO_PROPERTIES(TWideStringField)

TStringField::TStringField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) { FSize = 20; }

String TStringField::GetAsString() const {
  const Variant& v = Data();
  return v.IsNull() ? String() : v.AsString();
}
int TStringField::GetAsInteger() const { return IsNull() ? 0 : StrToInt(Trim(GetAsString())); }
int64_t TStringField::GetAsLargeInt() const { return IsNull() ? 0 : StrToInt64(Trim(GetAsString())); }
double TStringField::GetAsFloat() const {
  return IsNull() ? 0.0 : static_cast<double>(StrToFloat(Trim(GetAsString())));
}
Currency TStringField::GetAsCurrency() const { return IsNull() ? Currency() : StrToCurr(Trim(GetAsString())); }
TDateTime TStringField::GetAsDateTime() const { return IsNull() ? 0.0 : StrToDateTime(Trim(GetAsString())); }
bool TStringField::GetAsBoolean() const {
  if (IsNull()) return false;
  const String s = Trim(GetAsString());
  if (!s.empty()) {
    const char c = s[0];
    if (c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == '1') return true;
    if (c == 'F' || c == 'f' || c == 'N' || c == 'n' || c == '0') return false;
  }
  throw EConvertError(QuotedValue(s) + " is not a valid boolean value for field '" + DisplayName() + "'");
}
void TStringField::SetAsStringValue(const String& V) {
  if (FSize > 0 && Length(V) > static_cast<size_t>(FSize))
    DatabaseError("Value of " + std::to_string(Length(V)) + " characters is too long for field '" +
                  DisplayName() + "' (at most " + std::to_string(FSize) + ")");
  SetData(Variant(V));
}
void TStringField::SetAsLargeIntValue(int64_t V) { SetAsStringValue(IntToStr(V)); }
void TStringField::SetAsFloatValue(double V) { SetAsStringValue(NumberText(V)); }
void TStringField::SetAsCurrencyValue(Currency V) { SetAsStringValue(CurrToStr(V)); }
void TStringField::SetAsDateTimeValue(TDateTime V) { SetAsStringValue(DateTimeToStr(V)); }
void TStringField::SetAsBooleanValue(bool V) { SetAsStringValue(V ? "True" : "False"); }

// ---- TNumericField -------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TNumericField, TField)
void TNumericField::DeclareProperties(TPropertyTable<TNumericField>& P) {
  P.Add("DisplayFormat", &TNumericField::DisplayFormat, &TNumericField::SetDisplayFormat);
  P.Add("EditFormat", &TNumericField::EditFormat, &TNumericField::SetEditFormat);
}

TNumericField::TNumericField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {
  FAlignment = taRightJustify;
}

const String& TNumericField::FormatFor(bool DisplayText) const {
  return (DisplayText || FEditFormat.empty()) ? FDisplayFormat : FEditFormat;
}

bool TNumericField::IsValidChar(Char C) const {
  if (C == '+' || C == '-' || (C >= '0' && C <= '9')) return true;
  if (FDataType == ftFloat || FDataType == ftCurrency || FDataType == ftBCD)
    return C == DecimalSeparator || C == 'E' || C == 'e';
  return false;
}

// ---- integer fields ------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TIntegerField, TNumericField)
VCL_NO_PROPERTIES(TIntegerField)
VCL_IMPLEMENT_CLASS(TSmallintField, TIntegerField)
VCL_NO_PROPERTIES(TSmallintField)
VCL_IMPLEMENT_CLASS(TWordField, TIntegerField)
VCL_NO_PROPERTIES(TWordField)
VCL_IMPLEMENT_CLASS(TAutoIncField, TIntegerField)
VCL_NO_PROPERTIES(TAutoIncField)
VCL_IMPLEMENT_CLASS(TLargeintField, TIntegerField)
VCL_NO_PROPERTIES(TLargeintField)

TIntegerField::TIntegerField(TComponent* AOwner, TFieldType DataType, int64_t Min, int64_t Max)
    : TNumericField(AOwner, DataType), FMinRange(Min), FMaxRange(Max) {}

int64_t TIntegerField::GetAsLargeInt() const {
  const Variant& v = Data();
  return v.IsNull() ? 0 : v.AsInt64();
}
int TIntegerField::GetAsInteger() const {
  const int64_t v = GetAsLargeInt();
  if (v < INT32_MIN || v > INT32_MAX)
    throw EConvertError("Value " + IntToStr(v) + " of field '" + DisplayName() +
                        "' does not fit a 32-bit integer");
  return static_cast<int>(v);
}
double TIntegerField::GetAsFloat() const { return static_cast<double>(GetAsLargeInt()); }
Currency TIntegerField::GetAsCurrency() const { return Currency::FromInt(GetAsLargeInt()); }
bool TIntegerField::GetAsBoolean() const { return GetAsLargeInt() != 0; }
String TIntegerField::GetAsString() const { return IsNull() ? String() : IntToStr(GetAsLargeInt()); }

void TIntegerField::SetAsLargeIntValue(int64_t V) {
  if (V < FMinRange || V > FMaxRange)
    RangeError(static_cast<long double>(V), static_cast<long double>(FMinRange), static_cast<long double>(FMaxRange));
  SetData(Variant(V));
}
void TIntegerField::SetAsFloatValue(double V) {
  const long double lo = static_cast<long double>(FMinRange), hi = static_cast<long double>(FMaxRange);
  SetAsLargeIntValue(RoundChecked(V, lo, hi, [&] { RangeError(V, lo, hi); }));
}
void TIntegerField::SetAsCurrencyValue(Currency V) { SetAsFloatValue(static_cast<double>(V.ToExtended())); }
void TIntegerField::SetAsBooleanValue(bool V) { SetAsLargeIntValue(V ? 1 : 0); }
void TIntegerField::SetAsStringValue(const String& V) {
  const String t = Trim(V);
  if (t.empty()) {
    Clear();
    return;
  }
  SetAsLargeIntValue(StrToInt64(t));
}
String TIntegerField::GetText(bool DisplayText) const {
  const String& f = FormatFor(DisplayText);
  if (f.empty()) return IntToStr(GetAsLargeInt());
  return FormatFloat(f, static_cast<long double>(GetAsLargeInt()));
}

// ---- float fields --------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TFloatField, TNumericField)
void TFloatField::DeclareProperties(TPropertyTable<TFloatField>& P) {
  P.Add("Currency", &TFloatField::Currency, &TFloatField::SetCurrency).Default(false);
  P.Add("Precision", &TFloatField::Precision, &TFloatField::SetPrecision).Default(15);
}
VCL_IMPLEMENT_CLASS(TCurrencyField, TFloatField)
void TCurrencyField::DeclareProperties(TPropertyTable<TCurrencyField>& P) {
  P.Redeclare<bool>("Currency").Default(true);
}

TFloatField::TFloatField(TComponent* AOwner, TFieldType DataType) : TNumericField(AOwner, DataType) {}
TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner, ftCurrency) { FCurrency = true; }

double TFloatField::GetAsFloat() const {
  const Variant& v = Data();
  if (const double* d = v.DoubleIf()) return *d;
  return v.IsNull() ? 0.0 : v.AsDouble();
}
int TFloatField::GetAsInteger() const {
  const double v = GetAsFloat();
  return static_cast<int>(RoundChecked(v, INT32_MIN, INT32_MAX, [&] {
    throw EConvertError("Value " + FloatToStr(v) + " of field '" + DisplayName() + "' does not fit a 32-bit integer");
  }));
}
int64_t TFloatField::GetAsLargeInt() const {
  const double v = GetAsFloat();
  return RoundChecked(v, -9.2233720368547758e18L, 9.2233720368547758e18L, [&] {
    throw EConvertError("Value " + FloatToStr(v) + " of field '" + DisplayName() + "' does not fit a 64-bit integer");
  });
}
vcl::Currency TFloatField::GetAsCurrency() const { return Currency::FromExtended(GetAsFloat()); }
bool TFloatField::GetAsBoolean() const { return GetAsFloat() != 0.0; }
String TFloatField::GetAsString() const { return IsNull() ? String() : NumberText(GetAsFloat()); }
void TFloatField::SetAsFloatValue(double V) { SetData(Variant(V)); }
void TFloatField::SetAsLargeIntValue(int64_t V) { SetAsFloatValue(static_cast<double>(V)); }
void TFloatField::SetAsCurrencyValue(vcl::Currency V) { SetAsFloatValue(V.ToDouble()); }
void TFloatField::SetAsBooleanValue(bool V) { SetAsFloatValue(V ? 1.0 : 0.0); }
void TFloatField::SetAsStringValue(const String& V) {
  const String t = Trim(V);
  if (t.empty()) {
    Clear();
    return;
  }
  SetAsFloatValue(static_cast<double>(StrToFloat(t)));
}
String TFloatField::GetText(bool DisplayText) const {
  const String& f = FormatFor(DisplayText);
  const double v = GetAsFloat();
  if (!f.empty()) return FormatFloat(f, v);
  if (FCurrency)
    return FloatToStrF(v, DisplayText ? ffCurrency : ffFixed, FPrecision, CurrencyDecimals);
  return NumberText(v);
}

// ---- TBCDField -----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TBCDField, TNumericField)
void TBCDField::DeclareProperties(TPropertyTable<TBCDField>& P) {
  P.Add("Precision", &TBCDField::Precision, &TBCDField::SetPrecision).Default(18);
}

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner, ftBCD) { FSize = 4; }

vcl::Currency TBCDField::GetAsCurrency() const {
  const Variant& v = Data();
  return v.IsNull() ? vcl::Currency() : v.AsCurrency();
}
double TBCDField::GetAsFloat() const { return GetAsCurrency().ToDouble(); }
int64_t TBCDField::GetAsLargeInt() const {
  const long double v = GetAsCurrency().ToExtended();
  return static_cast<int64_t>(std::nearbyint(v));
}
int TBCDField::GetAsInteger() const {
  const long double v = GetAsCurrency().ToExtended();
  return static_cast<int>(RoundChecked(v, INT32_MIN, INT32_MAX, [&] {
    throw EConvertError("Value " + FloatToStr(v) + " of field '" + DisplayName() + "' does not fit a 32-bit integer");
  }));
}
String TBCDField::GetAsString() const { return IsNull() ? String() : CurrToStr(GetAsCurrency()); }
void TBCDField::SetAsCurrencyValue(vcl::Currency V) {
  const int whole = FPrecision - std::min(FSize, 4);
  if (FPrecision > 0 && whole >= 0 && whole < 15) {
    const long double limit = std::pow(10.0L, whole);
    const long double a = std::fabs(V.ToExtended());
    if (a >= limit) RangeError(V.ToExtended(), -limit, limit);
  }
  SetData(Variant(V));
}
void TBCDField::SetAsFloatValue(double V) {
  if (!std::isfinite(V)) RangeError(V, -9.2e14L, 9.2e14L);
  SetAsCurrencyValue(vcl::Currency::FromExtended(V));
}
void TBCDField::SetAsLargeIntValue(int64_t V) { SetAsCurrencyValue(vcl::Currency::FromExtended(static_cast<long double>(V))); }
void TBCDField::SetAsStringValue(const String& V) {
  const String t = Trim(V);
  if (t.empty()) {
    Clear();
    return;
  }
  SetAsCurrencyValue(StrToCurr(t));
}
String TBCDField::GetText(bool DisplayText) const {
  const String& f = FormatFor(DisplayText);
  if (!f.empty()) return FormatFloat(f, GetAsCurrency().ToExtended());
  return CurrToStr(GetAsCurrency());
}

// ---- TBooleanField -------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TBooleanField, TField)
void TBooleanField::DeclareProperties(TPropertyTable<TBooleanField>& P) {
  P.Add("DisplayValues", &TBooleanField::DisplayValues, &TBooleanField::SetDisplayValues).Default(String("True;False"));
}

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner, ftBoolean) {}

void TBooleanField::SetDisplayValues(const String& V) {
  const size_t p = V.find(';');
  if (p == String::npos || p == 0 || p + 1 == V.size())
    DatabaseError(QuotedValue(V) + " is not a valid DisplayValues text for field '" + DisplayName() +
                  "' (expected \"TrueText;FalseText\")");
  FDisplayValues = V;
  FTrueText = V.substr(0, p);
  FFalseText = V.substr(p + 1);
}
bool TBooleanField::GetAsBoolean() const {
  const Variant& v = Data();
  return v.IsNull() ? false : v.AsBoolean();
}
int TBooleanField::GetAsInteger() const { return GetAsBoolean() ? 1 : 0; }
int64_t TBooleanField::GetAsLargeInt() const { return GetAsBoolean() ? 1 : 0; }
double TBooleanField::GetAsFloat() const { return GetAsBoolean() ? 1.0 : 0.0; }
String TBooleanField::GetAsString() const {
  if (IsNull()) return String();
  return GetAsBoolean() ? FTrueText : FFalseText;
}
void TBooleanField::SetAsBooleanValue(bool V) { SetData(Variant(V)); }
void TBooleanField::SetAsLargeIntValue(int64_t V) { SetAsBooleanValue(V != 0); }
void TBooleanField::SetAsStringValue(const String& V) {
  const String t = Trim(V);
  if (t.empty()) {
    Clear();
  } else if (SameText(t, FTrueText) || SameText(t, "True")) {
    SetAsBooleanValue(true);
  } else if (SameText(t, FFalseText) || SameText(t, "False")) {
    SetAsBooleanValue(false);
  } else {
    throw EConvertError(QuotedValue(V) + " is not a valid boolean value for field '" + DisplayName() + "'");
  }
}

// ---- date and time fields ------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDateTimeField, TField)
void TDateTimeField::DeclareProperties(TPropertyTable<TDateTimeField>& P) {
  P.Add("DisplayFormat", &TDateTimeField::DisplayFormat, &TDateTimeField::SetDisplayFormat);
  P.Add("EditFormat", &TDateTimeField::EditFormat, &TDateTimeField::SetEditFormat);
}
VCL_IMPLEMENT_CLASS(TDateField, TDateTimeField)
VCL_NO_PROPERTIES(TDateField)
VCL_IMPLEMENT_CLASS(TTimeField, TDateTimeField)
VCL_NO_PROPERTIES(TTimeField)

TDateTimeField::TDateTimeField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {}

TDateTime TDateTimeField::GetAsDateTime() const {
  const Variant& v = Data();
  return v.IsNull() ? 0.0 : v.AsDateTime();
}
double TDateTimeField::GetAsFloat() const { return GetAsDateTime(); }
String TDateTimeField::GetAsString() const { return IsNull() ? String() : GetText(false); }
void TDateTimeField::SetAsDateTimeValue(TDateTime V) {
  if (!std::isfinite(V)) DatabaseError("Invalid date-time value for field '" + DisplayName() + "'");
  // A date field holds whole days and a time field a time of day, as the column types mean.
  if (FDataType == ftDate) V = Int(V);
  if (FDataType == ftTime) V = std::fabs(Frac(V));
  SetData(Variant::FromDateTime(V));
}
void TDateTimeField::SetAsFloatValue(double V) { SetAsDateTimeValue(V); }
void TDateTimeField::SetAsStringValue(const String& V) {
  const String t = Trim(V);
  if (t.empty()) {
    Clear();
    return;
  }
  switch (FDataType) {
  case ftDate: SetAsDateTimeValue(StrToDate(t)); break;
  case ftTime: SetAsDateTimeValue(StrToTime(t)); break;
  default: SetAsDateTimeValue(StrToDateTime(t)); break;
  }
}
String TDateTimeField::GetText(bool DisplayText) const {
  const TDateTime v = GetAsDateTime();
  if (DisplayText && !FDisplayFormat.empty()) return FormatDateTime(FDisplayFormat, v);
  if (!DisplayText && !FEditFormat.empty()) return FormatDateTime(FEditFormat, v);
  switch (FDataType) {
  case ftDate: return DateToStr(v);
  case ftTime: return TimeToStr(v);
  default: return DateTimeToStr(v);
  }
}

// ---- blob fields ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TBlobField, TField)
VCL_NO_PROPERTIES(TBlobField)
VCL_IMPLEMENT_CLASS(TMemoField, TBlobField)
VCL_NO_PROPERTIES(TMemoField)

TBlobField::TBlobField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {}

String TBlobField::AsBytes() const {
  const Variant& v = Data();
  return v.IsNull() ? String() : v.AsString();
}
void TBlobField::SetAsBytes(const String& V) { SetData(Variant(V)); }
String TBlobField::GetAsString() const { return AsBytes(); }
void TBlobField::SetAsStringValue(const String& V) { SetAsBytes(V); }
String TBlobField::GetText(bool DisplayText) const { return DisplayText ? String("(BLOB)") : AsBytes(); }
String TMemoField::GetText(bool) const { return AsBytes(); }

void TBlobField::Assign(const TPersistent* Source) {
  if (const auto* s = dynamic_cast<const TStrings*>(Source)) {
    SetAsBytes(s->Text());
    return;
  }
  if (const auto* b = dynamic_cast<const TBlobField*>(Source)) {
    if (b->IsNull())
      Clear();
    else
      SetAsBytes(b->AsBytes());
    return;
  }
  TField::Assign(Source);
}

void TBlobField::AssignTo(TPersistent* Dest) const {
  if (auto* d = dynamic_cast<TStrings*>(Dest)) {
    d->SetText(AsBytes());
    return;
  }
  TField::AssignTo(Dest);
}

void TBlobField::LoadFromStream(std::istream& Stream) {
  String bytes((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
  SetAsBytes(bytes);
}

void TBlobField::SaveToStream(std::ostream& Stream) const {
  const String bytes = AsBytes();
  Stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace vcl
