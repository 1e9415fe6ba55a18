// The date-time edit's data-link protocol on top of the base library's two-part editor.
#include "dbdate/DbDateTimeEdit.h"

#include "base/QORResStrings.h"
#include "dbdate/DateEditing.h"
#include "dbnum/NumEditing.h"
#include "platform/rtl/Services.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbDateTimeEdit, TQORBaseDateTimeEdit)
void TQORDbDateTimeEdit::DeclareProperties(TPropertyTable<TQORDbDateTimeEdit>& P) {
  using C = TQORDbDateTimeEdit;
  P.Add("DataSource", &C::DataSource, &C::SetDataSource);
  P.Add("DataField", &C::DataField, &C::SetDataField);
  P.Add("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  P.Add("Color", &TControl::Color, &TControl::SetColor).Default(clBtnFace);
  P.Add("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  P.Add("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).Default(true);
  P.Add("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
  P.Add("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  P.Add("OnChange", &C::OnChange, &C::SetOnChange);
  PublishEnabled(P);
  PublishVisible(P);
  PublishTabs(P, false);
  PublishHints(P);
  PublishDrag(P, true);
  PublishMouseEvents(P, true);
  P.Add("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
  PublishParentCtl3D(P);
  P.Add("OnCanResize", &TControl::OnCanResize, &TControl::SetOnCanResize);
  P.Add("OnConstrainedResize", &TControl::OnConstrainedResize, &TControl::SetOnConstrainedResize);
  P.Add("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
  P.Add("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter);
  P.Add("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  P.Add("OnResize", &TControl::OnResize, &TControl::SetOnResize);
}

TQORDbDateTimeEdit::TQORDbDateTimeEdit(TComponent* AOwner) : TQORBaseDateTimeEdit(AOwner) {
  SetParentColor(false);
  SetColor(clBtnFace);
  FDataLink = new TFieldDataLink();
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* S) { DataChange(S); });
  FDataLink->SetOnEditingChange([this](TObject* S) { EditingChange(S); });
  FDataLink->SetOnUpdateData([this](TObject* S) { UpdateData(S); });
  FDataLink->SetOnActiveChange([this](TObject* S) { ActiveChange(S); });
  // The parts are read-only at the window level until the dataset edits.
  TQORBaseDateTimeEdit::SetReadOnly(true);
}

TQORDbDateTimeEdit::~TQORDbDateTimeEdit() {
  delete FDataLink;
  FDataLink = nullptr;
}

void TQORDbDateTimeEdit::SetDataSource(TDataSource* Value) {
  if (!(FDataLink->DataSourceFixed() && ComponentState().Contains(csLoading))) FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TQORDbDateTimeEdit::CheckField(const String& Name) const {
  TDataSet* ds = FDataLink->DataSet();
  if (Name.empty() || !ds || !ds->Active()) return;
  if (ds->FieldByName(Name)->DataType() != ftDateTime) throw EInvalidFieldType(rsDateTimeOnly());
}

void TQORDbDateTimeEdit::SetDataField(const String& Value) {
  if (FDataLink->Active()) CheckField(Value);
  FDataLink->SetFieldName(Value);
}

void TQORDbDateTimeEdit::ActiveChange(TObject*) {
  if (FDataLink->Active()) CheckField(DataField());
}

void TQORDbDateTimeEdit::SetReadOnly(bool Value) {
  if (Value == FDataLink->ReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  TQORBaseDateTimeEdit::SetReadOnly(Value);
}

void TQORDbDateTimeEdit::EditingChange(TObject*) { TQORBaseDateTimeEdit::SetReadOnly(!FDataLink->Editing()); }

bool TQORDbDateTimeEdit::CanChange() {
  if (ReadOnly()) return false;
  // The dataset goes into edit state before the key changes the text; one that refuses beeps.
  if (Field() && !FDataLink->Edit()) {
    MessageBeep(0);
    return false;
  }
  return true;
}

void TQORDbDateTimeEdit::DoChange(TObject* Sender) {
  if (!FDataChanging && !ReadOnly() && Field()) {
    if (!FDataLink->Edit()) {
      MessageBeep(0);
      return;
    }
    FDataLink->Modified();
  }
  TQORBaseDateTimeEdit::DoChange(Sender);
}

void TQORDbDateTimeEdit::WriteOnExit(TCustomEdit* Part) {
  if (ReadOnly()) return;
  try {
    FDataLink->UpdateRecord();
  } catch (const Exception&) {
    try {
      FDataLink->Edit();
      FDataLink->UpdateRecord();
    } catch (const Exception&) {
      Part->SelectAll();
      Part->SetFocus();
      throw;
    }
  }
}

void TQORDbDateTimeEdit::DoDateExit(TObject* Sender) {
  WriteOnExit(DatePart());
  TQORBaseDateTimeEdit::DoDateExit(Sender);
}

void TQORDbDateTimeEdit::DoTimeExit(TObject* Sender) {
  WriteOnExit(TimePart());
  TQORBaseDateTimeEdit::DoTimeExit(Sender);
}

void TQORDbDateTimeEdit::SetNull(bool Value) {
  TField* f = Field();
  if (Value && f && f->Required()) Value = false;
  if (Value == Null()) return;
  if (Value && f && !f->IsNull() && !FDataChanging) {
    // A dataset that refuses to edit gets a beep, not a null the field does not have; a field that
    // refuses to be cleared raises to the caller with nothing changed.
    if (!FDataLink->Edit()) {
      MessageBeep(0);
      return;
    }
    f->Clear();
  }
  FRaw = false;
  TQORBaseDateTimeEdit::SetNull(Value);
}

void TQORDbDateTimeEdit::DataChange(TObject*) {
  auto guard = TQORFlagScope(FDataChanging);
  FRaw = false;
  TField* f = Field();
  if (!f) {
    SetText(String());
    return;
  }
  // The null state comes straight from the field (also for a required field nobody filled).
  TQORBaseDateTimeEdit::SetNull(f->IsNull());
  if (f->IsNull()) return;
  double v = 0;
  if (!QORReadDateField(f, v)) {
    FRaw = true;
    ShowUnreadable(QORFieldShownText(f));
    return;
  }
  SetDateTime(v);
}

void TQORDbDateTimeEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (Null())
    f->Clear();
  else if (!(FRaw && !PartsChanged()))  // a stored value the editor cannot show stays
    f->SetAsDateTime(GetDateTime());
}

void TQORDbDateTimeEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TQORBaseDateTimeEdit::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent && AComponent == DataSource()) SetDataSource(nullptr);
}

void TQORDbDateTimeEdit::CMGetDataLink(TMessage& Message) { Message.Result = reinterpret_cast<intptr_t>(FDataLink); }

bool TQORDbDateTimeEdit::ExecuteAction(TBasicAction* Action) {
  return TQORBaseDateTimeEdit::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TQORDbDateTimeEdit::UpdateAction(TBasicAction* Action) {
  return TQORBaseDateTimeEdit::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

} // namespace qor
