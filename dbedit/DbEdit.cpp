// The data-aware edit spine: TQORDbCustomEdit, TQORLIBDbEdit and TQORDbBaseEdit.
//
// The order of the steps in the data-link callbacks, key handlers and exit handling is what the
// derived edits rely on; each block says why it runs where it does.
#include "dbedit/DbEdit.h"

#include "base/QORConvert.h"
#include "base/QORDialogs.h"
#include "base/QORResStrings.h"
#include "base/QORSettings.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

namespace qor {

using namespace vcl;

// ---- TQORDbCustomEdit ---------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbCustomEdit, TCustomEdit)
void TQORDbCustomEdit::DeclareProperties(TPropertyTable<TQORDbCustomEdit>& P) {
  using C = TQORDbCustomEdit;
  P.Add("DataSource", &C::DataSource, &C::SetDataSource);
  P.Add("DataField", &C::DataField, &C::SetDataField);
  P.Add("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  P.Add("AllowKbdNull", &C::AllowKbdNull, &C::SetAllowKbdNull).Default(true);
  P.Add("BlankWhenNull", &C::BlankWhenNull, &C::SetBlankWhenNull).Default(false);
  P.Add("NullStr", &C::NullStr, &C::SetNullStr).Stored(&C::IsNullStrStored);
  P.Add("NumPadDecimal", &C::NumPadDecimal, &C::SetNumPadDecimal).Default(false);
  P.Add("OnNull", &C::OnNull, &C::SetOnNull);
  P.Add("OnEnter", &C::OnEnter, &C::SetOnEnter);
  P.Add("OnExit", &C::OnExit, &C::SetOnExit);
  P.Add("Version", &C::Version, &C::SetVersion).Stored(false);
  P.Add("Flat", &C::Flat, &C::SetFlat).Default(false);
  P.Add("LineEdit", &C::LineEdit, &C::SetLineEdit).Default(false);
  P.Add("FlatBorder", &C::FlatBorder, &C::SetFlatBorder).Default(2);
  P.Add("Alignment", &C::Alignment, &C::SetAlignment).Default(taLeftJustify);
  P.Add("Color_Defaults", &C::Color_Defaults, &C::SetColor_Defaults).Default(true).Stored(false);
  P.Add("ColorBorderFocus", &C::ColorBorderFocus, &C::SetColorBorderFocus).Default(clWindowFrame);
  P.Add("ColorBorderUnfocus", &C::ColorBorderUnfocus, &C::SetColorBorderUnfocus).Default(clWindow);
  P.Add("ColorDisabled", &C::ColorDisabled, &C::SetColorDisabled).Default(clBtnFace);
  P.Add("ColorFocus", &C::ColorFocus, &C::SetColorFocus).Default(clWindow);
  P.Add("ColorRO", &C::ColorRO, &C::SetColorRO).Default(static_cast<TColor>(0xCCBDB5));
  P.Add("ColorRW", &C::ColorRW, &C::SetColorRW).Default(clWindow);
  P.Add("OnMouseEnter", &C::OnMouseEnter, &C::SetOnMouseEnter);
  P.Add("OnMouseExit", &C::OnMouseExit, &C::SetOnMouseExit);
  P.Add("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  P.Add("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
  P.Add("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
}

TQORDbCustomEdit::TQORDbCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  SetControlStyle(ControlStyle() + csReplicatable);
  // Read-only at the window level until the dataset edits (EditingChange lifts it).
  SetEditReadOnly(true);
  FNullStr = QORNullStr;
  FDataLink = new TFieldDataLink();
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* S) { DataChange(S); });
  FDataLink->SetOnEditingChange([this](TObject* S) { EditingChange(S); });
  FDataLink->SetOnUpdateData([this](TObject* S) { UpdateData(S); });
  FDataLink->SetOnActiveChange([this](TObject* S) { ActiveChange(S); });
  FFlatBorder = QORBorderSize < 1 ? 1 : (QORBorderSize > 2 ? 2 : QORBorderSize);
  FValidChars = TCharSet::Printable();
  // A derived class's override cannot run from here in C++; the derived constructors that extend
  // SetColors2Defaults apply their own part themselves.
  TQORDbCustomEdit::SetColors2Defaults();
  UpdateColors();
}

TQORDbCustomEdit::~TQORDbCustomEdit() {
  delete FDataLink;
  FDataLink = nullptr;
}

TDataSource* TQORDbCustomEdit::DataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }

void TQORDbCustomEdit::SetDataSource(TDataSource* Value) {
  if (!(FDataLink->DataSourceFixed() && LoadingState())) FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

const String& TQORDbCustomEdit::DataField() const { return FDataLink->FieldName(); }

void TQORDbCustomEdit::SetDataField(const String& Value) {
  if (!Designing()) ResetMaxLength();
  FDataLink->SetFieldName(Value);
}

TField* TQORDbCustomEdit::GetField() const { return FDataLink ? FDataLink->Field() : nullptr; }

void TQORDbCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomEdit::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent && AComponent == DataSource()) SetDataSource(nullptr);
}

void TQORDbCustomEdit::Loaded() {
  TCustomEdit::Loaded();
  ResetMaxLength();
  if (Designing()) DataChange(this);
  UpdateColors();
}

void TQORDbCustomEdit::ActiveChange(TObject*) { ResetMaxLength(); }

void TQORDbCustomEdit::ResetMaxLength() {
  if (TCustomEdit::MaxLength() <= 0) return;
  TDataSource* src = DataSource();
  if (!src || !src->DataSet()) return;
  TField* f = src->DataSet()->FindField(DataField());
  if (f && (f->DataType() == ftString || f->DataType() == ftWideString) && f->Size() == TCustomEdit::MaxLength())
    TCustomEdit::SetMaxLength(0);
}

void TQORDbCustomEdit::DataChange(TObject*) {
  struct Guard {
    bool& Flag;
    explicit Guard(bool& F) : Flag(F) { Flag = true; }
    ~Guard() { Flag = false; }
  } guard(FDataChanging);
  if (TField* f = Field()) {
    if (!Designing() && (f->DataType() == ftString || f->DataType() == ftWideString) && TCustomEdit::MaxLength() == 0)
      TCustomEdit::SetMaxLength(f->Size());
    FNull = f->IsNull();
    if (!FNull) SetShownText(FFocused && FDataLink->CanModify() ? f->Text() : f->DisplayText());
    FHeldText = Text();
    DisplayText();
  } else {
    SetShownText(Designing() ? Name() : String());
  }
}

void TQORDbCustomEdit::EditingChange(TObject*) { SetEditReadOnly(!FDataLink->Editing()); }

void TQORDbCustomEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull)
    f->Clear();
  else
    f->SetText(GetStrValue());
}

String TQORDbCustomEdit::GetStrValue() {
  FHeldText = Text();
  return FNull ? String() : FHeldText;
}

void TQORDbCustomEdit::SetStrValue(const String& Value) {
  if (FBlankIsNull && Value.empty()) {
    FNull = true;
    DisplayText();
    return;
  }
  if (Value == FHeldText) return;
  // Editing starts before the value is stored: from browse state it reloads the record, which
  // would otherwise overwrite the value set in code.
  const String value = Value;
  const bool marks = !ReadOnly() && !FDataChanging;
  if (marks) FDataLink->Edit();
  FHeldText = value;
  if (FNull) FNull = FBlankWhenNull ? value.empty() : value == FNullStr;
  if (marks) FDataLink->Modified();
  SetShownText(FHeldText);
  Convert2Value();
  if (!FDisplayHold) DisplayText();
}

void TQORDbCustomEdit::DisplayText() {
  if (FNull) SetShownText(FBlankWhenNull ? String() : FNullStr);
}

void TQORDbCustomEdit::RedisplayNull() {
  // A display property: the null text changes, nothing is marked.
  const bool saved = FDataChanging;
  FDataChanging = true;
  try {
    DisplayText();
  } catch (...) {
    FDataChanging = saved;
    throw;
  }
  FDataChanging = saved;
}

void TQORDbCustomEdit::SetBlankWhenNull(bool Value) {
  if (Value == FBlankWhenNull) return;
  FBlankWhenNull = Value;
  RedisplayNull();
}

void TQORDbCustomEdit::SetNullStr(const String& Value) {
  if (Value == FNullStr) return;
  FNullStr = Value;
  RedisplayNull();
}

bool TQORDbCustomEdit::IsNullStrStored() const { return FNullStr != QORNullStr && !FBlankWhenNull; }

void TQORDbCustomEdit::SetNull(bool Value) {
  TField* f = Field();
  if (Value && f && f->Required()) Value = false;
  if (Value == FNull) return;
  if (Value && f && !f->IsNull()) {
    // A control that cannot edit its dataset must not show a null the field does not have.
    if (!FDataLink->Edit()) {
      MessageBeep(0);
      return;
    }
    FNull = true;
    try {
      f->Clear();
    } catch (const std::exception&) {
      // The null text is shown; the field keeps what it had.
    }
  } else {
    FNull = Value;
  }
  if (!ReadOnly()) SetModified(true);
  DisplayText();
}

void TQORDbCustomEdit::SelectNone() {
  SetSelLength(0);
  SetSelStart(0);
}

void TQORDbCustomEdit::Change() {
  // A text shown from the held value (a record loaded, a display property changed) marks nothing.
  if (!ReadOnly() && !FDataChanging) FDataLink->Modified();
  TCustomEdit::Change();
}

void TQORDbCustomEdit::MoveToNextControl(bool Previous) {
  if (TCustomForm* form = GetParentForm(this)) SendMessage(form, WM_NEXTDLGCTL, Previous ? 1 : 0, 0);
}

void TQORDbCustomEdit::KeyPress(Char& Key) {
  if (Key == 13 && QOREnterAsTab) {
    Key = 0;
    MoveToNextControl(false);
  } else if (Key == 27 && QORESCAsUndo) {
    Key = 0;
    Undo();
  } else if (Key == 14 && FAllowKbdNull) {
    Key = 0;
    if (Field() && !FDataLink->CanModify()) {
      MessageBeep(0);
      return;
    }
    SetNull(true);
    if (FOnNull) FOnNull(this);
  } else if (Key == 1) {
    SelectAll();
    Key = 0;
  } else if (Key == 8 && FNull && !Text().empty() && (!Field() || FDataLink->Edit())) {
    // Backspace (with Ctrl too) over a shown null text removes all of it, never part of it.
    SetNull(false);
    SelectAll();
  } else if (Key >= 32) {
    if (FValidChars.Empty() || !FValidChars.Contains(Key)) {
      Key = 0;
      MessageBeep(0);
    } else if (FNull) {
      // The typed character replaces the whole null text.
      FDataLink->Edit();
      SetNull(false);
      SelectAll();
      SetModified(true);
    }
  }
  TCustomEdit::KeyPress(Key);
  if (Key == 8 || Key == 22 || Key == 24 || Key >= 32) {
    FDataLink->Edit();
    SetModified(true);
  } else if (Key == 27) {
    FDataLink->Reset();
    SelectAll();
    Key = 0;
  }
}

void TQORDbCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (Shift.Empty()) {
    if (Key == VK_DELETE) {
      if (ReadOnly())
        Key = 0;
      else
        FDataLink->Edit();
    } else if (Key == VK_DECIMAL && FNumPadDecimal) {
      FNumPadDecimalFlag = true;
    }
  } else if (Shift == TShiftState{ssShift} && Key == VK_INSERT) {
    if (ReadOnly())
      Key = 0;
    else
      FDataLink->Edit();
  }
  if (QORArrowsAsTab && Shift.Empty()) {
    if (Key == VK_UP) {
      Key = 0;
      MoveToNextControl(true);
    } else if (Key == VK_DOWN) {
      Key = 0;
      MoveToNextControl(false);
    }
  }
  TCustomEdit::KeyDown(Key, Shift);
}

void TQORDbCustomEdit::WMCut(TMessage& Message) {
  if (ReadOnly()) return;
  FDataLink->Edit();
  TCustomEdit::WMCut(Message);
}

void TQORDbCustomEdit::WMUndo(TMessage& Message) {
  if (ReadOnly()) return;
  FDataLink->Edit();
  TCustomEdit::WMUndo(Message);
}

void TQORDbCustomEdit::WMPaste(TMessage& Message) {
  if (ReadOnly()) return;
  FDataLink->Edit();
  // Pasting over the null text replaces it, as typing does.
  if (FNull) SelectAll();
  FNull = false;
  SetModified(true);
  TCustomEdit::WMPaste(Message);
}

void TQORDbCustomEdit::CMGetDataLink(TMessage& Message) { Message.Result = reinterpret_cast<intptr_t>(FDataLink); }

void TQORDbCustomEdit::CMEnter(TMessage&) {
  SetFocused(true);
  DoEnter();
  if (SysLocale.FarEast && FDataLink->CanModify()) SetEditReadOnly(false);
}

void TQORDbCustomEdit::DoEnter() {
  SetModified(false);
  if (FOnEnter) FOnEnter(this);
  UpdateColors();
}

void TQORDbCustomEdit::CMExit(TMessage&) {
  DoExitStart();
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    FDataLink->Edit();
    try {
      FDataLink->UpdateRecord();
    } catch (...) {
      SelectAll();
      SetFocus();
      throw;
    }
  }
  SetFocused(false);
  DoExit();
}

void TQORDbCustomEdit::DoExit() {
  UpdateColors();
  if (FOnExit) FOnExit(this);
}

bool TQORDbCustomEdit::ReadOnly() const { return FDataLink->ReadOnly(); }

void TQORDbCustomEdit::SetReadOnly(bool Value) {
  if (Value == ReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  SetEditReadOnly(Value);
  UpdateColors();
  if (QORNoTabStopOnReadOnly) SetTabStop(!Value);
}

bool TQORDbCustomEdit::ExecuteAction(TBasicAction* Action) {
  return TCustomEdit::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TQORDbCustomEdit::UpdateAction(TBasicAction* Action) {
  return TCustomEdit::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

bool TQORDbCustomEdit::UseRightToLeftAlignment() const { return vcl::DBUseRightToLeftAlignment(this, Field()); }

// ---- appearance -------------------------------------------------------------------------------------

void TQORDbCustomEdit::SetColors2Defaults() {
  FColorRO = QORROColor;
  FColorRW = QORRWColor;
  FColorFocus = QORFocusColor;
  FColorBorderFocus = QORBorderFocusColor;
  FColorBorderUnfocus = QORBorderNonFocusColor;
  FColorDisabled = QORDisabledColor;
}

void TQORDbCustomEdit::RetakeParentColor() {
  SetParentColor(false);
  SetParentColor(true);
}

TColor TQORDbCustomEdit::FirstColor(std::initializer_list<TColor> Colors) const {
  for (TColor c : Colors)
    if (c != clNone) return c;
  return Color();
}

void TQORDbCustomEdit::UpdateColors() {
  if (FUpdating) return;
  if (FColorRW == clNone) RetakeParentColor();
  if (FFlat) {
    FlattenControl();
  } else if (!Enabled()) {
    if (FColorDisabled != clNone || FColorRW != clNone) SetColor(FirstColor({FColorDisabled, FColorRW}));
  } else if (ReadOnly()) {
    if (FColorRO != clNone || FColorRW != clNone) SetColor(FirstColor({FColorRO, FColorRW}));
  } else if (FFocused && FColorFocus != clNone) {
    SetColor(FColorFocus);
  } else if (FColorRW != clNone) {
    SetColor(FColorRW);
  }
  Invalidate();
}

void TQORDbCustomEdit::FlattenControl() {
  if (FUpdating) return;
  if (FColorRW == clNone) RetakeParentColor();
  const TColor focusBorder = FirstColor({FColorBorderFocus, FColorBorderUnfocus, FColorRW});
  const TColor unfocusBorder = FirstColor({FColorBorderUnfocus, FColorBorderFocus, FColorRW});
  const bool hot = !Designing() && (FFocused || FHover);
  TColor back;
  if (!Enabled())
    back = FirstColor({FColorDisabled, FColorRW});
  else if (ReadOnly())
    back = FirstColor({FColorRO, FColorRW});
  else if (hot && FColorFocus != clNone)
    back = FColorFocus;
  else
    back = FirstColor({FColorRW});
  HBRUSH borderBrush = CreateSolidBrush(hot ? focusBorder : unfocusBorder);
  HBRUSH backBrush = CreateSolidBrush(back);
  HWND wnd = Handle();
  HDC dc = GetWindowDC(wnd);
  struct Release {
    HWND W;
    HDC D;
    HBRUSH B1, B2;
    ~Release() {
      ReleaseDC(W, D);
      DeleteObject(B1);
      DeleteObject(B2);
    }
  } release{wnd, dc, borderBrush, backBrush};
  TRect r;
  GetWindowRect(wnd, &r);
  OffsetRect(r, -r.Left, -r.Top);
  SetColor(back);
  if (FLineEdit) {
    FrameRect(dc, r, backBrush);
    InflateRect(r, -1, -1);
    FrameRect(dc, r, backBrush);
    InflateRect(r, -1, -1);
    HPEN pen = CreatePen(PS_SOLID, FFlatBorder, focusBorder);
    HGDIOBJ old = SelectObject(dc, pen);
    try {
      MoveToEx(dc, r.Left - 2, r.Bottom + 1);
      LineTo(dc, r.Right + 2, r.Bottom + 1);
    } catch (...) {
      SelectObject(dc, old);
      DeleteObject(pen);
      throw;
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    r.Bottom -= 1;
  } else {
    FrameRect(dc, r, borderBrush);
    InflateRect(r, -1, -1);
    if (FFlatBorder == 2) {
      FrameRect(dc, r, borderBrush);
      InflateRect(r, -1, -1);
    }
  }
  FrameRect(dc, r, backBrush);
}

void TQORDbCustomEdit::EndUpdate() {
  FUpdating = false;
  UpdateColors();
}

void TQORDbCustomEdit::SetFocused(bool Value) {
  if (Value == FFocused) return;
  FFocused = Value;
  UpdateColors();
  if (AutoSelect()) SelectAll();
}

void TQORDbCustomEdit::SetColorValue(TColor& Field, TColor V) {
  if (Field == V) return;
  FColorDefaults = false;
  Field = V;
  UpdateColors();
}

void TQORDbCustomEdit::SetColorRW(TColor V) { SetColorValue(FColorRW, V); }
void TQORDbCustomEdit::SetColorRO(TColor V) { SetColorValue(FColorRO, V); }
void TQORDbCustomEdit::SetColorFocus(TColor V) { SetColorValue(FColorFocus, V); }
void TQORDbCustomEdit::SetColorBorderFocus(TColor V) { SetColorValue(FColorBorderFocus, V); }
void TQORDbCustomEdit::SetColorBorderUnfocus(TColor V) { SetColorValue(FColorBorderUnfocus, V); }

void TQORDbCustomEdit::SetColorDisabled(TColor V) {
  if (FColorDisabled == V) return;
  FColorDefaults = false;
  FColorDisabled = V;
  if (!Enabled()) {
    SetEnabled(true);
    SetEnabled(false);
  }
}

void TQORDbCustomEdit::SetColor_Defaults(bool V) {
  FColorDefaults = V;
  if (V) {
    SetColors2Defaults();
    UpdateColors();
  }
}

void TQORDbCustomEdit::SetFlat(bool V) {
  if (V == FFlat) return;
  FFlat = V;
  if (V)
    FlattenControl();
  else
    RecreateWnd();
}

void TQORDbCustomEdit::SetLineEdit(bool V) {
  if (V == FLineEdit) return;
  FLineEdit = V;
  if (V) FFlat = true;
  if (V)
    FlattenControl();
  else
    RecreateWnd();
}

void TQORDbCustomEdit::SetFlatBorder(int V) {
  V = V < 1 ? 1 : (V > 2 ? 2 : V);
  if (V == FFlatBorder) return;
  FFlatBorder = V;
  if (FFlat) FlattenControl();
}

void TQORDbCustomEdit::SetAlignment(TAlignment V) {
  if (V == FAlignment) return;
  FAlignment = V;
  RecreateWnd();
}

void TQORDbCustomEdit::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  Params.Style &= ~(ES_LEFT | ES_RIGHT | ES_CENTER);
  Params.Style |= FAlignment == taRightJustify ? ES_RIGHT : FAlignment == taCenter ? ES_CENTER : ES_LEFT;
  if (PasswordChar() != 0)
    Params.Style |= ES_PASSWORD;
  else if (FAlignment != taLeftJustify)
    Params.Style |= ES_MULTILINE;
  if (FDataLink && ReadOnly()) Params.Style |= ES_READONLY;
}

void TQORDbCustomEdit::WMNCPaint(TMessage& Message) {
  TCustomEdit::WMNCPaint(Message);
  if (FFlat) FlattenControl();
}

void TQORDbCustomEdit::CMMouseEnter(TMessage& Message) {
  TCustomEdit::CMMouseEnter(Message);
  FHover = true;
  if (FFlat) FlattenControl();
  if (FOnMouseEnter) FOnMouseEnter(this);
}

void TQORDbCustomEdit::CMMouseLeave(TMessage& Message) {
  TCustomEdit::CMMouseLeave(Message);
  FHover = false;
  if (FFlat) FlattenControl();
  if (FOnMouseExit) FOnMouseExit(this);
}

void TQORDbCustomEdit::CMEnabledChanged(TMessage& Message) {
  TCustomEdit::CMEnabledChanged(Message);
  if (Enabled()) {
    UpdateColors();
  } else if (FColorDisabled != clNone || FColorRW != clNone) {
    // clNone is never painted: the disabled colour falls back to the read-write one.
    SetColor(FirstColor({FColorDisabled, FColorRW}));
  }
}

void TQORDbCustomEdit::CMFontChanged(TMessage& Message) {
  TCustomEdit::CMFontChanged(Message);
  UpdateColors();
  DisplayText();
}

// ---- TQORLIBDbEdit ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORLIBDbEdit, TQORDbCustomEdit)

namespace {

/// The platform edit properties and events the plain and the bounded edits republish unchanged.
template <typename C> void RepublishEditSet(TPropertyTable<C>& P, bool WithMaxLength) {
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

} // namespace

void TQORLIBDbEdit::DeclareProperties(TPropertyTable<TQORLIBDbEdit>& P) {
  using C = TQORLIBDbEdit;
  P.Add("AutoAdvance", &C::AutoAdvance, &C::SetAutoAdvance).Default(false);
  P.Add("BlankIsNull", &C::BlankIsNull, &C::SetBlankIsNull).Default(false);
  P.Add("TrimTrailing", &C::TrimTrailing, &C::SetTrimTrailing).Default(true);
  P.Add("TrimLeading", &C::TrimLeading, &C::SetTrimLeading).Default(false);
  P.Add("ProperAdjust", &C::ProperAdjust, &C::SetProperAdjust).Default(false);
  RepublishEditSet(P, true);
}

TQORLIBDbEdit::TQORLIBDbEdit(TComponent* AOwner) : TQORDbCustomEdit(AOwner) {
  FTrimTrailing = true;
  FAutoAdvance = false;
  SetTabStop(true);
}

String TQORLIBDbEdit::TrimmedText() { return Trim(GetStrValue()); }
String TQORLIBDbEdit::LowerText() { return AnsiLowerCase(TrimmedText()); }
String TQORLIBDbEdit::UpperText() { return AnsiUpperCase(TrimmedText()); }
String TQORLIBDbEdit::ProperText() { return QORProperStr(TrimmedText()); }

void TQORLIBDbEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull) {
    f->Clear();
    return;
  }
  String s = GetStrValue();
  if (FTrimTrailing) s = TrimRight(s);
  if (FTrimLeading) s = TrimLeft(s);
  if (FProperAdjust) s = QORProperStr(s);
  f->SetText(s);
}

void TQORLIBDbEdit::KeyUp(Word& Key, TShiftState Shift) {
  TQORDbCustomEdit::KeyUp(Key, Shift);
  if (LoadingState() || !FAutoAdvance || MaxLength() <= 0) return;
  if (static_cast<int>(Length(GetStrValue())) == MaxLength() && Key >= 32) MoveToNextControl(false);
}

// ---- TQORDbBaseEdit ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbBaseEdit, TQORDbCustomEdit)
void TQORDbBaseEdit::DeclareProperties(TPropertyTable<TQORDbBaseEdit>& P) {
  using C = TQORDbBaseEdit;
  P.Add("BoundsEnabled", &C::BoundsEnabled, &C::SetBoundsEnabledProp).Default(false);
  P.Add("MaxLength", &C::MaxLengthProp, &C::SetMaxLength);
  P.Add("OnBoundsError", &C::OnBoundsError, &C::SetOnBoundsError);
  P.Add("OnExitStart", &C::OnExitStart, &C::SetOnExitStart);
  RepublishEditSet(P, false);
}

TQORDbBaseEdit::TQORDbBaseEdit(TComponent* AOwner) : TQORDbCustomEdit(AOwner) {
  FColorFontNeg = clWindowText;
  FColorFontPos = clWindowText;
  SetWidth(81);
  SetTabStop(true);
  FConvertOK = true;
  // Every write of the field goes through the check that the shown text still converts.
  FDataLink->SetOnUpdateData([this](TObject* S) { CheckedUpdateData(S); });
}

void TQORDbBaseEdit::CheckedUpdateData(TObject* Sender) {
  // Writing the last good value behind a text that does not convert would store a number the
  // user never saw and report success; the conversion error is raised instead, so the record
  // update at exit and a later Post fail with it and the link stays marked.
  if (!FIgnoreConvertError && !FNull) {
    // Converted as strictly as at exit: edits that tolerate unfinished text while typing (the
    // address edit) must refuse it here.
    const bool validation = FExitValidation;
    FExitValidation = true;
    try {
      Convert2Value();
      FExitValidation = validation;
    } catch (const Exception&) {
      FExitValidation = validation;
      if (FConvertReported) return;  // already told through OnConvertError; DoExit re-marks the link
      throw;
    }
  }
  UpdateData(Sender);
}

void TQORDbBaseEdit::SetBoundsValidation(bool Value) {
  if (Value != FBoundsEnabled) FBoundsEnabled = Value;
}

int TQORDbBaseEdit::GetMaxLength() {
  FMaxLengthShadow = TCustomEdit::MaxLength();
  return FMaxLengthShadow;
}

void TQORDbBaseEdit::SetMaxLength(int Value) {
  if (Value == FMaxLengthShadow) return;
  FMaxLengthShadow = Value;
  TCustomEdit::SetMaxLength(Value);
  DisplayText();
}

void TQORDbBaseEdit::SetColors2Defaults() {
  TQORDbCustomEdit::SetColors2Defaults();
  FColorFontNeg = QORNegFontColor;
  FColorFontPos = QORPosFontColor;
  DisplayText();
}

void TQORDbBaseEdit::SetColorFontNeg(TColor V) {
  if (V == FColorFontNeg) return;
  SetColor_Defaults(false);
  FColorFontNeg = V;
  DisplayText();
}

void TQORDbBaseEdit::SetColorFontPos(TColor V) {
  if (V == FColorFontPos) return;
  SetColor_Defaults(false);
  FColorFontPos = V;
  DisplayText();
}

void TQORDbBaseEdit::SetDataField(const String& Value) {
  TQORDbCustomEdit::SetDataField(Value);
  CheckFieldKind();
}

void TQORDbBaseEdit::ActiveChange(TObject* Sender) {
  TQORDbCustomEdit::ActiveChange(Sender);
  if (FDataLink->Active()) CheckFieldKind();
}

void TQORDbBaseEdit::Change() {
  if (LoadingState()) return;
  // A text rendered from the held value is never converted back into it (it may be rounded).
  if (!FDataChanging) {
    try {
      Convert2Value();
    } catch (const Exception&) {
      // A text on its way to a number ("1.5E", "-") keeps the last good value; the exit reports.
    }
  }
  TQORDbCustomEdit::Change();
}

void TQORDbBaseEdit::DoEnter() {
  TQORDbCustomEdit::DoEnter();
  FConvertOK = false;
}

void TQORDbBaseEdit::DoExit() {
  FConvertOK = true;
  if (FConvertReported) {
    // The text reported at this exit was not written: the next update of the record must retry it.
    FConvertReported = false;
    FDataLink->Modified();
  }
  TQORDbCustomEdit::DoExit();
}

void TQORDbBaseEdit::DoExitStart() {
  FConvertReported = false;
  const bool wasModified = Modified();
  bool validate = true;
  if (FOnExitStart) {
    // The handler sees what the user typed; only a value it changed is applied.
    FExitValue = GetStrValue();
    const String before = FExitValue;
    FOnExitStart(this, FExitValue, validate);
    if (FExitValue != before) {
      FDataLink->Edit();
      SetStrValue(FExitValue);
    }
  }
  if (!FIgnoreConvertError) {
    try {
      FExitValidation = validate;
      Convert2Value();
      FExitValidation = false;
    } catch (const Exception&) {
      FExitValidation = false;
      if (!FOnConvertError) throw;
      FConvertReported = true;
      FOnConvertError(this, GetStrValue());
      SetFocus();
      return;
    }
    DisplayText();
    if ((FBoundsEnabled || FYearValidation) && validate) DoBoundsValidation();
  }
  SetModified(wasModified);
}

void TQORDbBaseEdit::DoBoundsValidation() {
  if (!FBoundsEnabled) return;
  if (FOnBoundsError)
    FOnBoundsError(this, GetStrValue(), FBoundsState);
  else
    ErrorMsg(rsUnaccept());
}

void TQORDbBaseEdit::DisplayText() {
  if (!FNull) {
    SetStrValue(GetStrValue());
  } else {
    const String text = BlankWhenNull() ? String() : NullStr();
    SetStrValue(text);
    SetStrValue(text);
  }
}

bool TQORDbBaseEdit::FieldTypeIn(const String& FieldName, std::initializer_list<TFieldType> Types) const {
  if (FieldName.empty() || !FDataLink) return false;
  TDataSet* ds = FDataLink->DataSet();
  if (!ds || !ds->Active()) return false;
  const TFieldType t = ds->FieldByName(FieldName)->DataType();
  for (TFieldType x : Types)
    if (x == t) return true;
  return false;
}

bool TQORDbBaseEdit::IsIntegerField(const String& N) const {
  return FieldTypeIn(N, {ftSmallint, ftInteger, ftWord, ftLargeint});
}
bool TQORDbBaseEdit::IsFloatField(const String& N) const { return FieldTypeIn(N, {ftFloat, ftCurrency, ftBCD}); }
bool TQORDbBaseEdit::IsCurrencyField(const String& N) const { return FieldTypeIn(N, {ftFloat, ftCurrency, ftBCD}); }
bool TQORDbBaseEdit::IsQORCurrencyField(const String& N) const { return FieldTypeIn(N, {ftInteger}); }
bool TQORDbBaseEdit::IsStringField(const String& N) const {
  return FieldTypeIn(N, {ftString, ftFixedChar, ftWideString});
}
bool TQORDbBaseEdit::IsDateField(const String& N) const { return FieldTypeIn(N, {ftDate, ftDateTime}); }
bool TQORDbBaseEdit::IsTimeField(const String& N) const { return FieldTypeIn(N, {ftTime, ftDateTime}); }
bool TQORDbBaseEdit::IsDateTimeField(const String& N) const { return FieldTypeIn(N, {ftDateTime}); }

void TQORDbBaseEdit::CheckFieldType(bool (TQORDbBaseEdit::*Test)(const String&) const, const String& Message) const {
  if (DataField().empty() || !FDataLink->DataSet() || !FDataLink->DataSet()->Active()) return;
  if (!(this->*Test)(DataField())) throw EInvalidFieldType(Message);
}

} // namespace qor
