// TQORCustomDBLabel, TQORDBLabel and TQORDbUrlLabel.
#include "dbother/DbLabel.h"

#include "base/QORLaunch.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORCustomDBLabel, TQORCustomLabel)
void TQORCustomDBLabel::DeclareProperties(TPropertyTable<TQORCustomDBLabel>& P) {
  P.Add("DataField", &TQORCustomDBLabel::GetDataField, &TQORCustomDBLabel::SetDataField);
  P.Add("DataSource", &TQORCustomDBLabel::GetDataSource, &TQORCustomDBLabel::SetDataSource);
}

TQORCustomDBLabel::TQORCustomDBLabel(TComponent* AOwner) : TQORCustomLabel(AOwner), FDataLink(new TFieldDataLink) {
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* S) { DataChange(S); });
  FDataLink->SetOnActiveChange([this](TObject* S) { ActiveChange(S); });
}

TQORCustomDBLabel::~TQORCustomDBLabel() {
  delete FDataLink;
  FDataLink = nullptr;
}

String TQORCustomDBLabel::GetDataField() const { return FDataLink->FieldName(); }
void TQORCustomDBLabel::SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
TDataSource* TQORCustomDBLabel::GetDataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }

void TQORCustomDBLabel::SetDataSource(TDataSource* Value) {
  if (!(FDataLink->DataSourceFixed() && IsLoading())) FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TQORCustomDBLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TQORCustomLabel::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent && AComponent == GetDataSource()) SetDataSource(nullptr);
}

void TQORCustomDBLabel::DataChange(TObject*) {
  if (TField* f = Field())
    SetText(f->Text());
  else
    SetText(Designing() ? Name() : String());
}

void TQORCustomDBLabel::CMGetDataLink(TMessage& Message) { Message.Result = reinterpret_cast<intptr_t>(FDataLink); }

VCL_IMPLEMENT_CLASS(TQORDBLabel, TQORCustomDBLabel)
void TQORDBLabel::DeclareProperties(TPropertyTable<TQORDBLabel>& P) { PublishLabelSet(P); }

VCL_IMPLEMENT_CLASS(TQORDbUrlLabel, TQORDBLabel)
void TQORDbUrlLabel::DeclareProperties(TPropertyTable<TQORDbUrlLabel>& P) {
  P.Add("SingleClick", &TQORDbUrlLabel::SingleClick, &TQORDbUrlLabel::SetSingleClick).Default(true);
  P.Add("URLType", &TQORDbUrlLabel::URLType, &TQORDbUrlLabel::SetURLType).Default(utHTTP);
  P.Add("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crHandPoint);
}

TQORDbUrlLabel::TQORDbUrlLabel(TComponent* AOwner) : TQORDBLabel(AOwner) {
  Font()->SetColor(clHighlight);
  Font()->SetStyle(TFontStyles{fsUnderline});
  SetCursor(crHandPoint);
}

bool TQORDbUrlLabel::DoURL() {
  if (static_cast<unsigned>(FURLType) > utProspero) return false;
  // No link is this long: a text past the limit is refused before any launcher sees it.
  const String text = Text();
  if (text.size() > kMaxURLLength) return false;
  return ExeURL(text, FURLType);
}

void TQORDbUrlLabel::Click() {
  TQORDBLabel::Click();
  if (FSingleClick && IsAlive(this)) DoURL();
}

void TQORDbUrlLabel::DblClick() {
  TQORDBLabel::DblClick();
  if (!FSingleClick && IsAlive(this)) DoURL();
}

} // namespace qor
