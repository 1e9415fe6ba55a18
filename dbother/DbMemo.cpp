// TQORDbMemo: the memo instance of the data-aware memo protocol, its published properties and its
// copy painting.
#include "dbother/DbMemo.h"

#include "dbedit/DbEditLinkImpl.h"

namespace qor {

using namespace vcl;

template class TQORDbEditLink<TCustomMemo>;
template class TQORDbMemoLink<TCustomMemo>;

VCL_IMPLEMENT_CLASS(TQORDbMemo, TCustomMemo)
void TQORDbMemo::DeclareProperties(TPropertyTable<TQORDbMemo>& P) {
  DeclareMemoLinkProperties<TCustomMemo>(P);
  RepublishMemoSet(P);
  P.Add("CharCase", &TCustomMemo::CharCase, &TCustomMemo::SetCharCase).Default(ecNormal);
}

TQORDbMemo::TQORDbMemo(TComponent* AOwner) : TQORDbMemoBase(AOwner) {}

String TQORDbMemo::PaintCopyText() const {
  TField* f = Field();
  if (!f) return String();
  if (f->IsBlob()) return AutoDisplay() ? AdjustLineBreaks(f->AsString()) : Format("(%s)", f->DisplayLabel());
  return f->DisplayText();
}

void TQORDbMemo::WMPaint(TMessage& M) {
  if (!ControlState().Contains(csPaintCopy)) {
    TQORDbMemoBase::WMPaint(M);
    return;
  }
  HDC dc = reinterpret_cast<HDC>(M.WParam);
  const bool own = dc == nullptr;
  if (own) dc = GetDC(this);
  try {
    PaintMemoCopy(dc, ClientRect(), *Font(), Color(), PaintCopyText(), TCustomMemo::Alignment(), WordWrap());
  } catch (...) {
    if (own) ReleaseDC(this, dc);
    throw;
  }
  if (own) ReleaseDC(this, dc);
}

} // namespace qor
