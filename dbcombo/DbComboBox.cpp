// TQORDbCustomComboBox and TQORDBComboBox.
#include "dbcombo/DbComboBox.h"

#include "base/QORSettings.h"
#include "dbedit/DbEditLinkImpl.h"
#include "platform/rtl/Services.h"

namespace qor {

using namespace vcl;

template class TQORDbEditLink<TCustomComboBox>;

VCL_IMPLEMENT_CLASS(TQORDbCustomComboBox, TCustomComboBox)

void TQORDbCustomComboBox::DeclareProperties(TPropertyTable<TQORDbCustomComboBox>& P) {
  using L = TQORDbCustomComboBoxBase;
  using C = TQORDbCustomComboBox;
  P.Add("DataSource", &L::DataSource, &L::SetDataSource);
  P.Add("DataField", &L::DataField, &L::SetDataField);
  P.Add("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  P.Add("ItemIndexChange", &C::ItemIndexChange, &C::SetItemIndexChange);
  P.Add("Flat", &L::Flat, &L::SetFlat).Default(false);
  P.Add("FlatBorder", &L::FlatBorder, &L::SetFlatBorder).Default(2);
  P.Add("Color_Defaults", &L::Color_Defaults, &L::SetColor_Defaults).Default(true).Stored(false);
  P.Add("ColorRW", &L::ColorRW, &L::SetColorRW).Default(clWindow);
  P.Add("ColorRO", &L::ColorRO, &L::SetColorRO).Default(static_cast<TColor>(0xCCBDB5));
  P.Add("ColorFocus", &L::ColorFocus, &L::SetColorFocus).Default(clWindow);
  P.Add("ColorDisabled", &L::ColorDisabled, &L::SetColorDisabled).Default(clBtnFace);
  P.Add("ColorBorderFocus", &L::ColorBorderFocus, &L::SetColorBorderFocus).Default(clWindowFrame);
  P.Add("ColorBorderUnfocus", &L::ColorBorderUnfocus, &L::SetColorBorderUnfocus).Default(clWindow);
  P.Add("ColorFontList", &C::ColorFontList, &C::SetColorFontList).Default(clWindowText);
  P.Add("ColorList", &C::ColorList, &C::SetColorList).Default(static_cast<TColor>(0xFFFF00));
  P.Add("ColorFontHighlight", &C::ColorFontHighlight, &C::SetColorFontHighlight).Default(clHighlightText);
  P.Add("ColorHighlight", &C::ColorHighlight, &C::SetColorHighlight).Default(static_cast<TColor>(0x0000FF));
  P.Add("Version", &L::Version, &L::SetVersion).Stored(false);
  P.Add("OnEnter", &L::OnEnter, &L::SetOnEnter);
  P.Add("OnExit", &L::OnExit, &L::SetOnExit);
  P.Add("OnMouseEnter", &L::OnMouseEnter, &L::SetOnMouseEnter);
  P.Add("OnMouseExit", &L::OnMouseExit, &L::SetOnMouseExit);
  P.Redeclare<int>("Width").Default(81);
  P.Add("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase).Default(ecNormal);
}

TQORDbCustomComboBox::TQORDbCustomComboBox(TComponent* AOwner) : TQORDbCustomComboBoxBase(AOwner) {
  SetStyle(csOwnerDrawVariable);
  SetBounds(Left(), Top(), 81, Height());
  SetItemHeight(15);
  FSavedValidChars = FValidChars;
  TQORDbCustomComboBox::SetColors2Defaults();
}

void TQORDbCustomComboBox::SetColors2Defaults() {
  TQORDbCustomComboBoxBase::SetColors2Defaults();
  FColorFontList = QORCBListFontColor;
  FColorFontHighlight = QORCBHighFontColor;
  FColorList = QORCBListColor;
  FColorHighlight = QORCBHighColor;
}

void TQORDbCustomComboBox::SetListColor(TColor& Field, TColor V) {
  if (Field == V) return;
  Field = V;
  Invalidate();
  ListBox()->Invalidate();
}

void TQORDbCustomComboBox::SetColorFontList(TColor V) { SetListColor(FColorFontList, V); }
void TQORDbCustomComboBox::SetColorList(TColor V) { SetListColor(FColorList, V); }
void TQORDbCustomComboBox::SetColorFontHighlight(TColor V) { SetListColor(FColorFontHighlight, V); }
void TQORDbCustomComboBox::SetColorHighlight(TColor V) { SetListColor(FColorHighlight, V); }

void TQORDbCustomComboBox::SetReadOnly(bool Value) {
  if (Value == ReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  FValidChars = Value ? TCharSet() : FSavedValidChars;
  UpdateColors();
  SetTabStop(!Value);
}

void TQORDbCustomComboBox::DrawItem(TCanvas& Canvas, int Index, const TRect& Rect, TOwnerDrawState State) {
  if (!Enabled()) {
    Canvas.Font()->SetColor(clInactiveCaption);
  } else if (State.Contains(odSelected) || State.Contains(odFocused)) {
    Canvas.Font()->SetColor(FColorFontHighlight);
    Canvas.Brush()->SetColor(FColorHighlight);
  } else if (!ReadOnly()) {
    Canvas.Font()->SetColor(FColorFontList);
    Canvas.Brush()->SetColor(FColorList);
  }
  TCustomComboBox::DrawItem(Canvas, Index, Rect, State);
}

void TQORDbCustomComboBox::SetItemIndex(int Value) {
  if (Value == ItemIndex()) return;
  TCustomComboBox::SetItemIndex(Value);
  if (FItemIndexChange) Change();
}

bool TQORDbCustomComboBox::IsIntegerField(const String& N) const {
  return LinkFieldTypeIn(FDataLink, N, {ftSmallint, ftInteger, ftWord, ftLargeint});
}

bool TQORDbCustomComboBox::IsStringField(const String& N) const {
  return LinkFieldTypeIn(FDataLink, N, {ftString, ftFixedChar, ftWideString});
}

void TQORDbCustomComboBox::SetCheckedDataField(const String& Value,
                                               bool (TQORDbCustomComboBox::*Test)(const String&) const,
                                               const String& Message) {
  if (FDataLink->Active() && !Value.empty() && !(this->*Test)(Value))
    throw EInvalidFieldType(WrongFieldTypeText(*this, FDataLink, Message, Value));
  TQORDbCustomComboBoxBase::SetDataField(Value);
}

void TQORDbCustomComboBox::CheckActiveField(bool (TQORDbCustomComboBox::*Test)(const String&) const,
                                            const String& Message) {
  if (!FDataLink->Active() || DataField().empty()) return;
  if (!(this->*Test)(DataField())) throw EInvalidFieldType(WrongFieldTypeText(*this, FDataLink, Message, DataField()));
}

void TQORDbCustomComboBox::SetupItems() {
  if (FItemsLoaded) return;
  FItemsLoaded = true;
  LoadItems();
  FSavedItemIndex = ItemIndex();
}

void TQORDbCustomComboBox::SetParent(TWinControl* AParent) {
  TQORDbCustomComboBoxBase::SetParent(AParent);
  if (AParent) SetupItems();
}

void TQORDbCustomComboBox::Loaded() {
  TQORDbCustomComboBoxBase::Loaded();
  SetupItems();
}

bool TQORDbCustomComboBox::EditOrBeep() {
  if (!Field()) return true;   // unbound: an ordinary combo
  if (FDataLink->Edit()) return true;
  MessageBeep(0);
  return false;
}

void TQORDbCustomComboBox::DataChange(TObject*) {
  // A list the user has down is never overwritten by a record load.
  if (Style() != csSimple && DroppedDown()) return;
  const TLoadGuard guard(*this);
  if (TField* f = Field()) {
    const String text = f->IsNull() ? String() : f->Text();
    SetItemIndex(text.empty() ? -1 : Items()->IndexOf(text));
    // The text as it is, also when it is no item (the selection then stays -1).
    SetShownText(text);
  } else {
    SetShownText(Designing() ? Name() : String());
  }
  FHeldText = Text();
}

void TQORDbCustomComboBox::UpdateData(TObject*) {
  if (TField* f = Field()) f->SetText(Text());
}

void TQORDbCustomComboBox::Complete() {
  const String typed = Text();
  if (typed.empty()) return;
  const int i = IndexOfPrefix(typed);
  if (i < 0) return;
  const String item = Items()->Get(i);
  if (item != typed || ItemIndex() != i) SetItemIndex(i);
  const int l = static_cast<int>(Length(typed));
  SetSelStart(l);
  SetSelLength(static_cast<int>(Length(item)) - l);
}

void TQORDbCustomComboBox::Change() {
  const bool complete = FCompletionAllowed && FAutoComplete && !FDataChanging;
  FCompletionAllowed = false;
  if (FDataChanging) {
    // A record load is not the user's: it neither edits nor marks.
    TCustomComboBox::Change();
    return;
  }
  if (ReadOnly()) SetItemIndex(FSavedItemIndex);
  if (complete) Complete();
  if (Field() && !FDataLink->Edit()) return;
  TCustomComboBox::Change();
  if (!IsAlive(this)) return;
  if (Field()) FDataLink->Modified();
}

void TQORDbCustomComboBox::Click() {
  if (Field()) FDataLink->Edit();
  TCustomComboBox::Click();
  if (!IsAlive(this)) return;
  if (Field() && FDataLink->Editing()) FDataLink->Modified();
}

void TQORDbCustomComboBox::DropDown() {
  FSavedItemIndex = ItemIndex();
  TCustomComboBox::DropDown();
}

void TQORDbCustomComboBox::KeyDown(Word& Key, TShiftState Shift) {
  // Only a typed printable character (KeyPress) allows completion.
  FCompletionAllowed = false;
  TCustomComboBox::KeyDown(Key, Shift);
  if (Key == 0 || !IsAlive(this)) return;
  if (Shift.Contains(ssAlt)) return;   // Alt+Down opens the list: CB_SHOWDROPDOWN asks the link
  const bool moves = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT ||
                     ((Key == VK_HOME || Key == VK_END) && (Style() == csDropDownList || DroppedDown()));
  if (Key == VK_DELETE || moves) {
    if (!EditOrBeep()) Key = 0;   // the selection does not move, the text stays
  }
}

void TQORDbCustomComboBox::KeyPress(Char& Key) {
  TCustomComboBox::KeyPress(Key);
  if (Key == 0 || !IsAlive(this)) return;
  KeyProcess(Key);
}

void TQORDbCustomComboBox::KeyProcess(Char& Key) {
  if (Key == 13 && QOREnterAsTab) {
    Key = 0;
    MoveToNextControl(false);
    return;
  }
  if (FValidChars.Empty()) {
    Key = 0;
    MessageBeep(0);
    return;
  }
  if (Key >= 32 && (!FValidChars.Contains(Key) || (Field() && TypedTextIsStored() && !Field()->IsValidChar(Key)))) {
    Key = 0;
    MessageBeep(0);
    return;
  }
  if (Key == 8 || Key == 22 || Key == 24 || Key >= 32) {
    if (!EditOrBeep()) {
      Key = 0;
      return;
    }
    FCompletionAllowed = Key >= 32;
  } else if (Key == 27) {
    FDataLink->Reset();
    SelectAll();
    Key = 0;
  }
}

void TQORDbCustomComboBox::WndProc(TMessage& M) {
  if (!Designing()) {
    if (M.Msg == WM_COMMAND && ((M.WParam >> 16) & 0xFFFF) == CBN_SELCHANGE) {
      if (!EditOrBeep()) {
        UndoUserSelection();
        if (Style() != csSimple) PostMessage(Handle(), CB_SHOWDROPDOWN, 0, 0);
        return;
      }
    } else if (M.Msg == CB_SHOWDROPDOWN) {
      if (M.WParam != 0) {
        if (!Enabled() || DroppedDown()) return;
        if (!EditOrBeep()) return;   // nothing opens on a dataset that cannot be edited
      } else if (Field() && !FDataLink->Editing()) {
        TCustomComboBox::WndProc(M);
        DataChange(this);   // the field's text comes back
        return;
      }
    }
  }
  TCustomComboBox::WndProc(M);
}

void TQORDbCustomComboBox::CMExit(TMessage&) {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SelectAll();
    SetFocus();
    throw;
  }
  SetFocused(false);
  UpdateColors();
  DoExit();
}

// ---- TQORDBComboBox ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDBComboBox, TQORDbCustomComboBox)

void TQORDBComboBox::DeclareProperties(TPropertyTable<TQORDBComboBox>& P) {
  using C = TQORDBComboBox;
  P.Add("AutoComplete", &C::AutoComplete, &C::SetAutoComplete).Default(true);
  P.Add("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDown);
  P.AddCustom<TStrings*>(
      "Items", [](const C* O) { return const_cast<C*>(O)->Items(); },
      [](C* O, TStrings* const& V) { O->SetItems(V); });
  P.Add("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(false);
  RepublishComboSet(P);
}

TQORDBComboBox::TQORDBComboBox(TComponent* AOwner) : TQORDbCustomComboBox(AOwner) { SetStyle(csDropDown); }

void TQORDBComboBox::SetText(const String& Value) {
  if (Value == Text()) return;
  // Editing starts first: from browse state it reloads the record, which would otherwise put
  // the field's text back over the value.
  const String value = Value;
  const bool marks = Field() && !FDataChanging && FDataLink->Edit();
  SetItemIndex(Items()->IndexOf(value));
  SetShownText(value);
  if (marks) FDataLink->Modified();
}

} // namespace qor
