// The data-aware edit spine: the custom edit every single-line data-aware control derives from,
// its appearance (state colours, flat border, hover), the plain text edit and the bounded base of
// the typed edits.
//
// TQORDbCustomEdit binds a platform edit to one field through an owned TFieldDataLink and fixes
// the protocol the other controls repeat: how a record is loaded (DataChange, under a guard that
// keeps loading from editing the dataset), how the null value is shown and produced, which keys
// do what, and that the field is written only when the control is left (CM_EXIT) or the dataset
// posts. TQORLIBDbEdit adds trimming and proper case on the way to the field and moving on when the
// text is full. TQORDbBaseEdit adds the exit sequence of the typed edits: the OnExitStart hook,
// conversion with its three ways of handling an error, re-rendering and bounds validation, and the
// field-type tests the typed edits check their field with.
#pragma once

#include "base/QORTypes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/db/DB.h"
#include "platform/rtl/String.h"

#include <cstdint>

namespace qor {

using vcl::Char;
using vcl::TColor;
using vcl::TField;
using vcl::TFieldDataLink;
using vcl::TMessage;
using vcl::TNotifyEvent;
using vcl::TObject;
using vcl::TShiftState;
using vcl::Word;

/// Root of every single-line data-aware edit: the field data link protocol and the appearance.
class TQORDbCustomEdit : public vcl::TCustomEdit {
  VCL_CLASS(TQORDbCustomEdit, vcl::TCustomEdit)
public:
  explicit TQORDbCustomEdit(vcl::TComponent* AOwner);
  ~TQORDbCustomEdit() override;

  // ---- binding --------------------------------------------------------------------------------
  /// The data source of the link.
  vcl::TDataSource* DataSource() const;
  void SetDataSource(vcl::TDataSource* Value);
  /// The name of the bound field.
  const String& DataField() const;
  virtual void SetDataField(const String& Value);
  /// The bound field; nil while the link is not bound.
  TField* Field() const { return GetField(); }
  TField* GetField() const;
  /// The owned data link (what CM_GETDATALINK answers).
  TFieldDataLink* DataLink() const { return FDataLink; }

  // ---- value ------------------------------------------------------------------------------------
  /// The field value is null.
  bool Null() const { return FNull; }
  void SetNull(bool Value);
  /// The value text; empty when Null.
  virtual String GetStrValue();
  virtual void SetStrValue(const String& Value);
  /// Converts the shown text into the control's typed value (nothing for a text edit).
  virtual void Convert2Value() {}
  /// Re-renders the shown text from the value (the null text when Null).
  virtual void DisplayText();
  /// First step of leaving the control, before the record is updated.
  virtual void DoExitStart() {}
  /// True when the text is empty or the value is null.
  bool IsClear() const { return Text().empty() || FNull; }
  /// Collapses the selection at the start.
  void SelectNone();
  /// Gives MaxLength back to the field it was derived from (see DataChange).
  void ResetMaxLength();

  // ---- options ----------------------------------------------------------------------------------
  /// The data link's read-only state (not the window's).
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  bool AllowKbdNull() const { return FAllowKbdNull; }
  void SetAllowKbdNull(bool Value) { FAllowKbdNull = Value; }
  bool BlankWhenNull() const { return FBlankWhenNull; }
  void SetBlankWhenNull(bool Value);
  const String& NullStr() const { return FNullStr; }
  void SetNullStr(const String& Value);
  bool IsNullStrStored() const;
  bool NumPadDecimal() const { return FNumPadDecimal; }
  void SetNumPadDecimal(bool Value) { FNumPadDecimal = Value; }
  /// The characters typing accepts.
  const vcl::TCharSet& ValidChars() const { return FValidChars; }
  void SetValidChars(const vcl::TCharSet& Value) { FValidChars = Value; }
  String Version() const { return QORVersion; }
  void SetVersion(const String&) {}

  const TNotifyEvent& OnNull() const { return FOnNull; }
  void SetOnNull(const TNotifyEvent& V) { FOnNull = V; }
  /// The control's own enter and exit events (the platform's are not used).
  const TNotifyEvent& OnEnter() const { return FOnEnter; }
  void SetOnEnter(const TNotifyEvent& V) { FOnEnter = V; }
  const TNotifyEvent& OnExit() const { return FOnExit; }
  void SetOnExit(const TNotifyEvent& V) { FOnExit = V; }

  // ---- appearance -------------------------------------------------------------------------------
  TColor ColorRW() const { return FColorRW; }
  void SetColorRW(TColor V);
  TColor ColorRO() const { return FColorRO; }
  void SetColorRO(TColor V);
  TColor ColorFocus() const { return FColorFocus; }
  void SetColorFocus(TColor V);
  TColor ColorDisabled() const { return FColorDisabled; }
  void SetColorDisabled(TColor V);
  TColor ColorBorderFocus() const { return FColorBorderFocus; }
  void SetColorBorderFocus(TColor V);
  TColor ColorBorderUnfocus() const { return FColorBorderUnfocus; }
  void SetColorBorderUnfocus(TColor V);
  bool Color_Defaults() const { return FColorDefaults; }
  void SetColor_Defaults(bool V);
  bool Flat() const { return FFlat; }
  void SetFlat(bool V);
  bool LineEdit() const { return FLineEdit; }
  void SetLineEdit(bool V);
  int FlatBorder() const { return FFlatBorder; }
  void SetFlatBorder(int V);
  vcl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment V);
  const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(const TNotifyEvent& V) { FOnMouseEnter = V; }
  const TNotifyEvent& OnMouseExit() const { return FOnMouseExit; }
  void SetOnMouseExit(const TNotifyEvent& V) { FOnMouseExit = V; }

  /// Copies the six colours from the globals (stored directly: Color_Defaults stays).
  virtual void SetColors2Defaults();
  /// Applies the background colour of the current state.
  void UpdateColors();
  /// Paints the flat border (or the underline) over the window frame.
  void FlattenControl();
  void BeginUpdate() { FUpdating = true; }
  void EndUpdate();
  void SetFocused(bool Value);
  bool IsFocusedFlag() const { return FFocused; }
  bool IsHovered() const { return FHover; }

  // ---- data-link callbacks ----------------------------------------------------------------------
  virtual void ActiveChange(TObject* Sender);
  virtual void DataChange(TObject* Sender);
  virtual void EditingChange(TObject* Sender);
  virtual void UpdateData(TObject* Sender);

  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;
  bool UseRightToLeftAlignment() const override;
  void Loaded() override;

protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void CreateParams(vcl::TCreateParams& Params) override;
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void Change() override;

  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  void CMGetDataLink(TMessage& Message) override;
  void WMCut(TMessage& Message) override;
  void WMPaste(TMessage& Message) override;
  void WMUndo(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void WMNCPaint(TMessage& Message) override;

  /// Sends WM_NEXTDLGCTL to the parent form (Previous: wParam 1).
  void MoveToNextControl(bool Previous);
  bool Designing() const { return ComponentState().Contains(vcl::csDesigning); }
  bool LoadingState() const { return ComponentState().Contains(vcl::csLoading); }
  /// Assigns the window text (an assignment: Modified cleared, Change runs when it differs).
  void SetShownText(const String& Value) { TCustomEdit::SetText(Value); }

  TFieldDataLink* FDataLink = nullptr;
  bool FNull = false;
  String FHeldText;                 // the value text last known to the control
  vcl::TCharSet FValidChars;
  bool FDataChanging = false;       // the data-change guard
  bool FDisplayHold = false;        // SetStrValue does not re-render
  bool FNumPadDecimalFlag = false;  // the numeric-pad decimal key was pressed
  bool FBlankIsNull = false;

private:
  void SetColorValue(TColor& Field, TColor V);
  void RedisplayNull();
  /// The first colour of the list that is not clNone, else the control's colour.
  TColor FirstColor(std::initializer_list<TColor> Colors) const;
  void RetakeParentColor();

  bool FAllowKbdNull = true;
  bool FBlankWhenNull = false;
  String FNullStr;
  bool FNumPadDecimal = false;
  TNotifyEvent FOnNull, FOnEnter, FOnExit, FOnMouseEnter, FOnMouseExit;

  TColor FColorRW = vcl::clWindow;
  TColor FColorRO = static_cast<TColor>(0xCCBDB5);
  TColor FColorFocus = vcl::clWindow;
  TColor FColorDisabled = vcl::clBtnFace;
  TColor FColorBorderFocus = vcl::clWindowFrame;
  TColor FColorBorderUnfocus = vcl::clWindow;
  bool FColorDefaults = true;
  bool FFlat = false;
  bool FLineEdit = false;
  int FFlatBorder = 2;
  vcl::TAlignment FAlignment = vcl::taLeftJustify;
  bool FFocused = false;
  bool FHover = false;
  bool FUpdating = false;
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
