// The member definitions of TQORDbEditLink (DbEditLink.h). Included by the one source file of each
// control that instantiates the template explicitly; everything else includes DbEditLink.h only.
//
// The order of the steps in the data-link callbacks, key handlers and exit handling is what the
// derived controls rely on; each block says why it runs where it does.
#pragma once

#include "dbedit/DbEditLink.h"

#include "base/QORSettings.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

namespace qor {

template <class B> TQORDbEditLink<B>::TQORDbEditLink(vcl::TComponent* AOwner) : B(AOwner) {
  using namespace vcl;
  this->SetControlStyle(this->ControlStyle() + csReplicatable);
  // Read-only at the window level until the dataset edits (EditingChange lifts it).
  SetWindowReadOnly(true);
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
  TQORDbEditLink::SetColors2Defaults();
  UpdateColors();
}

template <class B> TQORDbEditLink<B>::~TQORDbEditLink() {
  delete FDataLink;
  FDataLink = nullptr;
}

template <class B> vcl::TDataSource* TQORDbEditLink<B>::DataSource() const {
  return FDataLink ? FDataLink->DataSource() : nullptr;
}

template <class B> void TQORDbEditLink<B>::SetDataSource(vcl::TDataSource* Value) {
  if (!(FDataLink->DataSourceFixed() && LoadingState())) FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

template <class B> const String& TQORDbEditLink<B>::DataField() const { return FDataLink->FieldName(); }

template <class B> void TQORDbEditLink<B>::SetDataField(const String& Value) {
  if (!Designing()) ResetMaxLength();
  FDataLink->SetFieldName(Value);
}

template <class B> TField* TQORDbEditLink<B>::GetField() const { return FDataLink ? FDataLink->Field() : nullptr; }

template <class B> void TQORDbEditLink<B>::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  B::Notification(AComponent, Operation);
  if (Operation == vcl::opRemove && FDataLink && AComponent && AComponent == DataSource()) SetDataSource(nullptr);
}

template <class B> void TQORDbEditLink<B>::Loaded() {
  B::Loaded();
  ResetMaxLength();
  if (Designing()) DataChange(this);
  UpdateColors();
}

template <class B> void TQORDbEditLink<B>::ActiveChange(TObject*) { ResetMaxLength(); }

template <class B> void TQORDbEditLink<B>::ResetMaxLength() {
  using namespace vcl;
  if (BaseMaxLength() <= 0) return;
  TDataSource* src = DataSource();
  if (!src || !src->DataSet()) return;
  TField* f = src->DataSet()->FindField(DataField());
  if (f && (f->DataType() == ftString || f->DataType() == ftWideString) && f->Size() == BaseMaxLength())
    SetBaseMaxLength(0);
}

template <class B> void TQORDbEditLink<B>::DataChange(TObject*) {
  using namespace vcl;
  struct Guard {
    bool& Flag;
    explicit Guard(bool& F) : Flag(F) { Flag = true; }
    ~Guard() { Flag = false; }
  } guard(FDataChanging);
  if (TField* f = Field()) {
    if (!Designing() && (f->DataType() == ftString || f->DataType() == ftWideString) && BaseMaxLength() == 0)
      SetBaseMaxLength(f->Size());
    FNull = f->IsNull();
    if (!FNull) SetShownText(FFocused && FDataLink->CanModify() ? f->Text() : f->DisplayText());
    FHeldText = EditorText();
    DisplayText();
  } else {
    SetShownText(Designing() ? this->Name() : String());
  }
}

template <class B> void TQORDbEditLink<B>::EditingChange(TObject*) { SetWindowReadOnly(!FDataLink->Editing()); }

template <class B> void TQORDbEditLink<B>::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull)
    f->Clear();
  else
    f->SetText(GetStrValue());
}

template <class B> String TQORDbEditLink<B>::GetStrValue() {
  FHeldText = EditorText();
  return FNull ? String() : FHeldText;
}

template <class B> void TQORDbEditLink<B>::SetStrValue(const String& Value) {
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
  SetEditorText(FHeldText);
  Convert2Value();
  if (!FDisplayHold) DisplayText();
}

template <class B> void TQORDbEditLink<B>::DisplayText() {
  if (FNull) SetShownText(FBlankWhenNull ? String() : FNullStr);
}

template <class B> void TQORDbEditLink<B>::RedisplayNull() {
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

template <class B> void TQORDbEditLink<B>::SetBlankWhenNull(bool Value) {
  if (Value == FBlankWhenNull) return;
  FBlankWhenNull = Value;
  RedisplayNull();
}

template <class B> void TQORDbEditLink<B>::SetNullStr(const String& Value) {
  if (Value == FNullStr) return;
  FNullStr = Value;
  RedisplayNull();
}

template <class B> bool TQORDbEditLink<B>::IsNullStrStored() const {
  return FNullStr != QORNullStr && !FBlankWhenNull;
}

template <class B> void TQORDbEditLink<B>::SetNull(bool Value) {
  TField* f = Field();
  if (Value && f && f->Required()) Value = false;
  if (Value == FNull) return;
  if (Value && f && !f->IsNull()) {
    // A control that cannot edit its dataset must not show a null the field does not have.
    if (!FDataLink->Edit()) {
      vcl::MessageBeep(0);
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
  if (!ReadOnly()) SetEditModified(true);
  DisplayText();
}

template <class B> void TQORDbEditLink<B>::SelectNone() {
  this->SetSelLength(0);
  this->SetSelStart(0);
}

template <class B> void TQORDbEditLink<B>::Change() {
  // A text the control renders under the data-change guard (a record load, a display setting)
  // is not the user's: it marks nothing.
  if (!ReadOnly() && !FDataChanging) FDataLink->Modified();
  B::Change();
}

template <class B> void TQORDbEditLink<B>::MoveToNextControl(bool Previous) {
  if (vcl::TCustomForm* form = vcl::GetParentForm(this)) vcl::SendMessage(form, vcl::WM_NEXTDLGCTL, Previous ? 1 : 0, 0);
}

template <class B> void TQORDbEditLink<B>::KeyPress(Char& Key) {
  if (Key == 13 && QOREnterAsTab) {
    Key = 0;
    MoveToNextControl(false);
  } else if (Key == 27 && QORESCAsUndo) {
    Key = 0;
    UndoEdit();
  } else if (Key == 14 && FAllowKbdNull) {
    Key = 0;
    if (Field() && !FDataLink->CanModify()) {
      vcl::MessageBeep(0);
      return;
    }
    SetNull(true);
    if (FOnNull) FOnNull(this);
  } else if (Key == 1) {
    this->SelectAll();
    Key = 0;
  } else if (Key == 8 && FNull && !EditorText().empty() && (!Field() || FDataLink->Edit())) {
    // Backspace (with Ctrl too) over a shown null text removes all of it, never part of it.
    SetNull(false);
    this->SelectAll();
  } else if (Key >= 32) {
    if (FValidChars.Empty() || !FValidChars.Contains(Key)) {
      Key = 0;
      vcl::MessageBeep(0);
    } else if (FNull) {
      // The typed character replaces the whole null text.
      FDataLink->Edit();
      SetNull(false);
      this->SelectAll();
      SetEditModified(true);
    }
  }
  B::KeyPress(Key);
  if (Key == 8 || Key == 22 || Key == 24 || Key >= 32) {
    FDataLink->Edit();
    SetEditModified(true);
  } else if (Key == 27) {
    FDataLink->Reset();
    this->SelectAll();
    Key = 0;
  }
}

template <class B> void TQORDbEditLink<B>::KeyDown(Word& Key, TShiftState Shift) {
  using namespace vcl;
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
  B::KeyDown(Key, Shift);
}

template <class B> void TQORDbEditLink<B>::WMCut(TMessage& Message) {
  if (ReadOnly()) return;
  FDataLink->Edit();
  B::WMCut(Message);
}

template <class B> void TQORDbEditLink<B>::WMUndo(TMessage& Message) {
  if (ReadOnly()) return;
  FDataLink->Edit();
  B::WMUndo(Message);
}

template <class B> void TQORDbEditLink<B>::WMPaste(TMessage& Message) {
  if (ReadOnly()) return;
  FDataLink->Edit();
  // Pasting over the null text replaces it, as typing does.
  if (FNull) this->SelectAll();
  FNull = false;
  SetEditModified(true);
  B::WMPaste(Message);
}

template <class B> void TQORDbEditLink<B>::CMGetDataLink(TMessage& Message) {
  Message.Result = reinterpret_cast<intptr_t>(FDataLink);
}

template <class B> void TQORDbEditLink<B>::CMEnter(TMessage&) {
  SetFocused(true);
  DoEnter();
  if (vcl::SysLocale.FarEast && FDataLink->CanModify()) SetWindowReadOnly(false);
}

template <class B> void TQORDbEditLink<B>::DoEnter() {
  SetEditModified(false);
  if (FOnEnter) FOnEnter(this);
  UpdateColors();
}

template <class B> void TQORDbEditLink<B>::CMExit(TMessage&) {
  DoExitStart();
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    FDataLink->Edit();
    try {
      FDataLink->UpdateRecord();
    } catch (...) {
      this->SelectAll();
      this->SetFocus();
      throw;
    }
  }
  SetFocused(false);
  DoExit();
}

template <class B> void TQORDbEditLink<B>::DoExit() {
  UpdateColors();
  if (FOnExit) FOnExit(this);
}

template <class B> bool TQORDbEditLink<B>::ReadOnly() const { return FDataLink->ReadOnly(); }

template <class B> void TQORDbEditLink<B>::SetReadOnly(bool Value) {
  if (Value == ReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  SetWindowReadOnly(Value);
  UpdateColors();
  if (QORNoTabStopOnReadOnly) this->SetTabStop(!Value);
}

template <class B> bool TQORDbEditLink<B>::ExecuteAction(vcl::TBasicAction* Action) {
  return B::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

template <class B> bool TQORDbEditLink<B>::UpdateAction(vcl::TBasicAction* Action) {
  return B::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

template <class B> bool TQORDbEditLink<B>::UseRightToLeftAlignment() const {
  return vcl::DBUseRightToLeftAlignment(this, Field());
}

// ---- appearance -------------------------------------------------------------------------------------

template <class B> void TQORDbEditLink<B>::SetColors2Defaults() {
  FColors = TQORStateColors::Defaults();
}

template <class B> void TQORDbEditLink<B>::RetakeParentColor() {
  this->SetParentColor(false);
  this->SetParentColor(true);
}

template <class B> void TQORDbEditLink<B>::UpdateColors() {
  using vcl::clNone;
  if (FUpdating) return;
  if (FColors.RW == clNone) RetakeParentColor();
  if (FFlat) {
    FlattenControl();
  } else if (const TColor c = FColors.Plain(this->Enabled(), ReadOnly(), FFocused); c != clNone) {
    this->SetColor(c);
  }
  this->Invalidate();
}

template <class B> void TQORDbEditLink<B>::FlattenControl() {
  using namespace vcl;
  if (FUpdating) return;
  if (FColors.RW == clNone) RetakeParentColor();
  const TColor focusBorder = FColors.HotBorder(this->Color());
  const TColor unfocusBorder = FColors.IdleBorder(this->Color());
  const bool hot = !Designing() && (FFocused || FHover);
  const TColor back = FColors.FlatBack(this->Enabled(), ReadOnly(), hot, this->Color());
  HBRUSH borderBrush = CreateSolidBrush(hot ? focusBorder : unfocusBorder);
  HBRUSH backBrush = CreateSolidBrush(back);
  HWND wnd = this->Handle();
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
  this->SetColor(back);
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

template <class B> void TQORDbEditLink<B>::EndUpdate() {
  FUpdating = false;
  UpdateColors();
}

template <class B> void TQORDbEditLink<B>::SetFocused(bool Value) {
  if (Value == FFocused) return;
  FFocused = Value;
  UpdateColors();
  if (this->AutoSelect()) this->SelectAll();
}

template <class B> void TQORDbEditLink<B>::SetColorValue(TColor& Field, TColor V) {
  if (Field == V) return;
  FColorDefaults = false;
  Field = V;
  UpdateColors();
}

template <class B> void TQORDbEditLink<B>::SetColorRW(TColor V) { SetColorValue(FColors.RW, V); }
template <class B> void TQORDbEditLink<B>::SetColorRO(TColor V) { SetColorValue(FColors.RO, V); }
template <class B> void TQORDbEditLink<B>::SetColorFocus(TColor V) { SetColorValue(FColors.Focus, V); }
template <class B> void TQORDbEditLink<B>::SetColorBorderFocus(TColor V) { SetColorValue(FColors.BorderFocus, V); }
template <class B> void TQORDbEditLink<B>::SetColorBorderUnfocus(TColor V) { SetColorValue(FColors.BorderUnfocus, V); }

template <class B> void TQORDbEditLink<B>::SetColorDisabled(TColor V) {
  if (FColors.Disabled == V) return;
  FColorDefaults = false;
  FColors.Disabled = V;
  if (!this->Enabled()) {
    this->SetEnabled(true);
    this->SetEnabled(false);
  }
}

template <class B> void TQORDbEditLink<B>::SetColor_Defaults(bool V) {
  FColorDefaults = V;
  if (V) {
    SetColors2Defaults();
    UpdateColors();
  }
}

template <class B> void TQORDbEditLink<B>::SetFlat(bool V) {
  if (V == FFlat) return;
  FFlat = V;
  if (V)
    FlattenControl();
  else
    this->RecreateWnd();
}

template <class B> void TQORDbEditLink<B>::SetLineEdit(bool V) {
  if (V == FLineEdit) return;
  FLineEdit = V;
  if (V) FFlat = true;
  if (V)
    FlattenControl();
  else
    this->RecreateWnd();
}

template <class B> void TQORDbEditLink<B>::SetFlatBorder(int V) {
  V = V < 1 ? 1 : (V > 2 ? 2 : V);
  if (V == FFlatBorder) return;
  FFlatBorder = V;
  if (FFlat) FlattenControl();
}

template <class B> void TQORDbEditLink<B>::SetAlignment(vcl::TAlignment V) {
  if (V == FAlignment) return;
  FAlignment = V;
  this->RecreateWnd();
}

template <class B> void TQORDbEditLink<B>::CreateParams(vcl::TCreateParams& Params) {
  using namespace vcl;
  B::CreateParams(Params);
  Params.Style &= ~(ES_LEFT | ES_RIGHT | ES_CENTER);
  Params.Style |= FAlignment == taRightJustify ? ES_RIGHT : FAlignment == taCenter ? ES_CENTER : ES_LEFT;
  if (BasePasswordChar() != 0)
    Params.Style |= ES_PASSWORD;
  else if (FAlignment != taLeftJustify)
    Params.Style |= ES_MULTILINE;
  if (FDataLink && ReadOnly()) Params.Style |= ES_READONLY;
}

template <class B> void TQORDbEditLink<B>::WMNCPaint(TMessage& Message) {
  B::WMNCPaint(Message);
  if (FFlat) FlattenControl();
}

template <class B> void TQORDbEditLink<B>::CMMouseEnter(TMessage& Message) {
  B::CMMouseEnter(Message);
  FHover = true;
  // The border changes at once on the window DC; the invalidation makes a backend that presents
  // only repainted areas (the window) show it too.
  if (FFlat) {
    FlattenControl();
    this->Invalidate();
  }
  if (FOnMouseEnter) FOnMouseEnter(this);
}

template <class B> void TQORDbEditLink<B>::CMMouseLeave(TMessage& Message) {
  B::CMMouseLeave(Message);
  FHover = false;
  if (FFlat) {
    FlattenControl();
    this->Invalidate();
  }
  if (FOnMouseExit) FOnMouseExit(this);
}

template <class B> void TQORDbEditLink<B>::CMEnabledChanged(TMessage& Message) {
  using vcl::clNone;
  B::CMEnabledChanged(Message);
  if (this->Enabled()) {
    UpdateColors();
  } else if (const TColor c = FColors.Plain(false, ReadOnly(), FFocused); c != clNone) {
    // clNone is never painted: the disabled colour falls back to the read-write one.
    this->SetColor(c);
  }
}

template <class B> void TQORDbEditLink<B>::CMFontChanged(TMessage& Message) {
  B::CMFontChanged(Message);
  UpdateColors();
  DisplayText();
}

} // namespace qor
