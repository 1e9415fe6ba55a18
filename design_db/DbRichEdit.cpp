// TQORDbRichEdit: the rich edit instance of the data-aware memo protocol and its published
// properties.
#include "design_db/DbRichEdit.h"

#include "dbedit/DbEditLinkImpl.h"

namespace qor {

using namespace vcl;

template class TQORDbEditLink<TCustomRichEdit>;
template class TQORDbMemoLink<TCustomRichEdit>;

VCL_IMPLEMENT_CLASS(TQORDbRichEdit, TCustomRichEdit)
void TQORDbRichEdit::DeclareProperties(TPropertyTable<TQORDbRichEdit>& P) {
  DeclareMemoLinkProperties<TCustomRichEdit>(P);
  P.Add("DataSource", &TQORDbRichEdit::DataSource, &TQORDbRichEdit::SetDataSource);
  RepublishMemoSet(P);
  P.Add("HideScrollBars", &TCustomRichEdit::HideScrollBars, &TCustomRichEdit::SetHideScrollBars).Default(true);
  P.Add("PlainText", &TCustomRichEdit::PlainText, &TCustomRichEdit::SetPlainText).Default(false);
  P.Add("OnProtectChange", &TCustomRichEdit::OnProtectChange, &TCustomRichEdit::SetOnProtectChange);
  P.Add("OnResizeRequest", &TCustomRichEdit::OnResizeRequest, &TCustomRichEdit::SetOnResizeRequest);
  P.Add("OnSaveClipboard", &TCustomRichEdit::OnSaveClipboard, &TCustomRichEdit::SetOnSaveClipboard);
  P.Add("OnSelectionChange", &TCustomRichEdit::OnSelectionChange, &TCustomRichEdit::SetOnSelectionChange);
}

TQORDbRichEdit::TQORDbRichEdit(TComponent* AOwner) : TQORDbRichEditBase(AOwner) {
  SetControlStyle(ControlStyle() - csReplicatable);
}

void TQORDbRichEdit::SetDataSource(TDataSource* Value) {
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

} // namespace qor
