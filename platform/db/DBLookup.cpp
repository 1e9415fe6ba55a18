// TDBLookupDropList and TDBLookupComboBox.
#include "platform/db/DBLookup.h"

#include "platform/controls/Input.h"
#include "platform/rtl/Services.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Ticks.h"

#include <algorithm>

namespace vcl {

TShortCut ShortCut(Word Key, TShiftState Shift) {
  TShortCut s = static_cast<TShortCut>(Key & 0xFF);
  if (Shift.Contains(ssShift)) s |= scShift;
  if (Shift.Contains(ssCtrl)) s |= scCtrl;
  if (Shift.Contains(ssAlt)) s |= scAlt;
  return s;
}

namespace {

enum class TKeyKind { Other, Text, Integer, Float, Boolean, DateTime };

TKeyKind KindOf(TFieldType T) {
  switch (T) {
  case ftString:
  case ftFixedChar:
  case ftWideString:
  case ftMemo:
  case ftFmtMemo: return TKeyKind::Text;
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint: return TKeyKind::Integer;
  case ftFloat:
  case ftCurrency:
  case ftBCD: return TKeyKind::Float;
  case ftBoolean: return TKeyKind::Boolean;
  case ftDate:
  case ftTime:
  case ftDateTime: return TKeyKind::DateTime;
  default: return TKeyKind::Other;
  }
}

/// Two keys of the same kind are equal (an integer and a float key compare as numbers).
bool SameKeyValue(const Variant& A, const Variant& B) {
  if (A.IsNull() || B.IsNull()) return A.IsNull() && B.IsNull();
  const TVarType ta = A.VarType(), tb = B.VarType();
  const auto numeric = [](TVarType T) {
    return T == TVarType::varInt64 || T == TVarType::varDouble || T == TVarType::varCurrency;
  };
  if (ta != tb && numeric(ta) && numeric(tb)) return A.AsDouble() == B.AsDouble();
  return A == B;
}

void DrawArrowButton(TCanvas& C, const TRect& Button, bool Enabled) {
  C.Brush()->SetColor(clBtnFace);
  C.FillRect(Button);
  DrawBevel(C, Button, clBtnHighlight, clBtnShadow);
  C.Pen()->SetColor(Enabled ? clBtnText : clGrayText);
  const int cx = (Button.Left + Button.Right) / 2, cy = (Button.Top + Button.Bottom) / 2 - 1;
  for (int i = 0; i < 4; ++i) {
    C.MoveTo(cx - 3 + i, cy + i);
    C.LineTo(cx + 4 - i, cy + i);
  }
}

} // namespace

// ---- the list source's link ----------------------------------------------------------------------

/// Tells the combo when the list dataset opens, closes or changes; scrolling it changes nothing.
class TDBLookupComboBox::TListSourceLink : public TDataLink {
public:
  explicit TListSourceLink(TDBLookupComboBox* Owner) : FOwner(Owner) {}
  /// Called by the combo's destructor: no callback reaches it afterwards.
  void Detach() { FOwner = nullptr; }

protected:
  void ActiveChanged() override {
    if (FOwner) FOwner->ListActiveChange();
  }
  void RecordChanged(TField*) override {
    if (FOwner) FOwner->ListDataChanged();
  }
  void DataSetScrolled() override {}

private:
  TDBLookupComboBox* FOwner;
};

// ---- TDBLookupDropList -----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDBLookupDropList, TCustomControl)
VCL_NO_PROPERTIES(TDBLookupDropList)

TDBLookupDropList::TDBLookupDropList(TComponent* AOwner, TDBLookupComboBox* Combo)
    : TCustomControl(AOwner), FCombo(Combo) {
  FColor = clWindow;
  SetParentColor(false);
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque};
}

int TDBLookupDropList::VisibleRows() const {
  const int h = FCombo->RowHeight();
  return h > 0 ? std::max(1, ClientHeight() / h) : 1;
}

void TDBLookupDropList::SetTopIndex(int Value) {
  Value = std::min(Value, FCombo->RowCount() - VisibleRows());
  Value = std::max(Value, 0);
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  Invalidate();
}

void TDBLookupDropList::SetItemIndex(int Value) {
  const int count = FCombo->RowCount();
  Value = count == 0 ? -1 : std::clamp(Value, -1, count - 1);
  if (Value != FItemIndex) {
    FItemIndex = Value;
    Invalidate();
  }
  if (FItemIndex < 0) return;
  if (FItemIndex < FTopIndex) SetTopIndex(FItemIndex);
  else if (FItemIndex >= FTopIndex + VisibleRows()) SetTopIndex(FItemIndex - VisibleRows() + 1);
}

int TDBLookupDropList::RowAt(int Y) const {
  const int h = FCombo->RowHeight();
  if (Y < 0 || h <= 0) return -1;
  const int row = FTopIndex + Y / h;
  return row < FCombo->RowCount() ? row : -1;
}

void TDBLookupDropList::Paint() {
  TCanvas& c = *Canvas();
  const TRect client = ClientRect();
  c.Brush()->SetColor(Color());
  c.FillRect(client);
  FRowsPainted = 0;
  const int h = FCombo->RowHeight();
  const int count = FCombo->RowCount();
  // Only the rows in view are read and painted, however long the list.
  const int last = std::min(count, FTopIndex + VisibleRows() + 1);
  for (int i = FTopIndex; i < last; ++i) {
    const int top = (i - FTopIndex) * h;
    const TRect row{0, top, client.Right, top + h};
    c.Font()->Assign(FCombo->Font());
    if (i == FItemIndex) {
      c.Brush()->SetColor(clHighlight);
      c.Font()->SetColor(clHighlightText);
    } else {
      c.Brush()->SetColor(Color());
    }
    c.FillRect(row);
    // Several list fields share the width in equal columns.
    const std::vector<String>& texts = FCombo->RowTexts(i);
    const int n = std::max<int>(1, static_cast<int>(texts.size()));
    const int w = client.Right / n;
    for (int k = 0; k < static_cast<int>(texts.size()); ++k) {
      const TRect cell{k * w, top, k + 1 == n ? client.Right : (k + 1) * w, top + h};
      c.TextRect(cell, cell.Left + 2, top + 1, texts[static_cast<size_t>(k)]);
    }
    ++FRowsPainted;
  }
}

void TDBLookupDropList::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int row = RowAt(Y);
  if (row >= 0) SetItemIndex(row);
}

void TDBLookupDropList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const int row = RowAt(Y);
  if (row < 0) return;
  SetItemIndex(row);
  if (TDropDownHost* h = DropDownShowing(this)) h->CloseUp(true);
}

// ---- TDBLookupComboBox -----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDBLookupComboBox, TCustomControl)

void TDBLookupComboBox::DeclareProperties(TPropertyTable<TDBLookupComboBox>& P) {
  using C = TDBLookupComboBox;
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  PublishColor(P, clWindow);
  PublishCtl3D(P);
  P.Add("DataField", &C::DataField, &C::SetDataField);
  P.Add("DataSource", &C::DataSource, &C::SetDataSource);
  PublishDrag(P, true);
  P.Add("DropDownAlign", &C::DropDownAlign, &C::SetDropDownAlign).Default(taLeftJustify);
  P.Add("DropDownRows", &C::DropDownRows, &C::SetDropDownRows).Default(7);
  P.Add("DropDownWidth", &C::DropDownWidth, &C::SetDropDownWidth).Default(0);
  PublishEnabled(P);
  PublishFont(P);
  PublishIme(P);
  P.Add("KeyField", &C::KeyField, &C::SetKeyField);
  P.Add("ListField", &C::ListField, &C::SetListField);
  P.Add("ListFieldIndex", &C::ListFieldIndex, &C::SetListFieldIndex).Default(0);
  P.Add("ListSource", &C::ListSource, &C::SetListSource);
  P.Add("NullValueKey", &C::NullValueKey, &C::SetNullValueKey).Default(TShortCut(0));
  PublishParentColor(P, false);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  PublishHints(P);
  P.Add("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  PublishTabs(P, true);
  PublishVisible(P);
  PublishMouseEvents(P, true);
  P.Add("OnCloseUp", &C::OnCloseUp, &C::SetOnCloseUp);
  PublishDragEvents(P, true);
  P.Add("OnDropDown", &C::OnDropDown, &C::SetOnDropDown);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

TDBLookupComboBox::TDBLookupComboBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FColor = clWindow;
  SetParentColor(false);
  SetTabStop(true);
  // No csClickEvents: Click runs for a choice, not for a press on the control.
  FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks, csFixedHeight, csOpaque};
  FRowHeight = FontMetrics().TextHeight(*Font()) + 3;
  SetBounds(0, 0, 145, FontMetrics().TextHeight(*Font()) + 10);
  FDataLink = new TFieldDataLink();
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* S) { DataChange(S); });
  FDataLink->SetOnUpdateData([this](TObject* S) { UpdateData(S); });
  FDataLink->SetOnActiveChange([this](TObject*) { DataActiveChange(); });
  FDataLink->SetOnEditingChange([this](TObject*) { Invalidate(); });
  FListLink = new TListSourceLink(this);
  FHost = new TDropDownHost(this);
  FHost->OnCloseUp = [this](TDropDownHost*, bool Accepted) { ListClosed(Accepted); };
  FList = new TDBLookupDropList(this, this);
}

TDBLookupComboBox::~TDBLookupComboBox() {
  if (FHost) {
    FHost->OnCloseUp = nullptr;
    FHost->CloseUp(false);
  }
  static_cast<TListSourceLink*>(FListLink)->Detach();
  delete FListLink;
  FListLink = nullptr;
  FDataLink->SetOnDataChange(nullptr);
  FDataLink->SetOnUpdateData(nullptr);
  FDataLink->SetOnActiveChange(nullptr);
  FDataLink->SetOnEditingChange(nullptr);
  delete FDataLink;
  FDataLink = nullptr;
}

// ---- binding ---------------------------------------------------------------------------------------

void TDBLookupComboBox::SetDataSource(TDataSource* Value) {
  if (Value && Value == ListSource()) DatabaseError("circular data link", this);
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TDBLookupComboBox::SetDataField(const String& Value) {
  FDataLink->SetFieldName(Value);
  CheckKeyType();
}

void TDBLookupComboBox::SetListSource(TDataSource* Value) {
  if (Value && Value == DataSource()) DatabaseError("circular data link", this);
  if (Value == ListSource()) return;
  FListLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
  ListActiveChange();
}

void TDBLookupComboBox::SetKeyField(const String& Value) {
  if (Value == FKeyField) return;
  FKeyField = Value;
  ListActiveChange();
}

void TDBLookupComboBox::SplitListFields() {
  FListFields.clear();
  size_t start = 0;
  while (start <= FListField.size()) {
    const size_t semi = FListField.find(';', start);
    const String part = Trim(FListField.substr(start, semi == String::npos ? String::npos : semi - start));
    if (!part.empty()) FListFields.push_back(part);
    if (semi == String::npos) break;
    start = semi + 1;
  }
}

void TDBLookupComboBox::SetListField(const String& Value) {
  if (Value == FListField) return;
  FListField = Value;
  SplitListFields();
  ListActiveChange();
}

void TDBLookupComboBox::SetListFieldIndex(int Value) {
  Value = std::max(Value, 0);
  if (Value == FListFieldIndex) return;
  FListFieldIndex = Value;
  FSearchText.clear();
  ShowText();
}

void TDBLookupComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove || !AComponent || !FDataLink) return;
  if (AComponent == DataSource()) FDataLink->SetDataSource(nullptr);
  if (FListLink && AComponent == ListSource()) {
    FListLink->SetDataSource(nullptr);
    ListActiveChange();
  }
}

void TDBLookupComboBox::CheckListFields() const {
  TDataSet* ds = ListDataSet();
  if (!FListLink->Active() || !ds) return;
  // FieldByName names the missing field and the dataset.
  if (!FKeyField.empty()) ds->FieldByName(FKeyField);
  for (const String& f : FListFields) ds->FieldByName(f);
}

void TDBLookupComboBox::CheckKeyType() const {
  TField* data = Field();
  TDataSet* ds = ListDataSet();
  if (!data || !FListLink->Active() || !ds || FKeyField.empty()) return;
  TField* key = ds->FindField(FKeyField);
  if (!key) return;
  const TKeyKind a = KindOf(data->DataType()), b = KindOf(key->DataType());
  if (a == b && a != TKeyKind::Other) return;
  DatabaseError("Field '" + data->FieldName() + "' of type " + FieldTypeName(data->DataType()) +
                    " cannot hold the key field '" + key->FieldName() + "' of type " +
                    FieldTypeName(key->DataType()),
                this);
}

void TDBLookupComboBox::DataActiveChange() {
  if (!FDataLink->Active() && ListVisible()) FHost->CloseUp(false);
  CheckKeyType();
}

void TDBLookupComboBox::ListActiveChange() {
  FRows = TRows();
  FSearchText.clear();
  if (!FListLink->Active()) {
    if (ListVisible()) FHost->CloseUp(false);
    ShowText();
    return;
  }
  CheckListFields();
  CheckKeyType();
  ShowText();
}

void TDBLookupComboBox::ListDataChanged() {
  if (FReadingRows) return;   // our own walk over the rows
  FRows.Valid = false;
  ShowText();
  if (ListVisible()) {
    FList->SetItemIndex(FList->ItemIndex());
    FList->SetTopIndex(FList->TopIndex());
    FList->Invalidate();
  }
}

// ---- the rows --------------------------------------------------------------------------------------

TDBLookupComboBox::TRows& TDBLookupComboBox::Rows() {
  if (FRows.Valid || FReadingRows) return FRows;
  FRows = TRows();
  TDataSet* ds = ListDataSet();
  // A dataset being edited is not walked (that would post or cancel the edit): the rows come
  // when it browses again.
  if (!FListLink->Active() || !ds || ds->State() != dsBrowse || FKeyField.empty() || FListFields.empty())
    return FRows;
  TField* key = ds->FindField(FKeyField);
  std::vector<TField*> texts;
  for (const String& name : FListFields) texts.push_back(ds->FindField(name));
  if (!key || std::find(texts.begin(), texts.end(), nullptr) != texts.end()) return FRows;
  FReadingRows = true;
  ds->DisableControls();
  const TBookmark mark = ds->GetBookmark();
  try {
    FRows.Keys.reserve(static_cast<size_t>(std::max(0, ds->RecordCount())));
    for (ds->First(); !ds->Eof(); ds->Next()) {
      FRows.Keys.push_back(key->Value());
      std::vector<String> row;
      row.reserve(texts.size());
      for (TField* f : texts) row.push_back(f->Value().IsNull() ? String() : f->Value().AsString());
      FRows.Texts.push_back(std::move(row));
    }
    if (ds->BookmarkValid(mark)) ds->GotoBookmark(mark);
    ds->EnableControls();
  } catch (...) {
    ds->EnableControls();
    FReadingRows = false;
    FRows = TRows();
    throw;
  }
  FReadingRows = false;
  FRows.Valid = true;
  return FRows;
}

int TDBLookupComboBox::RowCount() { return static_cast<int>(Rows().Keys.size()); }

const std::vector<String>& TDBLookupComboBox::RowTexts(int Index) { return Rows().Texts.at(static_cast<size_t>(Index)); }

const Variant& TDBLookupComboBox::RowKey(int Index) { return Rows().Keys.at(static_cast<size_t>(Index)); }

int TDBLookupComboBox::KeyRow() {
  if (FKeyValue.IsNull()) return -1;
  const TRows& rows = Rows();
  // The row found last time is tried first, so reopening the list or moving in it by one row
  // does not scan a long list again.
  const size_t hint = static_cast<size_t>(FKeyRowHint);
  if (FKeyRowHint >= 0 && hint < rows.Keys.size() && SameKeyValue(rows.Keys[hint], FKeyValue)) return FKeyRowHint;
  for (size_t i = 0; i < rows.Keys.size(); ++i)
    if (SameKeyValue(rows.Keys[i], FKeyValue)) return FKeyRowHint = static_cast<int>(i);
  return -1;
}

// ---- the value -------------------------------------------------------------------------------------

void TDBLookupComboBox::ShowText() {
  String text;
  TDataSet* ds = ListDataSet();
  if (FListLink->Active() && ds && !FKeyValue.IsNull() && !FKeyField.empty() && !FListFields.empty()) {
    const String& shown = FListFields[static_cast<size_t>(std::min<int>(FListFieldIndex, static_cast<int>(FListFields.size()) - 1))];
    TField* key = ds->FindField(FKeyField);
    // A field whose type cannot hold the key was reported when the list opened; its records show
    // no text rather than fail every scroll.
    const bool comparable = key && (!Field() || KindOf(Field()->DataType()) == KindOf(key->DataType()));
    if (comparable && ds->FindField(shown)) {
      if (ds->State() == dsBrowse) {
        // Lookup reads the matching row without moving the cursor. A key set in code that cannot
        // be compared with the key field (a text for a number) matches no row.
        try {
          const Variant v = ds->Lookup(FKeyField, FKeyValue, shown);
          if (!v.IsNull()) text = v.AsString();
        } catch (const EConvertError&) {
        }
      } else if (FRows.Valid) {
        const int row = KeyRow();
        if (row >= 0) text = FRows.Texts[static_cast<size_t>(row)][static_cast<size_t>(&shown - FListFields.data())];
      }
    }
  }
  if (text != FShownText) {
    FShownText = text;
    Perform(CM_TEXTCHANGED, 0, 0);
  }
  Invalidate();
}

void TDBLookupComboBox::SetKeyValue(const Variant& Value) {
  FKeyValue = Value;
  ShowText();
  if (ListVisible()) FList->SetItemIndex(KeyRow());
}

void TDBLookupComboBox::DataChange(TObject*) {
  TField* f = Field();
  SetKeyValue(f ? f->Value() : Variant());
}

void TDBLookupComboBox::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FKeyValue.IsNull())
    f->Clear();
  else
    f->SetValue(FKeyValue);
}

void TDBLookupComboBox::SetReadOnly(bool Value) {
  if (Value == ReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  Invalidate();
}

bool TDBLookupComboBox::SelectKeyValue(const Variant& Key) {
  const bool bound = DataSource() != nullptr && !DataField().empty();
  if (bound && (!Field() || !FDataLink->Edit())) {
    MessageBeep(0);
    return false;
  }
  if (!bound && ReadOnly()) {
    MessageBeep(0);
    return false;
  }
  const Variant key = Key;   // Edit reloads the record, which may replace what Key refers to
  SetKeyValue(key);
  if (bound) FDataLink->Modified();
  Click();
  return true;
}

// ---- the drop-down ---------------------------------------------------------------------------------

int TDBLookupComboBox::ButtonWidth() const { return GetSystemMetrics(SM_CXVSCROLL); }

TRect TDBLookupComboBox::FrameWidths() const {
  const int w = Ctl3D() ? 2 : 1;
  return TRect{w, w, w, w};
}

void TDBLookupComboBox::DropDown() {
  if (!Enabled() || ListVisible() || !FListLink->Active()) return;
  if (FOnDropDown) FOnDropDown(this);
  if (!IsAlive(this) || !Enabled() || ListVisible() || !FListLink->Active()) return;
  const int rows = std::clamp(RowCount(), 1, FDropDownRows);
  const int width = FDropDownWidth > 0 ? FDropDownWidth : Width();
  int dx = 0;
  if (FDropDownAlign == taRightJustify) dx = Width() - width;
  else if (FDropDownAlign == taCenter) dx = (Width() - width) / 2;
  FList->SetBounds(0, 0, std::max(width, 20), rows * FRowHeight + 2);
  FList->SetTopIndex(0);
  FList->SetItemIndex(KeyRow());
  FSearchText.clear();
  const TRect frame = FrameWidths();
  FHost->DropDown(FList, ClientToScreen(TPoint{dx - frame.Left, Height() - frame.Top}));
  Invalidate();
}

void TDBLookupComboBox::CloseUp(bool Accept) { FHost->CloseUp(Accept); }

void TDBLookupComboBox::ListClosed(bool Accepted) {
  Invalidate();
  FSearchText.clear();
  if (Accepted) {
    const int chosen = FList->ItemIndex();
    if (chosen >= 0 && chosen < RowCount() && !SameKeyValue(RowKey(chosen), FKeyValue)) {
      const Variant key = RowKey(chosen);
      SelectKeyValue(key);
      if (!IsAlive(this)) return;
    }
  }
  if (FOnCloseUp) FOnCloseUp(this);
}

void TDBLookupComboBox::MoveTo(int Index) {
  const int count = RowCount();
  if (count == 0) return;
  Index = std::clamp(Index, 0, count - 1);
  if (ListVisible()) {
    FList->SetItemIndex(Index);
    return;
  }
  if (Index == KeyRow()) return;
  const Variant key = RowKey(Index);
  SelectKeyValue(key);
}

void TDBLookupComboBox::Search(Char Key) {
  const uint64_t now = Ticks().NowMs();
  if (now - FSearchTick >= 500) FSearchText.clear();
  FSearchTick = now;
  const String wanted = FSearchText + FromUtf32(std::u32string(1, Key));
  const long long length = static_cast<long long>(ToUtf32(wanted).size());
  TRows& rows = Rows();
  if (rows.Texts.empty()) return;
  const size_t column = static_cast<size_t>(std::min<int>(FListFieldIndex, static_cast<int>(FListFields.size()) - 1));
  for (size_t i = 0; i < rows.Texts.size(); ++i) {
    if (AnsiCompareText(Copy(rows.Texts[i][column], 1, length), wanted) != 0) continue;
    const int row = static_cast<int>(i);
    if (ListVisible()) {
      FList->SetItemIndex(row);
    } else if (row != KeyRow()) {
      const Variant key = rows.Keys[i];
      if (!SelectKeyValue(key)) return;   // nothing chosen: the search does not grow
      if (!IsAlive(this)) return;
    }
    FSearchText = wanted;
    return;
  }
  // No row starts with it: the character is dropped and the search stays as it was.
}

// ---- input -----------------------------------------------------------------------------------------

void TDBLookupComboBox::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0 || !IsAlive(this)) return;
  if (FNullValueKey != 0 && ShortCut(Key, Shift) == FNullValueKey) {
    Key = 0;
    if (ListVisible()) FHost->CloseUp(false);
    if (!FKeyValue.IsNull()) SelectKeyValue(Variant());
  }
}

void TDBLookupComboBox::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  if (Key == 0 || !IsAlive(this)) return;
  if (Key == 8) {
    FSearchText.clear();
  } else if (Key >= 32 && Key != 127) {
    Search(Key);
  }
}

void TDBLookupComboBox::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_KEYDOWN: {
      const Word key = static_cast<Word>(M.WParam);
      const TShiftState shift = ParamToShift(M.LParam);
      const bool alt = shift.Contains(ssAlt);
      if ((key == VK_DOWN && alt) || (key == VK_F4 && !alt)) {
        if (ListVisible()) CloseUp(true);
        else DropDown();
        return;
      }
      if (key == VK_UP && alt) {
        if (ListVisible()) CloseUp(true);
        return;
      }
      if (alt) return;
      const bool open = ListVisible();
      const int page = open ? FList->VisibleRows() : FDropDownRows;
      const int current = open ? FList->ItemIndex() : KeyRow();
      switch (key) {
        case VK_UP: MoveTo(current < 0 ? 0 : current - 1); return;
        case VK_DOWN: MoveTo(current + 1); return;
        case VK_PRIOR: MoveTo(current < 0 ? 0 : current - (page - 1)); return;
        case VK_NEXT: MoveTo(current + (page - 1)); return;
        case VK_HOME: MoveTo(0); return;
        case VK_END: MoveTo(RowCount() - 1); return;
        default: return;
      }
    }
    case WM_GETDLGCODE: M.Result = DLGC_WANTCHARS | DLGC_WANTARROWS; return;
    default: break;
  }
  TCustomControl::DefaultHandler(M);
}

void TDBLookupComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && CanFocus() && !Focused()) SetFocus();
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !IsAlive(this)) return;
  if (ListVisible())
    CloseUp(false);
  else
    DropDown();
}

void TDBLookupComboBox::CMExit(TMessage& M) {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SetFocus();
    throw;
  }
  TCustomControl::CMExit(M);
}

void TDBLookupComboBox::CMGetDataLink(TMessage& M) { M.Result = reinterpret_cast<intptr_t>(FDataLink); }

void TDBLookupComboBox::CMEnabledChanged(TMessage& M) {
  TCustomControl::CMEnabledChanged(M);
  if (!Enabled() && ListVisible()) FHost->CloseUp(false);
  Invalidate();
}

void TDBLookupComboBox::Paint() {
  TCanvas& c = *Canvas();
  const TRect client = ClientRect();
  const int bw = ButtonWidth();
  const TRect textArea{client.Left, client.Top, client.Right - bw, client.Bottom};
  c.Font()->Assign(Font());
  if (!Enabled()) c.Font()->SetColor(clGrayText);
  c.Brush()->SetColor(Color());
  c.FillRect(textArea);
  if (Focused() && !ListVisible()) {
    // The focus shows as the highlighted text, as in a fixed list.
    c.Brush()->SetColor(clHighlight);
    c.Font()->SetColor(clHighlightText);
    c.FillRect(TRect{textArea.Left + 1, textArea.Top + 1, textArea.Right - 1, textArea.Bottom - 1});
  }
  c.TextRect(textArea, 2, 1, FShownText);
  DrawArrowButton(c, TRect{client.Right - bw, client.Top, client.Right, client.Bottom}, Enabled());
}

} // namespace vcl
