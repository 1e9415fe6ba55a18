// The data-aware edit spine: the custom edit every single-line data-aware control derives from,
// its appearance (state colours, flat border, hover), the plain text edit and the bounded base of
// the typed edits.
//
// TQORDbCustomEdit binds a platform edit to one field through an owned TFieldDataLink and fixes
// the protocol the other controls repeat (written once in DbEditLink.h for every platform base): how a record is loaded (DataChange, under a guard that
// keeps loading from editing the dataset), how the null value is shown and produced, which keys
// do what, and that the field is written only when the control is left (CM_EXIT) or the dataset
// posts. TQORLIBDbEdit adds trimming and proper case on the way to the field and moving on when the
// text is full. TQORDbBaseEdit adds the exit sequence of the typed edits: the OnExitStart hook,
// conversion with its three ways of handling an error, re-rendering and bounds validation, and the
// field-type tests the typed edits check their field with.
#pragma once

#include "base/QORTypes.h"
#include "dbedit/DbEditLink.h"
#include "platform/controls/StdCtrls.h"
#include "platform/db/DB.h"
#include "platform/rtl/String.h"

#include <cstdint>

namespace qor {

/// The template instance the single-line edits stand on.
using TQORDbCustomEditBase = TQORDbEditLink<vcl::TCustomEdit>;
extern template class TQORDbEditLink<vcl::TCustomEdit>;

/// Root of every single-line data-aware edit: the field data link protocol and the appearance
/// (TQORDbEditLink) over the platform edit.
class TQORDbCustomEdit : public TQORDbCustomEditBase {
  VCL_CLASS(TQORDbCustomEdit, TQORDbCustomEditBase)
public:
  explicit TQORDbCustomEdit(vcl::TComponent* AOwner) : TQORDbCustomEditBase(AOwner) {}
};

/// The plain data-aware text edit: trimming and proper case on write, auto-advance, blank as null.
class TQORLIBDbEdit : public TQORDbCustomEdit {
  VCL_CLASS(TQORLIBDbEdit, TQORDbCustomEdit)
public:
  explicit TQORLIBDbEdit(vcl::TComponent* AOwner);

  bool AutoAdvance() const { return FAutoAdvance; }
  void SetAutoAdvance(bool V) { FAutoAdvance = V; }
  bool BlankIsNull() const { return FBlankIsNull; }
  void SetBlankIsNull(bool V) { FBlankIsNull = V; }
  bool TrimTrailing() const { return FTrimTrailing; }
  void SetTrimTrailing(bool V) { FTrimTrailing = V; }
  bool TrimLeading() const { return FTrimLeading; }
  void SetTrimLeading(bool V) { FTrimLeading = V; }
  bool ProperAdjust() const { return FProperAdjust; }
  void SetProperAdjust(bool V) { FProperAdjust = V; }

  /// The value without leading and trailing blanks (empty when null).
  String TrimmedText();
  String LowerText();
  String UpperText();
  String ProperText();

  void UpdateData(TObject* Sender) override;

protected:
  void KeyUp(Word& Key, TShiftState Shift) override;

private:
  bool FAutoAdvance = false;
  bool FTrimTrailing = true;
  bool FTrimLeading = false;
  bool FProperAdjust = false;
};

/// Bounds state of a typed edit after validation.
enum : uint8_t { bsInBounds = 0, bsBelowLower = 1, bsAboveUpper = 2 };

/// Common base of the typed edits: the exit sequence, bounds validation and field-type tests.
class TQORDbBaseEdit : public TQORDbCustomEdit {
  VCL_CLASS(TQORDbBaseEdit, TQORDbCustomEdit)
public:
  explicit TQORDbBaseEdit(vcl::TComponent* AOwner);

  bool BoundsEnabled() const { return FBoundsEnabled; }
  void SetBoundsEnabledProp(bool V) { SetBoundsValidation(V); }
  virtual void SetBoundsValidation(bool Value);
  /// The platform edit's maximum length, with a shadow that re-renders on change.
  int GetMaxLength();
  void SetMaxLength(int Value);
  int MaxLengthProp() const { return const_cast<TQORDbBaseEdit*>(this)->GetMaxLength(); }

  TColor ColorFontNeg() const { return FColorFontNeg; }
  void SetColorFontNeg(TColor V);
  TColor ColorFontPos() const { return FColorFontPos; }
  void SetColorFontPos(TColor V);
  const TQORConvertErrorEvent& GetOnConvertError() const { return FOnConvertError; }
  void SetOnConvertError(const TQORConvertErrorEvent& V) { FOnConvertError = V; }
  const TQORConvertErrorEvent& OnConvertError() const { return FOnConvertError; }
  bool GetIgnoreConvertError() const { return FIgnoreConvertError; }
  void SetIgnoreConvertError(bool V) { FIgnoreConvertError = V; }
  bool IgnoreConvertError() const { return FIgnoreConvertError; }
  bool GetConvertOK() const { return FConvertOK; }
  bool ConvertOK() const { return FConvertOK; }
  bool GetYearValidation() const { return FYearValidation; }
  bool YearValidation() const { return FYearValidation; }
  const TQORBoundsValidationEvent& OnBoundsError() const { return FOnBoundsError; }
  void SetOnBoundsError(const TQORBoundsValidationEvent& V) { FOnBoundsError = V; }
  const TQORExitStartEvent& OnExitStart() const { return FOnExitStart; }
  void SetOnExitStart(const TQORExitStartEvent& V) { FOnExitStart = V; }
  /// 0 in bounds, 1 below the lower bound, 2 above the upper bound.
  uint8_t BoundsState() const { return FBoundsState; }

  // Field-type tests: False unless the name is given and the dataset is open; a name that matches
  // no field raises the dataset's field-not-found error.
  bool IsIntegerField(const String& FieldName) const;
  bool IsFloatField(const String& FieldName) const;
  bool IsCurrencyField(const String& FieldName) const;
  bool IsQORCurrencyField(const String& FieldName) const;
  bool IsStringField(const String& FieldName) const;
  bool IsDateField(const String& FieldName) const;
  bool IsTimeField(const String& FieldName) const;
  bool IsDateTimeField(const String& FieldName) const;

  void DoExitStart() override;
  void DisplayText() override;
  void SetColors2Defaults() override;
  /// Binds the field, then checks its type (CheckFieldKind) when the dataset is open.
  void SetDataField(const String& Value) override;
  /// Checks the field type when the dataset opens, before any value is read.
  void ActiveChange(TObject* Sender) override;
  /// Compares the value with its bounds and reports; here: the standard message when enabled.
  virtual void DoBoundsValidation();

protected:
  void DoEnter() override;
  void DoExit() override;
  void KeyPress(Char& Key) override { TQORDbCustomEdit::KeyPress(Key); }
  void Change() override;
  /// Raises EInvalidFieldType when the bound field is of a type the edit cannot show; the typed
  /// edits override it with CheckFieldType and their test. Runs on binding and on open.
  virtual void CheckFieldKind() {}
  /// True when the test applies (name given, dataset open) and the field's type is one of Types.
  bool FieldTypeIn(const String& FieldName, std::initializer_list<vcl::TFieldType> Types) const;
  /// The data link's write: raises the conversion error for a shown text that does not convert
  /// (unless IgnoreConvertError), then UpdateData.
  void CheckedUpdateData(vcl::TObject* Sender);
  /// Raises EInvalidFieldType with Message unless Test accepts the bound field; used by the typed
  /// edits when DataField is set on an open dataset and when the dataset opens.
  void CheckFieldType(bool (TQORDbBaseEdit::*Test)(const String&) const, const String& Message) const;
  /// Message followed by what it is about: this control, the field and the field's type
  /// ("...: IntEdit1 is bound to 'price', a Float field"; "an Integer field").
  String WrongFieldTypeMessage(const String& Message, const String& FieldName) const;

  bool FBoundsEnabled = false;
  uint8_t FBoundsState = 0;
  String FExitValue;
  bool FExitValidation = false;     // OnExitStart's Boolean while the exit conversion runs
  int FMaxLengthShadow = 0;
  bool FYearValidation = false;
  bool FConvertOK = true;

private:
  TColor FColorFontNeg = vcl::clWindowText;
  TColor FColorFontPos = vcl::clWindowText;
  TQORConvertErrorEvent FOnConvertError;
  bool FIgnoreConvertError = false;
  bool FConvertReported = false;  // the exit conversion failed and OnConvertError was told
  TQORBoundsValidationEvent FOnBoundsError;
  TQORExitStartEvent FOnExitStart;
};

} // namespace qor
