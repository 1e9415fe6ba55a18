// TQORDbCustomMaskEdit and TQORDbMaskEdit: the link template over the masked edit and the places
// where the masked edit's steps differ from the plain edit's.
#include "dbother/DbMaskEdit.h"

#include "base/QORConvert.h"
#include "dbedit/DbEditLinkImpl.h"

namespace qor {

using namespace vcl;

template class TQORDbEditLink<TCustomMaskEdit>;

VCL_IMPLEMENT_CLASS(TQORDbCustomMaskEdit, TCustomMaskEdit)
void TQORDbCustomMaskEdit::DeclareProperties(TPropertyTable<TQORDbCustomMaskEdit>& P) {
  DeclareLinkProperties(P);
  P.Add("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  P.Add("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
  P.Add("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
}

TQORDbCustomMaskEdit::TQORDbCustomMaskEdit(TComponent* AOwner) : TQORDbCustomMaskEditBase(AOwner) {}

void TQORDbCustomMaskEdit::DisplayText() {
  if (!FNull) return;
  if (BlankWhenNull())
    SetShownText(String());
  else
    SetEditText(NullStr());
}

void TQORDbCustomMaskEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull) {
    f->Clear();
  } else if (IsMasked() && MaskEngine().IsAllBlank()) {
    // Nothing entered: the literals of a saving mask are no value.
    if (FBlankIsNull)
      f->Clear();
    else
      f->SetText(String());
  } else {
    f->SetText(Text());
  }
}

void TQORDbCustomMaskEdit::DoExitStart() {
  if (FNull) return;
  ValidateEdit();
}

bool TQORDbCustomMaskEdit::EditCanModify() { return FDataLink->Edit(); }

void TQORDbCustomMaskEdit::KeyPress(Char& Key) {
  if (Key != 27) {
    TQORDbCustomMaskEditBase::KeyPress(Key);
    return;
  }
  // Esc reloads the field whatever QORESCAsUndo says.
  TCustomMaskEdit::KeyPress(Key);
  if (Key != 27) return;
  FDataLink->Reset();
  SelectAll();
  Key = 0;
}

void TQORDbCustomMaskEdit::CMFontChanged(TMessage& Message) {
  TCustomMaskEdit::CMFontChanged(Message);
  UpdateColors();
}

// ---- TQORDbMaskEdit ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbMaskEdit, TQORDbCustomMaskEdit)
void TQORDbMaskEdit::DeclareProperties(TPropertyTable<TQORDbMaskEdit>& P) {
  P.Add("BlankIsNull", &TQORDbMaskEdit::BlankIsNull, &TQORDbMaskEdit::SetBlankIsNull).Default(false);
  P.Add("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask);
  RepublishEditSet(P, true);
}

TQORDbMaskEdit::TQORDbMaskEdit(TComponent* AOwner) : TQORDbCustomMaskEdit(AOwner) { SetTabStop(true); }

String TQORDbMaskEdit::TrimmedText() const { return Trim(EditText()); }
String TQORDbMaskEdit::LowerText() const { return AnsiLowerCase(TrimmedText()); }
String TQORDbMaskEdit::UpperText() const { return AnsiUpperCase(TrimmedText()); }
String TQORDbMaskEdit::ProperText() const { return QORProperStr(TrimmedText()); }

} // namespace qor
