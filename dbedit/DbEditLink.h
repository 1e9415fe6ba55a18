// The field data link protocol and the appearance of a data-aware edit, written once over any
// platform edit-like base class.
//
// TQORDbEditLink<Base> binds a control to one field through an owned TFieldDataLink and carries
// everything a single-field data-aware editor shares: loading a record under the data-change guard,
// the held text, showing and producing the null value, the key rules (Enter as Tab, Esc, Ctrl+N,
// Ctrl+A, ValidChars), the clipboard messages, the enter and exit sequence with its single retry,
// read-only handling, actions; and the state colours, the flat border, the underline of LineEdit,
// hover and the window style of the alignment.
//
// How a new control uses it (TQORDbCustomEdit in DbEdit.h is the first user):
//
//   // MyDbMemo.h
//   #include "dbedit/DbEditLink.h"
//   class TQORDbCustomMemo : public TQORDbEditLink<vcl::TCustomMemo> {
//     VCL_CLASS(TQORDbCustomMemo, TQORDbMemoBase)   // a using-alias of the template instance
//   public:
//     explicit TQORDbCustomMemo(vcl::TComponent* AOwner) : TQORDbEditLink(AOwner) {}
//   };
//
//   // MyDbMemo.cpp
//   #include "dbedit/DbEditLinkImpl.h"
//   template class qor::TQORDbEditLink<vcl::TCustomMemo>;        // one explicit instantiation
//   VCL_IMPLEMENT_CLASS(TQORDbCustomMemo, vcl::TCustomMemo)      // the platform class is the parent
//   void TQORDbCustomMemo::DeclareProperties(vcl::TPropertyTable<TQORDbCustomMemo>& P) {
//     DeclareLinkProperties(P);                                 // DataSource ... OnMouseExit
//     ...                                                       // the control's own
//   }
//
// The template is invisible to the class registry (it declares no class of its own), so the form
// file and the property tables see the user's class directly below the platform class.
//
// What the base must offer: the TWinControl message handlers and dynamic methods it overrides
// (KeyPress, KeyDown, DoEnter, DoExit, CreateParams, WM_CUT/WM_PASTE/WM_UNDO, CM_ENTER, CM_EXIT ...),
// a virtual Change(), SelectAll(), SetSelStart(), SetSelLength() and AutoSelect(). What the base may
// offer (each used when present, skipped otherwise): SetEditReadOnly (the window-level read-only
// state), Undo, MaxLength/SetMaxLength, Modified/SetModified, PasswordChar.
//
// What a user changes:
//   - the shown text: EditorText() and SetEditorText() read and write the text the held text is
//     kept from (the plain Text here; EditText in the mask edit);
//   - the steps of the protocol, all virtual: Convert2Value, DisplayText, SetDataField,
//     GetStrValue, SetStrValue, ActiveChange, DataChange, EditingChange, UpdateData, DoExitStart,
//     SetColors2Defaults;
//   - the handlers, which stay overridable as in any control (call the template's version for the
//     shared steps).
// The derived constructor runs after the template's: a derived SetColors2Defaults must be applied
// by the derived constructor itself (C++ does not dispatch to it from the base constructor).
#pragma once

#include "base/QORStateColors.h"
#include "base/QORTypes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/db/DB.h"
#include "platform/rtl/String.h"

#include <initializer_list>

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

/// True when FieldName is given, the link's dataset is open and the field's type is one of Types (a
/// name that matches no field raises the dataset's field-not-found error).
bool LinkFieldTypeIn(const TFieldDataLink* Link, const String& FieldName, std::initializer_list<vcl::TFieldType> Types);
/// The text of EInvalidFieldType: Message, the control and the field it is bound to with its type.
String WrongFieldTypeText(const vcl::TComponent& Control, const TFieldDataLink* Link, const String& Message,
                          const String& FieldName);

/// The data link protocol and appearance of a single-field data-aware editor over Base.
template <class Base> class TQORDbEditLink : public Base {
public:
  using LinkBase = Base;

  explicit TQORDbEditLink(vcl::TComponent* AOwner);
  ~TQORDbEditLink() override;

  /// Adds the published properties of the protocol and the appearance to a user's table.
  template <class C> static void DeclareLinkProperties(vcl::TPropertyTable<C>& P);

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
  bool IsClear() const { return this->Text().empty() || FNull; }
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
  TColor ColorRW() const { return FColors.RW; }
  void SetColorRW(TColor V);
  TColor ColorRO() const { return FColors.RO; }
  void SetColorRO(TColor V);
  TColor ColorFocus() const { return FColors.Focus; }
  void SetColorFocus(TColor V);
  TColor ColorDisabled() const { return FColors.Disabled; }
  void SetColorDisabled(TColor V);
  TColor ColorBorderFocus() const { return FColors.BorderFocus; }
  void SetColorBorderFocus(TColor V);
  TColor ColorBorderUnfocus() const { return FColors.BorderUnfocus; }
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
  bool Designing() const { return this->ComponentState().Contains(vcl::csDesigning); }
  bool LoadingState() const { return this->ComponentState().Contains(vcl::csLoading); }
  /// Assigns the window text (an assignment: Modified cleared, Change runs when it differs).
  void SetShownText(const String& Value) { Base::SetText(Value); }
  /// The text the held text is kept from (Text here; the mask edit's EditText).
  virtual String EditorText() const { return this->Text(); }
  /// Shows the held text (Text here; the mask edit assigns EditText).
  virtual void SetEditorText(const String& Value) { SetShownText(Value); }

  // Optional base operations: used when the base has them, nothing otherwise.
  void SetWindowReadOnly(bool Value) {
    if constexpr (requires(Base& b) { b.SetEditReadOnly(true); }) Base::SetEditReadOnly(Value);
  }
  void UndoEdit() {
    if constexpr (requires(Base& b) { b.Undo(); }) Base::Undo();
  }
  int BaseMaxLength() const {
    if constexpr (requires(const Base& b) { b.MaxLength(); })
      return Base::MaxLength();
    else
      return 0;
  }
  void SetBaseMaxLength(int Value) {
    if constexpr (requires(Base& b) { b.SetMaxLength(0); }) Base::SetMaxLength(Value);
  }
  void SetEditModified(bool Value) {
    if constexpr (requires(Base& b) { b.SetModified(true); }) Base::SetModified(Value);
  }
  Char BasePasswordChar() const {
    if constexpr (requires(const Base& b) { b.PasswordChar(); })
      return Base::PasswordChar();
    else
      return 0;
  }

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
  /// Shows a changed null text under the data-change guard.
  void RedisplayNull();
  /// The first colour of the list that is not clNone, else the control's colour.
  void RetakeParentColor();

  bool FAllowKbdNull = true;
  bool FBlankWhenNull = false;
  String FNullStr;
  bool FNumPadDecimal = false;
  TNotifyEvent FOnNull, FOnEnter, FOnExit, FOnMouseEnter, FOnMouseExit;

  TQORStateColors FColors;
  bool FColorDefaults = true;
  bool FFlat = false;
  bool FLineEdit = false;
  int FFlatBorder = 2;
  vcl::TAlignment FAlignment = vcl::taLeftJustify;
  bool FFocused = false;
  bool FHover = false;
  bool FUpdating = false;
};

template <class Base>
template <class C>
void TQORDbEditLink<Base>::DeclareLinkProperties(vcl::TPropertyTable<C>& P) {
  using L = TQORDbEditLink<Base>;
  P.Add("DataSource", &L::DataSource, &L::SetDataSource);
  P.Add("DataField", &L::DataField, &L::SetDataField);
  P.Add("ReadOnly", &L::ReadOnly, &L::SetReadOnly).Default(false);
  P.Add("AllowKbdNull", &L::AllowKbdNull, &L::SetAllowKbdNull).Default(true);
  P.Add("BlankWhenNull", &L::BlankWhenNull, &L::SetBlankWhenNull).Default(false);
  P.Add("NullStr", &L::NullStr, &L::SetNullStr).Stored(&L::IsNullStrStored);
  P.Add("NumPadDecimal", &L::NumPadDecimal, &L::SetNumPadDecimal).Default(false);
  P.Add("OnNull", &L::OnNull, &L::SetOnNull);
  P.Add("OnEnter", &L::OnEnter, &L::SetOnEnter);
  P.Add("OnExit", &L::OnExit, &L::SetOnExit);
  P.Add("Version", &L::Version, &L::SetVersion).Stored(false);
  P.Add("Flat", &L::Flat, &L::SetFlat).Default(false);
  P.Add("LineEdit", &L::LineEdit, &L::SetLineEdit).Default(false);
  P.Add("FlatBorder", &L::FlatBorder, &L::SetFlatBorder).Default(2);
  P.Add("Alignment", &L::Alignment, &L::SetAlignment).Default(vcl::taLeftJustify);
  P.Add("Color_Defaults", &L::Color_Defaults, &L::SetColor_Defaults).Default(true).Stored(false);
  P.Add("ColorBorderFocus", &L::ColorBorderFocus, &L::SetColorBorderFocus).Default(vcl::clWindowFrame);
  P.Add("ColorBorderUnfocus", &L::ColorBorderUnfocus, &L::SetColorBorderUnfocus).Default(vcl::clWindow);
  P.Add("ColorDisabled", &L::ColorDisabled, &L::SetColorDisabled).Default(vcl::clBtnFace);
  P.Add("ColorFocus", &L::ColorFocus, &L::SetColorFocus).Default(vcl::clWindow);
  P.Add("ColorRO", &L::ColorRO, &L::SetColorRO).Default(static_cast<TColor>(0xCCBDB5));
  P.Add("ColorRW", &L::ColorRW, &L::SetColorRW).Default(vcl::clWindow);
  P.Add("OnMouseEnter", &L::OnMouseEnter, &L::SetOnMouseEnter);
  P.Add("OnMouseExit", &L::OnMouseExit, &L::SetOnMouseExit);
}

/// The platform edit properties and events the data-aware edits (plain, bounded, masked) republish
/// unchanged (C derives from TCustomEdit).
template <typename C> void RepublishEditSet(vcl::TPropertyTable<C>& P, bool WithMaxLength) {
  using namespace vcl;
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Add("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  P.Add("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  P.Add("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).Stored(&TControl::IsBiDiModeStored);
  P.Add("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
  P.Add("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
  P.Add("Constraints", &TControl::Constraints, &TControl::SetConstraints);
  P.Add("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Stored(&TWinControl::IsCtl3DStored);
  P.Add("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
  P.Add("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  P.Add("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  P.Add("Enabled", &TControl::Enabled, &TControl::SetEnabledProp).Default(true);
  P.Add("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(true);
  P.Add("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode).Default(imDontCare);
  P.Add("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName);
  if (WithMaxLength) P.Add("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  P.Add("OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert).Default(false);
  P.Add("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
  P.Add("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(true);
  P.Add("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  P.Add("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar).Default(Char(0));
  P.Add("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  P.Add("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
  P.Add("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
  P.Add("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  P.Add("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  P.Add("OnChange", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange);
  P.Add("OnClick", &TControl::OnClick, &TControl::SetOnClick);
  P.Add("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
  P.Add("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
  P.Add("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
  P.Add("OnEndDock", &TControl::OnEndDock, &TControl::SetOnEndDock);
  P.Add("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag);
  P.Add("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
  P.Add("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
  P.Add("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp);
  P.Add("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown);
  P.Add("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove);
  P.Add("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp);
  P.Add("OnStartDock", &TControl::OnStartDock, &TControl::SetOnStartDock);
  P.Add("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag);
}

} // namespace qor
