// Data access: field types, fields, field definitions, datasets, data sources and data links.
//
// TDataSet is the engine every storage shares: the states (dsInactive, dsBrowse, dsEdit,
// dsInsert), fields built from field definitions, navigation with Bof/Eof, bookmarks, the filter
// hook, Locate/Lookup, the event sequence around every operation and the notification of the
// data sources and their links. A subclass supplies only storage through the Internal... hooks
// (raw records addressed by a 0-based index, each with a stable 64-bit key used by bookmarks).
//
// Values live in vcl::Variant, one per field, in the storage's own kind: strings, memos and blobs
// as String; every integer type as int64; Boolean; float and currency fields as double; BCD as
// Currency; dates and times as date Variants. Fields convert on reading (a null reads as '' / 0 /
// 0.0 / 30 Dec 1899 / False) and check on writing: the dataset must be in edit or insert state,
// the field must be modifiable, a value must fit the field's range or size, and OnValidate may
// refuse it; a refused write leaves the old value in place.
//
// Link protocol (TFieldDataLink): when the dataset opens or closes the link binds its field,
// calls OnActiveChange, then OnEditingChange, then OnDataChange, so a control can reject a wrong
// field type before any value is read; an exception from one link is raised out of Open after
// the other links were told, and the dataset stays open. DataChange follows EditingChange on
// Edit; it arrives on Post, Cancel, scrolling, FieldName/DataSource changes, Reset and every
// field write except those the link makes itself from UpdateRecord. The link's modified mark is
// cleared after each OnDataChange, and by UpdateRecord only once OnUpdateData returned.
#pragma once

#include "platform/classes/Classes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <iosfwd>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vcl {

class TStrings;
class TDataSet;
class TDataSource;
class TDataLink;
class TField;

enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
  ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
  ftFmtMemo, ftFixedChar, ftWideString, ftLargeint
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter };

/// What a dataset tells its sources and links.
enum TDataEvent {
  deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
  deUpdateRecord, deUpdateState, deCheckBrowseMode, deFocusControl
};

/// What an OnPostError / OnDeleteError / OnEditError handler asks for.
enum TDataAction { daFail, daAbort, daRetry };

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

/// Name of a field type without its prefix ("Integer" for ftInteger).
String FieldTypeName(TFieldType Type);
/// The field type of a name, with or without the "ft" prefix, case-insensitive; EDatabaseError
/// naming the text when unknown.
TFieldType FieldTypeFromName(std::string_view Name);

/// Raises EDatabaseError; with a component, the message starts with its name (or class name).
[[noreturn]] void DatabaseError(const String& Message, const TComponent* Component = nullptr);

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TFilterRecordEvent = std::function<void(TDataSet* DataSet, bool& Accept)>;
using TDataSetErrorEvent = std::function<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;
using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const String& Text)>;

// ---- field definitions ---------------------------------------------------------------------------

/// One field definition: what a field is built from.
class TFieldDefs;

class TFieldDef {
public:
  TFieldDef(String Name, TFieldType DataType, int Size, bool Required)
      : FName(std::move(Name)), FDataType(DataType), FSize(Size), FRequired(Required) {}
  const String& Name() const { return FName; }
  /// Renaming keeps the owning definitions' look-up by name up to date.
  void SetName(const String& V);
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType V) { FDataType = V; }
  /// Characters of a string field, the scale of a BCD field, 0 otherwise.
  int Size() const { return FSize; }
  void SetSize(int V) { FSize = V; }
  /// Total digits of a BCD field.
  int Precision() const { return FPrecision; }
  void SetPrecision(int V) { FPrecision = V; }
  bool Required() const { return FRequired; }
  void SetRequired(bool V) { FRequired = V; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool V) { FReadOnly = V; }
  /// 1-based position in the definitions.
  int FieldNo() const { return FFieldNo; }

private:
  friend class TFieldDefs;
  TFieldDefs* FOwner = nullptr;
  String FName;
  TFieldType FDataType;
  int FSize;
  int FPrecision = 0;
  bool FRequired;
  bool FReadOnly = false;
  int FFieldNo = 0;
};

/// The field definitions of a dataset.
class TFieldDefs : public TPersistent {
  VCL_CLASS(TFieldDefs, TPersistent)
public:
  explicit TFieldDefs(TDataSet* DataSet) : FDataSet(DataSet) {}
  /// Adds a definition; EDatabaseError for an empty or duplicate name, or an unknown type.
  TFieldDef* Add(const String& Name, TFieldType DataType, int Size = 0, bool Required = false);
  int Count() const { return static_cast<int>(FItems.size()); }
  TFieldDef* Items(int Index) const;
  /// The definition of that name (case-insensitive), or nullptr.
  TFieldDef* Find(std::string_view Name) const;
  int IndexOf(std::string_view Name) const;
  void Clear();
  /// Asks the dataset to fill the definitions from its storage (tables read their columns).
  void Update();
  void Assign(const TPersistent* Source) override;
  TDataSet* DataSet() const { return FDataSet; }

private:
  friend class TFieldDef;
  TDataSet* FDataSet;
  std::vector<std::unique_ptr<TFieldDef>> FItems;
  // Look-up by name: the case-folded name of each definition to its index (the first one when
  // a rename made two alike), built when first needed and dropped by a rename.
  mutable std::unordered_map<String, int> FIndex;
  mutable bool FIndexValid = false;
};

// ---- fields --------------------------------------------------------------------------------------

/// A field of the current record. Fields are made by the dataset when it opens and freed when it
/// closes; a pointer to one is valid while the dataset stays open.
class TField : public TComponent {
  VCL_CLASS(TField, TComponent)
public:
  TField(TComponent* AOwner, TFieldType DataType = ftUnknown);
  ~TField() override;

  TDataSet* DataSet() const { return FDataSet; }
  TFieldType DataType() const { return FDataType; }
  const String& FieldName() const { return FFieldName; }
  /// Renaming keeps the dataset's look-up by name up to date.
  void SetFieldName(const String& V);
  /// 1-based position in the dataset's fields.
  int FieldNo() const { return FFieldNo; }
  int Index() const { return FFieldNo - 1; }
  const String& DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const String& V) { FDisplayLabel = V; }
  /// The label when one was set, else the field name.
  const String& DisplayName() const { return DisplayLabel(); }
  int Size() const { return FSize; }
  void SetSize(int V) { FSize = V; }
  bool Required() const { return FRequired; }
  void SetRequired(bool V) { FRequired = V; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool V) { FReadOnly = V; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool V) { FVisible = V; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment V) { FAlignment = V; }
  /// Not read-only, and the dataset can be modified.
  virtual bool CanModify() const;
  virtual bool IsBlob() const { return false; }

  bool IsNull() const;
  /// Makes the value null (a write: needs edit or insert state).
  void Clear();

  String AsString() const { return GetAsString(); }
  void SetAsString(const String& V) { SetAsStringValue(V); }
  /// 32-bit; a stored value outside it raises EConvertError.
  int AsInteger() const { return GetAsInteger(); }
  void SetAsInteger(int V) { SetAsLargeIntValue(V); }
  int64_t AsLargeInt() const { return GetAsLargeInt(); }
  void SetAsLargeInt(int64_t V) { SetAsLargeIntValue(V); }
  inline double AsFloat() const;
  void SetAsFloat(double V) { SetAsFloatValue(V); }
  Currency AsCurrency() const { return GetAsCurrency(); }
  void SetAsCurrency(Currency V) { SetAsCurrencyValue(V); }
  TDateTime AsDateTime() const { return GetAsDateTime(); }
  void SetAsDateTime(TDateTime V) { SetAsDateTimeValue(V); }
  bool AsBoolean() const { return GetAsBoolean(); }
  void SetAsBoolean(bool V) { SetAsBooleanValue(V); }
  Variant AsVariant() const { return Value(); }
  void SetAsVariant(const Variant& V) { SetValue(V); }
  /// The stored value in the field's own kind (null when null).
  Variant Value() const;
  /// Writes by the variant's kind through the typed setters.
  void SetValue(const Variant& V);

  /// Edit text (EditFormat, or the plain value).
  String Text() const;
  /// Parses by type (EConvertError on bad text; empty text clears) or runs OnSetText.
  void SetText(const String& V);
  /// Display text (DisplayFormat, currency format ...).
  String DisplayText() const;

  /// Whether a typed character may go into this field.
  virtual bool IsValidChar(Char C) const;

  const TFieldNotifyEvent& OnValidate() const { return FOnValidate; }
  void SetOnValidate(const TFieldNotifyEvent& V) { FOnValidate = V; }
  const TFieldNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TFieldNotifyEvent& V) { FOnChange = V; }
  const TFieldGetTextEvent& OnGetText() const { return FOnGetText; }
  void SetOnGetText(const TFieldGetTextEvent& V) { FOnGetText = V; }
  const TFieldSetTextEvent& OnSetText() const { return FOnSetText; }
  void SetOnSetText(const TFieldSetTextEvent& V) { FOnSetText = V; }

  /// Binds the field to a dataset at a 1-based position (done by the dataset).
  void Bind(TDataSet* DataSet, int FieldNo) { FDataSet = DataSet; FFieldNo = FieldNo; }

protected:
  virtual String GetAsString() const;
  virtual int GetAsInteger() const;
  virtual int64_t GetAsLargeInt() const;
  virtual double GetAsFloat() const;
  virtual Currency GetAsCurrency() const;
  virtual TDateTime GetAsDateTime() const;
  virtual bool GetAsBoolean() const;
  virtual void SetAsStringValue(const String& V);
  virtual void SetAsLargeIntValue(int64_t V);
  virtual void SetAsFloatValue(double V);
  virtual void SetAsCurrencyValue(Currency V);
  virtual void SetAsDateTimeValue(TDateTime V);
  virtual void SetAsBooleanValue(bool V);
  /// The text of a non-null value for Text (DisplayText false) or DisplayText.
  virtual String GetText(bool DisplayText) const;

  /// The stored value by reference (the current record, or the edit buffer).
  inline const Variant& Data() const;
  /// The value a field reads while it has no record.
  static const Variant& NullValue();
  /// Stores a value already in the field's kind: checks state and ReadOnly, runs OnValidate
  /// (restoring the old value when it raises), then tells the dataset.
  void SetData(Variant V);
  [[noreturn]] void ConversionError(const char* ToType) const;
  [[noreturn]] void RangeError(long double Value, long double Min, long double Max) const;

  TDataSet* FDataSet = nullptr;
  TFieldType FDataType;
  String FFieldName;
  String FDisplayLabel;
  int FFieldNo = 0;
  int FSize = 0;
  bool FRequired = false;
  bool FReadOnly = false;
  bool FVisible = true;
  TAlignment FAlignment = taLeftJustify;
  TFieldNotifyEvent FOnValidate;
  TFieldNotifyEvent FOnChange;
  TFieldGetTextEvent FOnGetText;
  TFieldSetTextEvent FOnSetText;
};

/// Text fields; Size counts characters (0: unlimited). A longer value raises instead of being cut.
class TStringField : public TField {
  VCL_CLASS(TStringField, TField)
public:
  explicit TStringField(TComponent* AOwner, TFieldType DataType = ftString);
  /// ftFixedChar fields keep trailing blanks; others are returned as stored.
  bool FixedChar() const { return FDataType == ftFixedChar; }

protected:
  String GetAsString() const override;
  int GetAsInteger() const override;
  int64_t GetAsLargeInt() const override;
  double GetAsFloat() const override;
  Currency GetAsCurrency() const override;
  TDateTime GetAsDateTime() const override;
  bool GetAsBoolean() const override;
  void SetAsStringValue(const String& V) override;
  void SetAsLargeIntValue(int64_t V) override;
  void SetAsFloatValue(double V) override;
  void SetAsCurrencyValue(Currency V) override;
  void SetAsDateTimeValue(TDateTime V) override;
  void SetAsBooleanValue(bool V) override;
};

class TWideStringField : public TStringField {
  VCL_CLASS(TWideStringField, TStringField)
public:
  explicit TWideStringField(TComponent* AOwner) : TStringField(AOwner, ftWideString) {}
};

/// Numbers: right-aligned, with DisplayFormat and EditFormat (FormatFloat pictures).
class TNumericField : public TField {
  VCL_CLASS(TNumericField, TField)
public:
  TNumericField(TComponent* AOwner, TFieldType DataType);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& V) { FDisplayFormat = V; }
  const String& EditFormat() const { return FEditFormat; }
  void SetEditFormat(const String& V) { FEditFormat = V; }
  bool IsValidChar(Char C) const override;

protected:
  /// The picture for Text or DisplayText, empty when none applies.
  const String& FormatFor(bool DisplayText) const;
  String FDisplayFormat;
  String FEditFormat;
};

/// 32-bit integers (and, through MinRange/MaxRange, the smaller kinds).
class TIntegerField : public TNumericField {
  VCL_CLASS(TIntegerField, TNumericField)
public:
  explicit TIntegerField(TComponent* AOwner) : TIntegerField(AOwner, ftInteger, INT32_MIN, INT32_MAX) {}
  int64_t MinRange() const { return FMinRange; }
  int64_t MaxRange() const { return FMaxRange; }

protected:
  TIntegerField(TComponent* AOwner, TFieldType DataType, int64_t Min, int64_t Max);
  String GetAsString() const override;
  int GetAsInteger() const override;
  int64_t GetAsLargeInt() const override;
  double GetAsFloat() const override;
  Currency GetAsCurrency() const override;
  bool GetAsBoolean() const override;
  void SetAsStringValue(const String& V) override;
  void SetAsLargeIntValue(int64_t V) override;
  void SetAsFloatValue(double V) override;
  void SetAsCurrencyValue(Currency V) override;
  void SetAsBooleanValue(bool V) override;
  String GetText(bool DisplayText) const override;

private:
  int64_t FMinRange;
  int64_t FMaxRange;
};

class TSmallintField : public TIntegerField {
  VCL_CLASS(TSmallintField, TIntegerField)
public:
  explicit TSmallintField(TComponent* AOwner) : TIntegerField(AOwner, ftSmallint, -32768, 32767) {}
};

class TWordField : public TIntegerField {
  VCL_CLASS(TWordField, TIntegerField)
public:
  explicit TWordField(TComponent* AOwner) : TIntegerField(AOwner, ftWord, 0, 65535) {}
};

/// An integer the storage assigns on insert; not checked as required while inserting.
class TAutoIncField : public TIntegerField {
  VCL_CLASS(TAutoIncField, TIntegerField)
public:
  explicit TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner, ftAutoInc, INT32_MIN, INT32_MAX) {}
};

/// 64-bit integers.
class TLargeintField : public TIntegerField {
  VCL_CLASS(TLargeintField, TIntegerField)
public:
  explicit TLargeintField(TComponent* AOwner) : TIntegerField(AOwner, ftLargeint, INT64_MIN, INT64_MAX) {}
};

/// Doubles; with Currency set the display text uses the currency format.
class TFloatField : public TNumericField {
  VCL_CLASS(TFloatField, TNumericField)
public:
  explicit TFloatField(TComponent* AOwner) : TFloatField(AOwner, ftFloat) {}
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool V) { FCurrency = V; }
  /// Significant digits of the plain text (15).
  int Precision() const { return FPrecision; }
  void SetPrecision(int V) { FPrecision = V; }

protected:
  TFloatField(TComponent* AOwner, TFieldType DataType);
  String GetAsString() const override;
  int GetAsInteger() const override;
  int64_t GetAsLargeInt() const override;
  double GetAsFloat() const override;
  vcl::Currency GetAsCurrency() const override;
  bool GetAsBoolean() const override;
  void SetAsStringValue(const String& V) override;
  void SetAsLargeIntValue(int64_t V) override;
  void SetAsFloatValue(double V) override;
  void SetAsCurrencyValue(vcl::Currency V) override;
  void SetAsBooleanValue(bool V) override;
  String GetText(bool DisplayText) const override;
  bool FCurrency = false;
  int FPrecision = 15;
};

/// A float field that reports ftCurrency and shows money.
class TCurrencyField : public TFloatField {
  VCL_CLASS(TCurrencyField, TFloatField)
public:
  explicit TCurrencyField(TComponent* AOwner);
};

/// Fixed-point decimals held as Currency (four decimals); Size is the scale.
class TBCDField : public TNumericField {
  VCL_CLASS(TBCDField, TNumericField)
public:
  explicit TBCDField(TComponent* AOwner);
  int Precision() const { return FPrecision; }
  void SetPrecision(int V) { FPrecision = V; }

protected:
  String GetAsString() const override;
  int GetAsInteger() const override;
  int64_t GetAsLargeInt() const override;
  double GetAsFloat() const override;
  vcl::Currency GetAsCurrency() const override;
  bool GetAsBoolean() const override { return GetAsCurrency().Raw() != 0; }
  void SetAsStringValue(const String& V) override;
  void SetAsLargeIntValue(int64_t V) override;
  void SetAsFloatValue(double V) override;
  void SetAsCurrencyValue(vcl::Currency V) override;
  void SetAsBooleanValue(bool V) override { SetAsLargeIntValue(V ? 1 : 0); }
  String GetText(bool DisplayText) const override;

private:
  int FPrecision = 18;
};

class TBooleanField : public TField {
  VCL_CLASS(TBooleanField, TField)
public:
  explicit TBooleanField(TComponent* AOwner);
  /// "TrueText;FalseText" used for text in both directions ("True;False").
  const String& DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const String& V);

protected:
  String GetAsString() const override;
  int GetAsInteger() const override;
  int64_t GetAsLargeInt() const override;
  double GetAsFloat() const override;
  bool GetAsBoolean() const override;
  void SetAsStringValue(const String& V) override;
  void SetAsLargeIntValue(int64_t V) override;
  void SetAsBooleanValue(bool V) override;

private:
  String FDisplayValues = "True;False";
  String FTrueText = "True", FFalseText = "False";
};

/// Date and time values; DisplayFormat and EditFormat are FormatDateTime pictures.
class TDateTimeField : public TField {
  VCL_CLASS(TDateTimeField, TField)
public:
  explicit TDateTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftDateTime) {}
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& V) { FDisplayFormat = V; }
  const String& EditFormat() const { return FEditFormat; }
  void SetEditFormat(const String& V) { FEditFormat = V; }

protected:
  TDateTimeField(TComponent* AOwner, TFieldType DataType);
  String GetAsString() const override;
  double GetAsFloat() const override;
  TDateTime GetAsDateTime() const override;
  void SetAsStringValue(const String& V) override;
  void SetAsFloatValue(double V) override;
  void SetAsDateTimeValue(TDateTime V) override;
  String GetText(bool DisplayText) const override;
  String FDisplayFormat;
  String FEditFormat;
};

class TDateField : public TDateTimeField {
  VCL_CLASS(TDateField, TDateTimeField)
public:
  explicit TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}
};

class TTimeField : public TDateTimeField {
  VCL_CLASS(TTimeField, TDateTimeField)
public:
  explicit TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}
};

/// Binary data held as bytes in a String; assignable to and from string lists and streams.
class TBlobField : public TField {
  VCL_CLASS(TBlobField, TField)
public:
  explicit TBlobField(TComponent* AOwner) : TBlobField(AOwner, ftBlob) {}
  bool IsBlob() const override { return true; }
  /// Loads a TStrings (its Text) or another blob field; other sources go to the default rules.
  void Assign(const TPersistent* Source) override;
  void LoadFromStream(std::istream& Stream);
  void SaveToStream(std::ostream& Stream) const;
  /// The raw bytes.
  String AsBytes() const;
  void SetAsBytes(const String& V);

protected:
  TBlobField(TComponent* AOwner, TFieldType DataType);
  /// Fills a TStrings with the text.
  void AssignTo(TPersistent* Dest) const override;
  String GetAsString() const override;
  void SetAsStringValue(const String& V) override;
  String GetText(bool DisplayText) const override;
};

/// Plain text in a blob.
class TMemoField : public TBlobField {
  VCL_CLASS(TMemoField, TBlobField)
public:
  explicit TMemoField(TComponent* AOwner, TFieldType DataType = ftMemo) : TBlobField(AOwner, DataType) {}

protected:
  String GetText(bool DisplayText) const override;
};

// ---- datasets ------------------------------------------------------------------------------------

/// A position to come back to. Invalid once its record was deleted.
struct TBookmark {
  int64_t Key = 0;
  bool Assigned = false;
  bool operator==(const TBookmark&) const = default;
};

/// Receives one field's values from TDataSet::ReadColumn, in record order. Record numbers count
/// from 1 as a First / Next walk counts them. A sink that raises stops the read and the exception
/// passes through; the cursor is then on the record of the value Value was handed, or anywhere
/// after Doubles, so a caller that needs the walk's position after an error puts it there.
class TColumnSink {
public:
  virtual ~TColumnSink() = default;
  /// How many values are about to arrive (a capacity hint, sent once before any value).
  virtual void Reserve(size_t Count) { (void)Count; }
  /// Count values of consecutive records from FirstRecord, each exactly the double the field's
  /// AsFloat answers on its record; Nulls is nullptr when none is null, otherwise one byte a value,
  /// non-zero where the field is null (the value is then 0).
  virtual void Doubles(int64_t FirstRecord, const double* Values, const uint8_t* Nulls, size_t Count) = 0;
  /// A value not held as a double (a string, an exact decimal, a date): the dataset is on record
  /// Record and Field reads it (IsNull, AsFloat) as it would during the walk.
  virtual void Value(int64_t Record, TField& Field) = 0;
};

class TDataSet : public TComponent {
  VCL_CLASS(TDataSet, TComponent)
public:
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;

  // -- opening
  bool Active() const { return FState != dsInactive; }
  /// While loading a form, remembered and applied by Loaded (or ActivateDeferred).
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  /// Closes; pending changes of an edited record are discarded.
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }
  void Loaded() override;
  void ActivateDeferred() override;

  // -- fields
  TFieldDefs* FieldDefs() const { return FFieldDefs.get(); }
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField* Fields(int Index) const;
  /// The field of that name (case-insensitive); EDatabaseError naming the field and the dataset.
  TField* FieldByName(std::string_view Name) const;
  /// The field of that name, or nullptr.
  TField* FindField(std::string_view Name) const;
  /// Field names, from the fields when open, from the definitions when closed.
  void GetFieldNames(TStrings* List);

  // -- navigation
  void First();
  void Last();
  /// Moves to the next visible record; on the last one sets Eof and stays.
  void Next() {
    // The common walk (browsing, no filter, no scroll events, no listeners) skips the general
    // path; everything it leaves out has nothing to do in that case.
    if (FState == dsBrowse && FCurrent >= 0 && MovesUnobserved() && FCurrent + 1 < InternalRecordCount()) {
      ++FCurrent;
      FBof = false;
      PointAt(FCurrent);
      if (FDisableCount > 0) FPendingEvent = true;
      return;
    }
    MoveBy(1);
  }
  void Prior();
  /// Moves up to Distance visible records; returns how many it moved (negative backwards).
  int MoveBy(int Distance);
  bool Bof() const { return FBof; }
  bool Eof() const { return FEof; }
  /// 1-based position among the visible records; 0 without a current record.
  int RecNo() const;
  void SetRecNo(int Value);
  /// Visible records (those passing the filter when Filtered is on).
  int RecordCount() const;
  bool IsEmpty() const;

  // -- editing
  void Edit();
  void Insert();
  void Append();
  /// Runs the links' UpdateRecord, checks required fields and stores; on failure the dataset
  /// stays in its editing state with the values as they were.
  void Post();
  void Cancel();
  void Delete();
  /// Re-reads the storage and stays on the same record when it still exists.
  void Refresh();
  /// Asks every link to write its pending value (deUpdateRecord).
  void UpdateRecord();
  /// Posts when editing and modified, cancels when editing and unmodified.
  void CheckBrowseMode();
  /// True when a field was written since Edit or Insert.
  bool Modified() const { return FModified; }
  bool CanModify() const;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

  // -- bookmarks and searching
  TBookmark GetBookmark() const;
  void GotoBookmark(const TBookmark& Bookmark);
  void FreeBookmark(TBookmark& Bookmark) { Bookmark = TBookmark(); }
  bool BookmarkValid(const TBookmark& Bookmark) const;
  /// Move to the first/next/prior/last record passing OnFilterRecord (every record without a
  /// handler), whether or not Filtered is on; return whether such a record was found.
  bool FindFirst();
  bool FindNext();
  bool FindPrior();
  bool FindLast();
  /// Moves to the first visible record whose fields ("a;b") equal the values; false when none.
  bool Locate(const String& KeyFields, const std::vector<Variant>& KeyValues, TLocateOptions Options = {});
  bool Locate(const String& KeyFields, const Variant& KeyValue, TLocateOptions Options = {}) {
    return Locate(KeyFields, std::vector<Variant>{KeyValue}, Options);
  }
  /// The value of ResultField on the first matching record, without moving; null when none.
  Variant Lookup(const String& KeyFields, const std::vector<Variant>& KeyValues, const String& ResultField);
  Variant Lookup(const String& KeyFields, const Variant& KeyValue, const String& ResultField) {
    return Lookup(KeyFields, std::vector<Variant>{KeyValue}, ResultField);
  }

  // -- bulk reading
  /// Appends Field's value of every record, first to last, to Sink when nothing can observe the
  /// walk (no link wanting data events, no scroll events, no filter, browse state), and leaves
  /// the cursor on Eof exactly as First / Next-to-Eof would (same record, Bof, Eof and bookmark).
  /// Returns false, having moved nothing, when it cannot; the caller then walks. The default
  /// cannot; storages that can read a column at once override it.
  virtual bool ReadColumn(TField& Field, TColumnSink& Sink);

  // -- controls
  /// Silences the links until the matching EnableControls: data changes and the state changes
  /// between browsing and editing (Edit, Insert, Post, Cancel) reach no link and no source event.
  /// deUpdateRecord and deCheckBrowseMode still pass, so a value typed into a control is written
  /// by Post and never lost; opening and closing still reach the links, since they change the
  /// fields the links hold. Calls nest.
  void DisableControls();
  /// The last one sends each link of every source one EditingChange when the state changed
  /// meanwhile (the source's OnStateChange with it), then one DataChange when anything changed.
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  bool Filtered() const { return FFiltered; }
  void SetFiltered(bool Value);

  // -- events
  const TDataSetNotifyEvent& BeforeOpen() const { return FBeforeOpen; }
  void SetBeforeOpen(const TDataSetNotifyEvent& V) { FBeforeOpen = V; }
  const TDataSetNotifyEvent& AfterOpen() const { return FAfterOpen; }
  void SetAfterOpen(const TDataSetNotifyEvent& V) { FAfterOpen = V; }
  const TDataSetNotifyEvent& BeforeClose() const { return FBeforeClose; }
  void SetBeforeClose(const TDataSetNotifyEvent& V) { FBeforeClose = V; }
  const TDataSetNotifyEvent& AfterClose() const { return FAfterClose; }
  void SetAfterClose(const TDataSetNotifyEvent& V) { FAfterClose = V; }
  const TDataSetNotifyEvent& BeforeEdit() const { return FBeforeEdit; }
  void SetBeforeEdit(const TDataSetNotifyEvent& V) { FBeforeEdit = V; }
  const TDataSetNotifyEvent& AfterEdit() const { return FAfterEdit; }
  void SetAfterEdit(const TDataSetNotifyEvent& V) { FAfterEdit = V; }
  const TDataSetNotifyEvent& BeforeInsert() const { return FBeforeInsert; }
  void SetBeforeInsert(const TDataSetNotifyEvent& V) { FBeforeInsert = V; }
  const TDataSetNotifyEvent& AfterInsert() const { return FAfterInsert; }
  void SetAfterInsert(const TDataSetNotifyEvent& V) { FAfterInsert = V; }
  const TDataSetNotifyEvent& OnNewRecord() const { return FOnNewRecord; }
  void SetOnNewRecord(const TDataSetNotifyEvent& V) { FOnNewRecord = V; }
  const TDataSetNotifyEvent& BeforePost() const { return FBeforePost; }
  void SetBeforePost(const TDataSetNotifyEvent& V) { FBeforePost = V; }
  const TDataSetNotifyEvent& AfterPost() const { return FAfterPost; }
  void SetAfterPost(const TDataSetNotifyEvent& V) { FAfterPost = V; }
  const TDataSetNotifyEvent& BeforeCancel() const { return FBeforeCancel; }
  void SetBeforeCancel(const TDataSetNotifyEvent& V) { FBeforeCancel = V; }
  const TDataSetNotifyEvent& AfterCancel() const { return FAfterCancel; }
  void SetAfterCancel(const TDataSetNotifyEvent& V) { FAfterCancel = V; }
  const TDataSetNotifyEvent& BeforeDelete() const { return FBeforeDelete; }
  void SetBeforeDelete(const TDataSetNotifyEvent& V) { FBeforeDelete = V; }
  const TDataSetNotifyEvent& AfterDelete() const { return FAfterDelete; }
  void SetAfterDelete(const TDataSetNotifyEvent& V) { FAfterDelete = V; }
  const TDataSetNotifyEvent& BeforeScroll() const { return FBeforeScroll; }
  void SetBeforeScroll(const TDataSetNotifyEvent& V) {
    FBeforeScroll = V;
    UpdateQuiet();
  }
  const TDataSetNotifyEvent& AfterScroll() const { return FAfterScroll; }
  void SetAfterScroll(const TDataSetNotifyEvent& V) {
    FAfterScroll = V;
    UpdateQuiet();
  }
  const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(const TFilterRecordEvent& V);
  const TDataSetErrorEvent& OnPostError() const { return FOnPostError; }
  void SetOnPostError(const TDataSetErrorEvent& V) { FOnPostError = V; }
  const TDataSetErrorEvent& OnDeleteError() const { return FOnDeleteError; }
  void SetOnDeleteError(const TDataSetErrorEvent& V) { FOnDeleteError = V; }

  // -- used by fields and data sources
  /// The value of a field (0-based) in the active buffer.
  const Variant& FieldValue(int Index) const {
    if (FRowPending) FetchRow();
    return FColumns ? DemandValue(Index) : FActive[Index];
  }
  /// The stored double of field Index (0-based) on the active record when the storage keeps that
  /// field's column as doubles (0 where null, as a float field reads a null); nullptr otherwise.
  const double* StoredDouble(int Index) const {
    if (!FAtStored || !FDoubleCols) return nullptr;
    const double* col = FDoubleCols[Index];
    return col ? col + FActiveIndex : nullptr;
  }
  /// Stores a field value into the edit buffer and notifies (used by TField::SetData).
  void SetFieldValue(TField* Field, Variant Value);
  /// Sends an event to every data source (and through them to their links).
  void DataEvent(TDataEvent Event, TField* Info = nullptr);

protected:
  // Storage hooks. Indexes are 0-based raw positions, filter not applied.
  /// Fills FieldDefs when the storage defines them (tables); the default keeps what is there.
  virtual void InternalInitFieldDefs() {}
  /// Prepares the storage; FieldDefs are final afterwards.
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual int InternalRecordCount() const = 0;
  /// FieldCount values of a record; the pointer stays valid until the next storage call.
  virtual const Variant* InternalGetValues(int Index) const = 0;
  /// A stable key of a record (bookmarks).
  virtual int64_t InternalGetKey(int Index) const = 0;
  /// The index of a key, or -1; Hint is where it was last seen.
  virtual int InternalFindKey(int64_t Key, int Hint) const;
  /// Stores Values as a new record at Index (Inserting) or over record Index; may update
  /// Values (assigned keys). Returns the record's index afterwards. Raises EDatabaseError and
  /// changes nothing when the storage refuses.
  virtual int InternalPost(bool Inserting, int Index, std::vector<Variant>& Values) = 0;
  virtual void InternalDelete(int Index) = 0;
  virtual void InternalRefresh() {}
  /// False for storages that cannot write (a read-only query).
  virtual bool InternalCanModify() const { return true; }
  /// Storages that fetch columns on demand answer, for the values InternalGetValues last
  /// returned, one state byte a column (bit 0: present, bit 1: read since fetched); nullptr
  /// means every column is present.
  virtual uint8_t* InternalColumnState() const { return nullptr; }
  /// Makes column Column (-1: every column) present for record Index.
  virtual void InternalLoadColumn(int Index, int Column) { (void)Index; (void)Column; }
  /// The values of record Index with every column present.
  const Variant* FullRow(int Index) const;
  /// Field class for a definition (the defaults by type).
  virtual TField* CreateField(const TFieldDef& Def);

  /// A storage that keeps columns as arrays of doubles says so here after every change of the
  /// arrays: Columns[c] is column c's array (null as 0) or nullptr for a column kept otherwise;
  /// Columns itself nullptr when there are none. Float fields then read stored records straight
  /// from the arrays, and moving to a record asks the storage for its row only once a field reads
  /// something else.
  void SetDoubleColumns(const double* const* Columns) {
    FDoubleCols = Columns;
    if (!Columns && FRowPending) FetchRow();
  }
  /// Whether ReadColumn may run: browsing, open, nothing observing a move (see ReadColumn).
  bool ColumnReadAllowed() const;
  /// For a ReadColumn override: puts the cursor on raw record Index as the walk reaching it
  /// would (quietly), so a sink's Value can read the field there.
  void ColumnReadAt(int Index);
  /// For a ReadColumn override, after the last value: the cursor where First / Next-to-Eof
  /// leaves it (the last record, Eof; Bof as well with at most one record).
  void ColumnReadDone();
  [[noreturn]] void Error(const String& Message) const { DatabaseError(Message, this); }
  void CheckActive() const;
  void CheckInactive() const;
  /// Concrete datasets call this first in their destructors: closes while the storage exists.
  void CloseForDestroy();

private:
  friend class TDataSource;
  friend class TFieldDefs;
  friend class TField;
  void DoOpen();
  void DoClose();
  void CreateFields();
  void DestroyFields();
  void SetState(TDataSetState Value);
  void Run(const TDataSetNotifyEvent& E) { if (E) E(this); }
  /// Points the active buffer at the current record (or at nulls).
  void SyncActive();
  /// Points the active buffer at a stored record.
  void PointAt(int Index) const {
    FActiveIndex = Index;
    FAtStored = true;
    if (FDoubleCols) {
      FRowPending = true;
      return;
    }
    FActive = InternalGetValues(Index);
    FColumns = InternalColumnState();
  }
  /// Asks the storage for the row PointAt left pending.
  void FetchRow() const {
    FRowPending = false;
    FActive = InternalGetValues(FActiveIndex);
    FColumns = InternalColumnState();
  }
  /// The active buffer no longer shows a stored record.
  void LeaveStored() const { FAtStored = FRowPending = false; }
  /// A field read on a storage with columns on demand: marks the column read, loads it if absent.
  const Variant& DemandValue(int Index) const;
  bool Passes(int Index, bool AlwaysFilter) const;
  int NextVisible(int From, int Step, bool AlwaysFilter) const;
  bool FindFrom(int From, int Step);
  void ScrollTo(int Index, TDataEvent Event);
  void Resync();
  std::vector<TField*> KeyFieldList(const String& KeyFields) const;
  int FindMatch(const std::vector<TField*>& Keys, const std::vector<Variant>& Values, TLocateOptions Options) const;
  /// Runs an error handler: daFail (raise), daAbort (give up quietly) or daRetry.
  TDataAction HandleError(const TDataSetErrorEvent& Handler, EDatabaseError& E);
  void CheckRequiredFields();
  void DoInsert(bool Append);
  void AddDataSource(TDataSource* S);
  void RemoveDataSource(TDataSource* S);

  /// FQuiet: no scroll events and no active filter.
  void UpdateQuiet() { FQuiet = !FBeforeScroll && !FAfterScroll && !(FFiltered && FOnFilterRecord); }
  /// Whether a move has nobody to tell: FQuiet, and every source ignores moves (a source's links
  /// may come and go or change their minds at any time, so this is asked on every move).
  bool MovesUnobserved() const { return FQuiet && (FDataSources.empty() || SourcesIgnoreMoves()); }
  bool SourcesIgnoreMoves() const;
  bool FQuiet = true;
  std::unique_ptr<TFieldDefs> FFieldDefs;
  std::vector<TField*> FFields;
  // Look-up by name: the last name asked for (compared byte for byte first, as a walk asks for
  // the same names on every record), then the case-folded name of each field. Both are dropped
  // when the fields are made or freed and when a field is renamed.
  mutable std::unordered_map<String, TField*> FFieldIndex;
  mutable bool FFieldIndexValid = false;
  mutable String FLastFieldName;
  mutable TField* FLastField = nullptr;
  void FieldNamesChanged() {
    FFieldIndexValid = false;
    FLastField = nullptr;
  }
  const double* const* FDoubleCols = nullptr;   // see SetDoubleColumns
  mutable bool FAtStored = false;    // the active buffer shows stored record FActiveIndex
  mutable bool FRowPending = false;  // ... whose row the storage has not been asked for yet
  std::vector<TDataSource*> FDataSources;
  TDataSetState FState = dsInactive;
  int FCurrent = -1;                     // raw index of the current record, -1 without one
  int FInsertIndex = -1;                 // where an inserted record goes
  mutable const Variant* FActive = nullptr;  // the active buffer
  mutable uint8_t* FColumns = nullptr;       // column states of a stored active row, or nullptr
  mutable int FActiveIndex = -1;             // the stored record FActive shows
  std::vector<Variant> FEditValues;      // dsEdit / dsInsert
  std::vector<Variant> FNulls;           // no current record
  bool FBof = true, FEof = true;
  bool FModified = false;
  bool FReadOnly = false;
  bool FFiltered = false;
  bool FStreamedActive = false;
  bool FDeferredActive = false;
  int FDisableCount = 0;
  bool FPendingEvent = false;
  bool FPendingState = false;   // the state changed while the controls were disabled
  TDataSetNotifyEvent FBeforeOpen, FAfterOpen, FBeforeClose, FAfterClose, FBeforeEdit, FAfterEdit,
      FBeforeInsert, FAfterInsert, FOnNewRecord, FBeforePost, FAfterPost, FBeforeCancel,
      FAfterCancel, FBeforeDelete, FAfterDelete, FBeforeScroll, FAfterScroll;
  TFilterRecordEvent FOnFilterRecord;
  TDataSetErrorEvent FOnPostError, FOnDeleteError;
};

// ---- data sources and links ---------------------------------------------------------------------

/// Connects data links (controls) to a dataset.
class TDataSource : public TComponent {
  VCL_CLASS(TDataSource, TComponent)
public:
  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  /// The dataset's state, or dsInactive without a dataset or while not Enabled.
  TDataSetState State() const { return FState; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  /// Edit puts the dataset into edit state only while AutoEdit is on (default).
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  /// DataSet.Edit when AutoEdit and browsing.
  void Edit();
  /// True when the link points at this source.
  bool IsLinkedTo(const TDataLink* Link) const;
  /// True when telling this source about a move would do nothing: disabled, or no OnDataChange
  /// and no link that wants data events.
  bool IgnoresMoves() const;

  const TNotifyEvent& OnStateChange() const { return FOnStateChange; }
  void SetOnStateChange(const TNotifyEvent& V) { FOnStateChange = V; }
  /// Sender is the source; the changed field, if any, is DataChangeField().
  const TNotifyEvent& OnDataChange() const { return FOnDataChange; }
  void SetOnDataChange(const TNotifyEvent& V) { FOnDataChange = V; }
  const TNotifyEvent& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(const TNotifyEvent& V) { FOnUpdateData = V; }
  /// The field an OnDataChange is about (nullptr for a record change).
  TField* DataChangeField() const { return FChangeField; }

  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TDataSet;
  friend class TDataLink;
  void DataEvent(TDataEvent Event, TField* Info);
  void UpdateState();
  /// After EnableControls: the dataset's state, and one EditingChange for each link.
  void ResyncState();
  /// OnDataChange alone (the links are not told), about Field or the record.
  void DataChangeEvent(TField* Field);
  void DataSetGone();
  void AddLink(TDataLink* L);
  void RemoveLink(TDataLink* L);

  TDataSet* FDataSet = nullptr;
  std::vector<TDataLink*> FLinks;
  TDataSetState FState = dsInactive;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TField* FChangeField = nullptr;
  TNotifyEvent FOnStateChange, FOnDataChange, FOnUpdateData;
};

/// A connection of one client (a control) to a data source. Owned by its client.
class TDataLink : public TPersistent {
  VCL_CLASS(TDataLink, TPersistent)
public:
  TDataLink();
  ~TDataLink() override;

  TDataSource* DataSource() const { return FDataSource; }
  /// EDatabaseError while DataSourceFixed.
  void SetDataSource(TDataSource* Value);
  bool DataSourceFixed() const { return FDataSourceFixed; }
  void SetDataSourceFixed(bool Value) { FDataSourceFixed = Value; }
  TDataSet* DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }
  /// Source and dataset assigned and the dataset open.
  bool Active() const { return FActive; }
  /// The dataset is in edit or insert state.
  virtual bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  /// Asks the source to edit unless read-only; returns Editing.
  virtual bool Edit();
  /// Writes the pending value (UpdateData); field changes it causes do not come back here.
  void UpdateRecord();
  /// False when a data change, scroll or layout event, or a browse-mode check while browsing,
  /// would do nothing here; a walk nothing else observes then moves without telling the link.
  /// A link class that reacts to those events answers true (the default) while it does.
  virtual bool WantsDataEvents() const { return true; }
  /// Runs a dataset action for this link's source when the action takes it as its target.
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);

protected:
  virtual void ActiveChanged() {}
  virtual void EditingChanged() {}
  /// A field (or, with nullptr, the record) changed.
  virtual void RecordChanged(TField*) {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled() { DataSetChanged(); }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void UpdateData() {}
  virtual void CheckBrowseMode() {}
  void UpdateState();
  /// The state the source has now, with one ActiveChanged or EditingChanged in any case.
  void ResyncState();

private:
  friend class TDataSource;
  void DataEvent(TDataEvent Event, TField* Info);
  TDataSource* FDataSource = nullptr;
  bool FDataSourceFixed = false;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
};

/// The link of a control bound to one field.
class TFieldDataLink : public TDataLink {
  VCL_CLASS(TFieldDataLink, TDataLink)
public:
  TFieldDataLink() = default;

  /// The bound field; nullptr while inactive or unbound.
  TField* Field() const { return FField; }
  const String& FieldName() const { return FFieldName; }
  /// On an active link re-binds (EDatabaseError when the field does not exist), then
  /// EditingChange and DataChange.
  void SetFieldName(const String& Value);
  /// The component the link works for; it names the link in error messages.
  TComponent* Control() const { return FControl; }
  void SetControl(TComponent* Value) { FControl = Value; }
  /// Dataset editing and the link CanModify.
  bool Editing() const override { return FFieldEditing; }
  /// Not ReadOnly, a field bound, and field and dataset modifiable.
  bool CanModify() const;
  /// Edits when CanModify; returns Editing; never raises for a read-only link or dataset.
  bool Edit() override;
  /// Marks the value modified: the next UpdateRecord writes it.
  void Modified() { FModified = true; }
  bool IsModified() const { return FModified; }
  /// Reloads the value: OnDataChange, mark cleared.
  void Reset() { RecordChanged(nullptr); }
  /// A move tells this link something only through OnDataChange, or by clearing a pending
  /// modification.
  bool WantsDataEvents() const override { return FOnDataChange || FModified; }

  const TNotifyEvent& OnDataChange() const { return FOnDataChange; }
  void SetOnDataChange(const TNotifyEvent& V) { FOnDataChange = V; }
  const TNotifyEvent& OnEditingChange() const { return FOnEditingChange; }
  void SetOnEditingChange(const TNotifyEvent& V) { FOnEditingChange = V; }
  const TNotifyEvent& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(const TNotifyEvent& V) { FOnUpdateData = V; }
  const TNotifyEvent& OnActiveChange() const { return FOnActiveChange; }
  void SetOnActiveChange(const TNotifyEvent& V) { FOnActiveChange = V; }

protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;

private:
  void BindField();
  void SetEditingFlag(bool Force);
  TField* FField = nullptr;
  String FFieldName;
  TComponent* FControl = nullptr;
  bool FModified = false;
  bool FFieldEditing = false;
  TNotifyEvent FOnDataChange, FOnEditingChange, FOnUpdateData, FOnActiveChange;
};

inline const Variant& TField::Data() const {
  // Invariant: a dataset's active buffer is valid whenever its fields exist (a row of nulls
  // while it has no record).
  if (!FDataSet || FFieldNo <= 0) return NullValue();
  return FDataSet->FieldValue(FFieldNo - 1);
}

inline double TField::AsFloat() const {
  // Float fields hold doubles; reading one needs no conversion and no virtual call, and none of
  // the storage either when it keeps the column as doubles.
  if (FDataType == ftFloat || FDataType == ftCurrency) {
    if (FDataSet && FFieldNo > 0)
      if (const double* d = FDataSet->StoredDouble(FFieldNo - 1)) return *d;
    if (const double* d = Data().DoubleIf()) return *d;
  }
  return GetAsFloat();
}

/// False unless SysLocale.MiddleEast is set and the control's BiDiMode is bdRightToLeft.
bool DBUseRightToLeftAlignment(const TComponent* Control, const TField* Field);

// ---- dataset actions -----------------------------------------------------------------------------

/// An action that works on a data source's dataset: its own DataSource when set, otherwise the
/// source of the link that executes it.
class TDataSetAction : public TBasicAction {
  VCL_CLASS(TDataSetAction, TBasicAction)
public:
  explicit TDataSetAction(TComponent* AOwner) : TBasicAction(AOwner) {}
  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool HandlesTarget(TObject* Target) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
  TDataSet* GetDataSet(TObject* Target) const;

private:
  TDataSource* FDataSource = nullptr;
  bool FEnabled = true;
};

#define VCL_DATASET_ACTION(Name)                                                                   \
  class Name : public TDataSetAction {                                                             \
    VCL_CLASS(Name, TDataSetAction)                                                                \
  public:                                                                                          \
    explicit Name(TComponent* AOwner) : TDataSetAction(AOwner) {}                                  \
    void ExecuteTarget(TObject* Target) override;                                                  \
    void UpdateTarget(TObject* Target) override;                                                   \
  };
VCL_DATASET_ACTION(TDataSetFirst)
VCL_DATASET_ACTION(TDataSetPrior)
VCL_DATASET_ACTION(TDataSetNext)
VCL_DATASET_ACTION(TDataSetLast)
VCL_DATASET_ACTION(TDataSetInsert)
VCL_DATASET_ACTION(TDataSetDelete)
VCL_DATASET_ACTION(TDataSetEdit)
VCL_DATASET_ACTION(TDataSetPost)
VCL_DATASET_ACTION(TDataSetCancel)
VCL_DATASET_ACTION(TDataSetRefresh)
#undef VCL_DATASET_ACTION

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TFieldType, "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord",
                  "ftBoolean", "ftFloat", "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime",
                  "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic",
                  "ftFmtMemo", "ftFixedChar", "ftWideString", "ftLargeint")
VCL_EVENT_TYPEINFO(vcl::TDataSetNotifyEvent, "TDataSetNotifyEvent")
VCL_EVENT_TYPEINFO(vcl::TFilterRecordEvent, "TFilterRecordEvent")
VCL_EVENT_TYPEINFO(vcl::TDataSetErrorEvent, "TDataSetErrorEvent")
