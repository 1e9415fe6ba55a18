// The composite editor pattern, written once: a borderless button panel that owns one data-aware
// inner edit and the buttons beside it, and is one control to the form.
//
// TQORCompositeEdit<E> creates its inner edit (a TQORInnerEdit<E>) in the constructor with itself
// as owner and parent, takes over the inner edit's OnChange, OnKeyDown, OnKeyPress and OnNull,
// and frees the inner edit first and then the buttons (in the order AddButton registered them)
// when it goes. The inner edit is never handed out; the panel reaches it for its members:
//
//   mirrors       stored on the panel and passed on when they change: Alignment, AllowKbdNull,
//                 BlankWhenNull, NullStr, Null, ReadOnly, TabStop, FlatEdit (and BlankWhenZero,
//                 which the numeric composites add);
//   panel-only    used by the panel alone: EditorEnabled, and each member's own settings;
//   pass-through  read and written on the inner edit: DataSource, DataField, Field, the state
//                 colours, LineEdit (True also sets the stored FlatEdit), FlatBorder, the text,
//                 the selection, Modified and the clipboard and undo operations.
//
// Focus entering the panel goes on to the inner edit (the panel is no tab stop; the inner edit
// is). Enabled is the children's. A font change re-takes the panel's font in the inner edit and,
// when the inner edit sizes itself, makes the panel as high as it. Every child size the members
// compute goes through Clamp, so a 0 or negative panel size gives 0-sized children.
//
//   class TMySpin : public TQORCompositeEdit<TQORDbIntEdit> { ... AddButton(new TQORSpeedBtn(this)) };
#pragma once

#include "base/QORCustomBtnPanel.h"
#include "base/QORSettings.h"
#include "dbcomposite/PanelProperties.h"
#include "platform/controls/Controls.h"
#include "platform/db/DB.h"

#include <algorithm>
#include <vector>

namespace qor {

/// The inner edit of a composite: the data-aware edit with its change notification reachable.
template <class E> class TQORInnerEdit : public E {
public:
  explicit TQORInnerEdit(vcl::TComponent* AOwner) : E(AOwner) {}
  /// Runs the edit's change processing (marks the link, fires OnChange).
  void FireChange() { this->Change(); }
};

template <class E, class Base = TQORCustomBtnPanel> class TQORCompositeEdit : public Base {
public:
  using InnerEdit = TQORInnerEdit<E>;

  explicit TQORCompositeEdit(vcl::TComponent* AOwner) : Base(AOwner) {
    FEdit = new InnerEdit(this);
    FEdit->SetParent(this);
    FEdit->SetBounds(0, 0, 71, 21);
    FEdit->SetTabOrder(0);
    FEdit->SetTabStop(true);
    FEdit->SetOnChange([this](vcl::TObject* S) { DoChange(S); });
    FEdit->SetOnKeyDown([this](vcl::TObject* S, vcl::Word& K, vcl::TShiftState Sh) { EditKeyDown(S, K, Sh); });
    FEdit->SetOnKeyPress([this](vcl::TObject* S, vcl::Char& K) { EditKeyPress(S, K); });
    FEdit->SetOnNull([this](vcl::TObject*) {
      if (FOnNull) FOnNull(this);
    });
    this->SetTabStop(false);
    FNullStr = QORNullStr;
  }

  ~TQORCompositeEdit() override {
    FEdit->SetOnChange(nullptr);
    FEdit->SetOnKeyDown(nullptr);
    FEdit->SetOnKeyPress(nullptr);
    FEdit->SetOnNull(nullptr);
    FEdit->SetOnEnter(nullptr);
    FEdit->SetOnExit(nullptr);
    for (vcl::TControl* b : FButtons) b->SetOnClick(nullptr);
    delete FEdit;
    FEdit = nullptr;
    for (vcl::TControl* b : FButtons) delete b;
    FButtons.clear();
  }

  // ---- mirrors ------------------------------------------------------------------------------------
  vcl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment V) {
    if (V == FAlignment) return;
    FAlignment = V;
    FEdit->SetAlignment(V);
  }
  bool AllowKbdNull() const { return FEdit->AllowKbdNull(); }
  void SetAllowKbdNull(bool V) { FEdit->SetAllowKbdNull(V); }
  bool BlankWhenNull() const { return FBlankWhenNull; }
  void SetBlankWhenNull(bool V) {
    if (V == FBlankWhenNull) return;
    FBlankWhenNull = V;
    FEdit->SetBlankWhenNull(V);
  }
  const String& NullStr() const { return FNullStr; }
  void SetNullStr(const String& V) {
    if (V == FNullStr) return;
    FNullStr = V;
    FEdit->SetNullStr(V);
  }
  bool IsNullStrStored() const { return FNullStr != QORNullStr && !FBlankWhenNull; }
  bool Null() const { return FEdit->Null(); }
  void SetNull(bool V) { FEdit->SetNull(V); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool V) {
    if (V == FReadOnly) return;
    FReadOnly = V;
    FEdit->SetReadOnly(V);
    ReadOnlyChanged();
  }
  /// The composite's tab stop is its inner edit's; the panel itself is never one.
  bool EditTabStop() const { return FTabStopMirror; }
  void SetEditTabStop(bool V) {
    if (V == FTabStopMirror) return;
    FTabStopMirror = V;
    FEdit->SetTabStop(V);
  }
  bool FlatEdit() const { return FFlatEdit; }
  void SetFlatEdit(bool V) {
    if (V == FFlatEdit) return;
    FFlatEdit = V;
    FEdit->SetFlat(V);
  }

  // ---- panel-only ---------------------------------------------------------------------------------
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool V) { FEditorEnabled = V; }

  // ---- pass-through -------------------------------------------------------------------------------
  vcl::TDataSource* DataSource() const { return FEdit->DataSource(); }
  void SetDataSource(vcl::TDataSource* V) { FEdit->SetDataSource(V); }
  const String& DataField() const { return FEdit->DataField(); }
  void SetDataField(const String& V) { FEdit->SetDataField(V); }
  vcl::TField* Field() const { return FEdit->Field(); }
  vcl::TColor ColorFocus() const { return FEdit->ColorFocus(); }
  vcl::TColor ColorRO() const { return FEdit->ColorRO(); }
  vcl::TColor ColorRW() const { return FEdit->ColorRW(); }
  vcl::TColor ColorBorderFocus() const { return FEdit->ColorBorderFocus(); }
  vcl::TColor ColorBorderUnfocus() const { return FEdit->ColorBorderUnfocus(); }
  vcl::TColor ColorDisabled() const { return FEdit->ColorDisabled(); }
  bool LineEdit() const { return FEdit->LineEdit(); }
  int FlatBorder() const { return FEdit->FlatBorder(); }
  String Text() { return GetEditText(); }
  void SetText(const String& V) { SetEditText(V); }
  bool IsClear() const { return FEdit->IsClear(); }
  void SelectNone() { FEdit->SelectNone(); }

  int GetSelLength() override { return FEdit->SelLength(); }
  int GetSelStart() override { return FEdit->SelStart(); }
  void SetSelLength(int V) override { FEdit->SetSelLength(V); }
  void SetSelStart(int V) override { FEdit->SetSelStart(V); }
  String GetSelText() override { return FEdit->SelText(); }
  void SetSelText(const String& V) override { FEdit->SetSelText(V); }
  bool GetModified() override { return FEdit->Modified(); }
  void SetModified(bool V) override { FEdit->SetModified(V); }
  String GetEditText() override { return FEdit->GetStrValue(); }
  void SetEditText(const String& V) override { FEdit->SetStrValue(V); }
  void SetLineEdit(bool V) override {
    FEdit->SetLineEdit(V);
    if (V) FFlatEdit = true;
  }
  bool GetLineEdit() override { return FEdit->LineEdit(); }
  void SetFlatBorder(int V) override { FEdit->SetFlatBorder(V); }
  int GetFlatBorder() override { return FEdit->FlatBorder(); }
  vcl::TColor GetColorFocus() override { return FEdit->ColorFocus(); }
  vcl::TColor GetColorRO() override { return FEdit->ColorRO(); }
  vcl::TColor GetColorRW() override { return FEdit->ColorRW(); }
  vcl::TColor GetColorBorderFocus() override { return FEdit->ColorBorderFocus(); }
  vcl::TColor GetColorBorderUnfocus() override { return FEdit->ColorBorderUnfocus(); }
  vcl::TColor GetColorDisabled() override { return FEdit->ColorDisabled(); }
  void SetColorFocus(vcl::TColor V) override { FEdit->SetColorFocus(V); }
  void SetColorRO(vcl::TColor V) override { FEdit->SetColorRO(V); }
  void SetColorRW(vcl::TColor V) override { FEdit->SetColorRW(V); }
  void SetColorBorderFocus(vcl::TColor V) override { FEdit->SetColorBorderFocus(V); }
  void SetColorBorderUnfocus(vcl::TColor V) override { FEdit->SetColorBorderUnfocus(V); }
  void SetColorDisabled(vcl::TColor V) override { FEdit->SetColorDisabled(V); }
  bool GetColor_Defaults() const override { return FEdit ? FEdit->Color_Defaults() : Base::GetColor_Defaults(); }
  void SetColor_Defaults(bool V) override { FEdit->SetColor_Defaults(V); }
  void Clear() override { FEdit->Clear(); }
  void ClearSelection() override { FEdit->ClearSelection(); }
  void CopyToClipboard() override { FEdit->CopyToClipboard(); }
  void CutToClipboard() override { FEdit->CutToClipboard(); }
  void PasteFromClipboard() override { FEdit->PasteFromClipboard(); }
  void Undo() override { FEdit->Undo(); }
  void ClearUndo() override { FEdit->ClearUndo(); }
  int GetSelTextBuf(char* Buffer, int BufSize) override { return FEdit->GetSelTextBuf(Buffer, BufSize); }
  void SelectAll() override { FEdit->SelectAll(); }
  void SetSelTextBuf(const char* Buffer) override { FEdit->SetSelTextBuf(Buffer); }

  bool ExecuteAction(vcl::TBasicAction* Action) override { return FEdit->ExecuteAction(Action); }
  bool UpdateAction(vcl::TBasicAction* Action) override { return FEdit->UpdateAction(Action); }
  bool UseRightToLeftAlignment() const override { return FEdit && FEdit->UseRightToLeftAlignment(); }

  /// Focusing the composite focuses its inner edit.
  void SetFocus() override {
    if (FEdit && FEdit->CanFocus())
      FEdit->SetFocus();
    else
      Base::SetFocus();
  }

  // ---- enabling -----------------------------------------------------------------------------------
  bool GetEnabled() const override { return FEdit ? FEdit->Enabled() : Base::GetEnabled(); }
  void SetEnabled(bool V) override {
    if (!FEdit) return;
    for (vcl::TControl* b : FButtons) b->SetEnabled(V && ButtonEnabledWhenReadOnly());
    FEdit->SetEnabled(V);
    this->Perform(vcl::CM_ENABLEDCHANGED, 0, 0);
  }

  // ---- events -------------------------------------------------------------------------------------
  const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const vcl::TNotifyEvent& V) { FOnChange = V; }
  const vcl::TNotifyEvent& OnNull() const { return FOnNull; }
  void SetOnNull(const vcl::TNotifyEvent& V) { FOnNull = V; }

  // Mouse and key-up events: written to the inner edit and to the panel (OnMouseMove also to the
  // buttons), read from the inner edit; OnKeyUp is the inner edit's alone.
  const vcl::TNotifyEvent& CompOnClick() const { return FEdit->OnClick(); }
  void SetCompOnClick(const vcl::TNotifyEvent& V) {
    FEdit->SetOnClick(V);
    this->SetOnClick(V);
  }
  const vcl::TNotifyEvent& CompOnDblClick() const { return FEdit->OnDblClick(); }
  void SetCompOnDblClick(const vcl::TNotifyEvent& V) {
    FEdit->SetOnDblClick(V);
    this->SetOnDblClick(V);
  }
  const vcl::TMouseEvent& GetMouseDown() const { return FEdit->OnMouseDown(); }
  void SetMouseDown(const vcl::TMouseEvent& V) {
    FEdit->SetOnMouseDown(V);
    this->SetOnMouseDown(V);
  }
  const vcl::TMouseEvent& GetMouseUp() const { return FEdit->OnMouseUp(); }
  void SetMouseUp(const vcl::TMouseEvent& V) {
    FEdit->SetOnMouseUp(V);
    this->SetOnMouseUp(V);
  }
  const vcl::TMouseMoveEvent& CompOnMouseMove() const { return FEdit->OnMouseMove(); }
  void SetCompOnMouseMove(const vcl::TMouseMoveEvent& V) {
    FEdit->SetOnMouseMove(V);
    for (vcl::TControl* b : FButtons) b->SetOnMouseMove(V);
    this->SetOnMouseMove(V);
  }
  const vcl::TKeyEvent& CompOnKeyUp() const { return FEdit->OnKeyUp(); }
  void SetCompOnKeyUp(const vcl::TKeyEvent& V) { FEdit->SetOnKeyUp(V); }

  /// The composite's published members common to the family (C: the concrete class).
  template <class C> static void DeclareCompositeProperties(vcl::TPropertyTable<C>& P, vcl::TAlignment AlignDefault, int WidthDefault) {
    using T = TQORCompositeEdit;
    using namespace vcl;
    PublishPanelCommon(P);
    P.Add("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).Default(true);
    P.Add("OnResize", &TControl::OnResize, &TControl::SetOnResize);
    P.Add("Width", &TControl::Width, &TControl::SetWidth).Default(WidthDefault);
    P.Add("Alignment", &T::Alignment, &T::SetAlignment).Default(AlignDefault);
    P.Add("AllowKbdNull", &T::AllowKbdNull, &T::SetAllowKbdNull).Default(true);
    P.Add("BlankWhenNull", &T::BlankWhenNull, &T::SetBlankWhenNull).Default(false);
    P.Add("NullStr", &T::NullStr, &T::SetNullStr).Stored(&T::IsNullStrStored);
    P.Add("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
    P.Add("TabStop", &T::EditTabStop, &T::SetEditTabStop).Default(true);
    P.Add("FlatEdit", &T::FlatEdit, &T::SetFlatEdit).Default(false);
    P.Add("EditorEnabled", &T::EditorEnabled, &T::SetEditorEnabled).Default(true);
    P.Add("DataSource", &T::DataSource, &T::SetDataSource);
    P.Add("DataField", &T::DataField, &T::SetDataField);
    P.Add("LineEdit", &T::LineEdit, &T::SetLineEdit).Default(false);
    P.Add("FlatBorder", &T::FlatBorder, &T::SetFlatBorder).Default(2);
    P.Add("ColorFocus", &T::ColorFocus, &T::SetColorFocus).Default(vcl::clWindow);
    P.Add("ColorRO", &T::ColorRO, &T::SetColorRO).Default(static_cast<vcl::TColor>(0xCCBDB5));
    P.Add("ColorRW", &T::ColorRW, &T::SetColorRW).Default(vcl::clWindow);
    P.Add("ColorBorderFocus", &T::ColorBorderFocus, &T::SetColorBorderFocus).Default(vcl::clWindowFrame);
    P.Add("ColorBorderUnfocus", &T::ColorBorderUnfocus, &T::SetColorBorderUnfocus).Default(vcl::clWindow);
    P.Add("ColorDisabled", &T::ColorDisabled, &T::SetColorDisabled).Default(vcl::clBtnFace);
    P.Add("OnChange", &T::OnChange, &T::SetOnChange);
    P.Add("OnNull", &T::OnNull, &T::SetOnNull);
    P.Add("OnClick", &T::CompOnClick, &T::SetCompOnClick);
    P.Add("OnDblClick", &T::CompOnDblClick, &T::SetCompOnDblClick);
    P.Add("OnMouseDown", &T::GetMouseDown, &T::SetMouseDown);
    P.Add("OnMouseUp", &T::GetMouseUp, &T::SetMouseUp);
    P.Add("OnMouseMove", &T::CompOnMouseMove, &T::SetCompOnMouseMove);
    P.Add("OnKeyUp", &T::CompOnKeyUp, &T::SetCompOnKeyUp);
    P.Add("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
    P.Add("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
  }

protected:
  InnerEdit* Edit() const { return FEdit; }
  /// Registers a button created by the member: freed after the inner edit, in this order.
  template <class B> B* AddButton(B* Button) {
    Button->SetParent(this);
    FButtons.push_back(Button);
    return Button;
  }
  static int Clamp(int V) { return std::max(0, V); }

  /// The inner edit's OnKeyDown: nothing while read-only; else the panel's OnKeyDown, then the
  /// member's keys.
  virtual void EditKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift) {
    if (FReadOnly) return;
    if (this->OnKeyDown()) this->OnKeyDown()(Sender, Key, Shift);
    MemberKeyDown(Key, Shift);
  }
  /// The inner edit's OnKeyPress: the panel's OnKeyPress; with EditorEnabled False every
  /// printable character is dropped (control characters keep their effect).
  virtual void EditKeyPress(vcl::TObject* Sender, vcl::Char& Key) {
    if (this->OnKeyPress()) this->OnKeyPress()(Sender, Key);
    if (!FEditorEnabled && Key >= 32) Key = 0;
  }
  /// The inner edit's OnChange: the panel's OnChange with the panel as sender.
  virtual void DoChange(vcl::TObject*) {
    if (FOnChange) FOnChange(this);
  }
  /// The member's own keys after the shared part of EditKeyDown.
  virtual void MemberKeyDown(vcl::Word&, vcl::TShiftState) {}
  /// Called after ReadOnly changed.
  virtual void ReadOnlyChanged() {}
  /// Whether the buttons may be enabled (the button edit's is not while read-only).
  virtual bool ButtonEnabledWhenReadOnly() const { return true; }

  void DoEnter() override {
    if (FEdit && !FEdit->Focused() && FEdit->CanFocus()) FEdit->SetFocus();
    Base::DoEnter();
  }
  void DoFontChange() override {
    Base::DoFontChange();
    if (!FEdit) return;
    FEdit->SetParentFont(false);
    FEdit->SetParentFont(true);
    if (FEdit->AutoSize()) this->SetClientHeight(FEdit->Height());
  }
  void Loaded() override {
    Base::Loaded();
    this->Resize();
  }

  std::vector<vcl::TControl*> FButtons;

private:
  InnerEdit* FEdit = nullptr;
  vcl::TAlignment FAlignment = vcl::taLeftJustify;
  bool FBlankWhenNull = false;
  String FNullStr;
  bool FReadOnly = false;
  bool FTabStopMirror = true;
  bool FFlatEdit = false;
  bool FEditorEnabled = true;
  vcl::TNotifyEvent FOnChange;
  vcl::TNotifyEvent FOnNull;
};

} // namespace qor
