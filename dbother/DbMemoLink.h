// The data-aware memo protocol, written once over the platform memo and the platform rich edit.
//
// TQORDbMemoLink<Base> sits on TQORDbEditLink<Base> (the link, the appearance, the enter and exit
// plumbing) and replaces the steps in which a multi-line editor of blob content differs from a
// single-line edit: blob content loaded on demand (AutoDisplay, LoadMemo, the loaded flag, an
// unloaded blob shown as "(label)" and read-only at the window level), the key rules, the clipboard
// messages, Change marking the link only once the content is loaded, the focus flag without select-
// all, the exit with its single retry, and null handling that lets the user know (a Clear that
// raises reaches the caller, a read-only link only beeps). Content that is not valid UTF-8 keeps
// the control read-only at the window level, so its bytes are replaced only after Ctrl+N.
//
// The memo (TQORDbMemo, Base = TCustomMemo) loads and stores the field's bytes as they are; the
// rich edit (TQORDbRichEdit, Base = TCustomRichEdit) loads them through its Lines (rich text when
// they start so) and stores rich text in a blob field, plain text in any other. Where the two
// differ in a key or clipboard step, the step says so with IsRich.
#pragma once

#include "dbedit/DbEditLink.h"
#include "platform/controls/RichEdit.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

#include <type_traits>

namespace qor {

template <class Base> class TQORDbMemoLink : public TQORDbEditLink<Base> {
  using Link = TQORDbEditLink<Base>;

public:
  static constexpr bool IsRich = std::is_base_of_v<vcl::TCustomRichEdit, Base>;

  explicit TQORDbMemoLink(vcl::TComponent* AOwner) : Link(AOwner) {
    // No active-change step: the memo has no field type to check and no length to take.
    this->FDataLink->SetOnActiveChange(nullptr);
  }

  /// Load blob content on every data change (else on Enter, a double click or a paste).
  bool AutoDisplay() const { return FAutoDisplay; }
  void SetAutoDisplay(bool Value) {
    if (Value == FAutoDisplay) return;
    FAutoDisplay = Value;
    if (Value) LoadMemo();
  }
  /// The platform memo's alignment (the edit's alignment style does not apply to a memo).
  vcl::TAlignment Alignment() const { return Base::Alignment(); }
  void SetAlignment(vcl::TAlignment V) { Base::SetAlignment(V); }
  /// The lines hold the field's content (typing edits the value).
  bool MemoLoaded() const { return FMemoLoaded; }

  void SetDataField(const String& Value) override { this->FDataLink->SetFieldName(Value); }

  /// Loads an unloaded blob into the control; a content too large shows the error in parentheses.
  virtual void LoadMemo() {
    TField* f = this->Field();
    if (FMemoLoaded || !f || !f->IsBlob()) return;
    try {
      LoadContent(f);
      FMemoLoaded = true;
    } catch (const CapacityException& E) {
      this->AssignUnlimited(vcl::Format("(%s)", E.Message()));
      FMemoLoaded = false;
    }
    EditingChange(this);
  }

  /// Starts editing the dataset unless it already is; False when it cannot (the caller beeps).
  bool BeginEditing() {
    if (this->FDataLink->Editing()) return true;
    return this->FDataLink->Edit();
  }

  void SetNull(bool Value) {
    TField* f = this->Field();
    if (Value && f && f->Required()) Value = false;
    if (Value == this->FNull) return;
    if (Value && f && !f->IsNull()) {
      // A link that cannot edit only beeps; a Clear the field refuses reaches the caller unchanged.
      if (!this->FDataLink->Edit()) {
        vcl::MessageBeep(0);
        return;
      }
      f->Clear();
      this->FNull = true;
    } else {
      this->FNull = Value;
      if (!Value && !FMemoLoaded) LoadMemo();
    }
    if (!this->ReadOnly()) this->SetModified(true);
    DisplayText();
    EditingChange(this);
  }

  void DisplayText() override {
    if (this->FNull) this->SetShownText(String());
  }

  void DataChange(TObject*) override {
    using namespace vcl;
    if (TField* f = this->Field()) {
      this->FNull = f->IsNull();
      if (f->IsBlob()) {
        if (FAutoDisplay || (this->FDataLink->Editing() && FMemoLoaded)) {
          FMemoLoaded = false;
          LoadMemo();
        } else {
          this->SetShownText(Format("(%s)", f->DisplayLabel()));
          FMemoLoaded = false;
        }
      } else {
        this->SetShownText(this->IsFocusedFlag() && this->FDataLink->CanModify() ? f->Text() : f->DisplayText());
        FMemoLoaded = true;
      }
    } else {
      this->SetShownText(this->Designing() ? this->Name() : String());
      FMemoLoaded = false;
    }
    EditingChange(this);
    if (this->HandleAllocated()) RedrawWindow(this, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  }

  void EditingChange(TObject*) override {
    this->SetWindowReadOnly(!(this->FDataLink->Editing() && FMemoLoaded && this->Engine().ValidUtf8()));
  }

  void UpdateData(TObject*) override {
    TField* f = this->Field();
    if (!f) return;
    if (this->FNull) f->Clear();
    else StoreContent(f);
  }

  void SetFocusedFlag(bool Value) {
    if (Value == this->IsFocusedFlag()) return;
    Link::SetFocused(Value);  // stores and re-colours; the memo has no select-all
    if (!this->Field() || !this->Field()->IsBlob()) this->FDataLink->Reset();
  }

protected:
  using CapacityException = std::conditional_t<IsRich, vcl::EOutOfResources, vcl::EInvalidOperation>;

  /// Puts the field's content into the lines.
  virtual void LoadContent(TField* F) {
    if constexpr (IsRich) this->LoadFromBytes(F->AsString());
    else this->Lines()->SetText(F->AsString());
  }
  /// Writes the content into the field.
  virtual void StoreContent(TField* F) {
    if constexpr (IsRich) {
      if (F->IsBlob()) {
        F->SetAsString(this->SaveToBytes());
        return;
      }
    }
    F->SetAsString(this->Text());
  }

  void Change() override {
    if (FMemoLoaded) this->FDataLink->Modified();
    FMemoLoaded = true;
    Base::Change();
  }

  void KeyPress(Char& Key) override {
    if (Key == 14 && this->AllowKbdNull()) {
      Key = 0;
      if (this->Field() && !this->FDataLink->CanModify()) {
        vcl::MessageBeep(0);
        return;
      }
      SetNull(true);
      if (this->OnNull()) this->OnNull()(this);
    } else if (Key >= 32) {
      if (this->ReadOnly()) {
        Key = 0;
        vcl::MessageBeep(0);
      } else if (this->FNull) {
        this->FDataLink->Edit();
        SetNull(false);
      }
    } else if (Key == 1) {
      this->SelectAll();
      Key = 0;
    }
    Base::KeyPress(Key);
    if (!FMemoLoaded) {
      if (Key == 13) LoadMemo();
      Key = 0;
      return;
    }
    if (Key >= 32 && this->Field() && !this->Field()->IsValidChar(Key)) {
      vcl::MessageBeep(0);
      Key = 0;
    }
    const bool edits = Key == 8 || Key == 9 || Key == 10 || Key == 13 || Key == 24 || Key >= 32;
    if (edits || Key == 22) {
      if (Key == 22 && IsRich) SetNull(false);
      if (!StartEditing()) {
        Key = 0;
        return;
      }
      if (Key == 22 && !IsRich) SetNull(false);
    } else if (Key == 27) {
      this->FDataLink->Reset();
    }
  }

  void KeyDown(Word& Key, TShiftState Shift) override {
    using namespace vcl;
    Base::KeyDown(Key, Shift);
    if (!FMemoLoaded) return;
    const bool shiftInsert = Key == VK_INSERT && Shift.Contains(ssShift);
    if constexpr (IsRich) {
      const bool ctrlV = Key == 'V' && Shift.Contains(ssCtrl);
      if (Key == VK_DELETE || Key == VK_BACK || shiftInsert || ctrlV || (Key == 'X' && Shift.Contains(ssCtrl))) {
        if (ctrlV) SetNull(false);
        if (!StartEditing()) Key = 0;
      }
    } else {
      if (Key == VK_DELETE || shiftInsert) {
        if (shiftInsert) SetNull(false);
        if (!StartEditing()) Key = 0;
      }
    }
  }

  void WMCut(TMessage& Message) override {
    if (this->ReadOnly() || !StartEditing()) return;
    Base::WMCut(Message);
  }
  void WMUndo(TMessage& Message) override {
    if (this->ReadOnly() || !StartEditing()) return;
    Base::WMUndo(Message);
  }
  void WMPaste(TMessage& Message) override {
    if (this->ReadOnly() || !StartEditing()) return;
    SetNull(false);
    Base::WMPaste(Message);
  }
  void WMLButtonDblClk(TMessage& Message) override {
    if (FMemoLoaded) Base::WMLButtonDblClk(Message);
    else LoadMemo();
  }

  void CMEnter(TMessage&) override {
    SetFocusedFlag(true);
    this->DoEnter();
    if (vcl::SysLocale.FarEast && this->FDataLink->CanModify()) this->SetWindowReadOnly(false);
  }

  void CMExit(TMessage&) override {
    try {
      this->FDataLink->UpdateRecord();
    } catch (...) {
      this->FDataLink->Edit();
      try {
        this->FDataLink->UpdateRecord();
      } catch (...) {
        this->SetFocus();
        throw;
      }
    }
    SetFocusedFlag(false);
    this->DoExit();
  }

  void CMFontChanged(TMessage& Message) override {
    Base::CMFontChanged(Message);
    this->UpdateColors();
  }

  void CreateParams(vcl::TCreateParams& Params) override {
    Link::CreateParams(Params);
    // The alignment is the platform memo's own.
    Params.Style &= ~(vcl::ES_LEFT | vcl::ES_RIGHT | vcl::ES_CENTER);
    if (Base::Alignment() == vcl::taRightJustify) Params.Style |= vcl::ES_RIGHT;
    if (Base::Alignment() == vcl::taCenter) Params.Style |= vcl::ES_CENTER;
  }

  /// The link's Edit (the memo) or BeginEditing (the rich edit); a bound control that cannot edit
  /// beeps and changes nothing.
  bool StartEditing() {
    const bool ok = IsRich ? BeginEditing() : this->FDataLink->Edit();
    if (!ok && this->Field()) {
      vcl::MessageBeep(0);
      return false;
    }
    return true;
  }

  bool FMemoLoaded = false;
  bool FAutoDisplay = true;
};

/// The published properties the data-aware memo and rich edit declare themselves (C derives from
/// TQORDbMemoLink<Base>).
template <class Base, class C> void DeclareMemoLinkProperties(vcl::TPropertyTable<C>& P) {
  using L = TQORDbEditLink<Base>;
  using M = TQORDbMemoLink<Base>;
  P.Add("Flat", &L::Flat, &L::SetFlat).Default(false);
  P.Add("FlatBorder", &L::FlatBorder, &L::SetFlatBorder).Default(2);
  P.Add("AllowKbdNull", &L::AllowKbdNull, &L::SetAllowKbdNull).Default(true);
  P.Add("Color_Defaults", &L::Color_Defaults, &L::SetColor_Defaults).Default(true).Stored(false);
  P.Add("ColorBorderFocus", &L::ColorBorderFocus, &L::SetColorBorderFocus).Default(vcl::clWindowFrame);
  P.Add("ColorBorderUnfocus", &L::ColorBorderUnfocus, &L::SetColorBorderUnfocus).Default(vcl::clWindow);
  P.Add("ColorDisabled", &L::ColorDisabled, &L::SetColorDisabled).Default(vcl::clBtnFace);
  P.Add("ColorFocus", &L::ColorFocus, &L::SetColorFocus).Default(vcl::clWindow);
  P.Add("ColorRO", &L::ColorRO, &L::SetColorRO).Default(static_cast<TColor>(0xCCBDB5));
  P.Add("ColorRW", &L::ColorRW, &L::SetColorRW).Default(vcl::clWindow);
  P.Add("DataField", &L::DataField, &L::SetDataField);
  P.Add("DataSource", &L::DataSource, &L::SetDataSource);
  P.Add("ReadOnly", &L::ReadOnly, &L::SetReadOnly).Default(false);
  P.Add("Version", &L::Version, &L::SetVersion).Stored(false);
  P.Add("AutoDisplay", &M::AutoDisplay, &M::SetAutoDisplay).Default(true);
  P.Add("OnEnter", &L::OnEnter, &L::SetOnEnter);
  P.Add("OnExit", &L::OnExit, &L::SetOnExit);
  P.Add("OnNull", &L::OnNull, &L::SetOnNull);
  P.Add("OnMouseEnter", &L::OnMouseEnter, &L::SetOnMouseEnter);
  P.Add("OnMouseExit", &L::OnMouseExit, &L::SetOnMouseExit);
}

/// The platform memo properties and events both republish (C derives from TCustomMemo).
template <class C> void RepublishMemoSet(vcl::TPropertyTable<C>& P) {
  using namespace vcl;
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Add("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment).Default(taLeftJustify);
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("BorderStyle", &TCustomMemo::BorderStyle, &TCustomMemo::SetBorderStyle).Default(bsSingle);
  PublishCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  P.Add("HideSelection", &TCustomMemo::HideSelection, &TCustomMemo::SetHideSelection).Default(true);
  PublishIme(P);
  P.Add("MaxLength", &TCustomMemo::MaxLength, &TCustomMemo::SetMaxLength).Default(0);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  PublishHints(P);
  P.Add("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(vcl::ssNone);
  PublishTabs(P, true);
  PublishVisible(P);
  P.Add("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).Default(true);
  P.Add("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(false);
  P.Add("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(true);
  P.Add("OnChange", &TCustomMemo::OnChange, &TCustomMemo::SetOnChange);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

} // namespace qor
