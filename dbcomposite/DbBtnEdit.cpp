// TQORDbBtnEdit: the text edit beside an application-defined button.
#include "dbcomposite/DbBtnEdit.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbBtnEdit, TQORCompositeEdit<TQORLIBDbEdit>)
void TQORDbBtnEdit::DeclareProperties(TPropertyTable<TQORDbBtnEdit>& P) {
  using C = TQORDbBtnEdit;
  // The width the constructor gives is the declared default, so a saved width of 87 comes back.
  DeclareCompositeProperties(P, taLeftJustify, 92);
  P.Add("Height", &TControl::Height, &TControl::SetHeight).Default(21);
  P.Add("Glyph", &C::Glyph, &C::SetGlyph).Stored(&C::IsGlyphStored);
  P.Add("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs).Default(1);
  P.Add("FlatBtn", &C::FlatBtn, &C::SetFlatBtn).Default(true);
  P.Add("TrimTrailing", &C::TrimTrailing, &C::SetTrimTrailing).Default(true);
  P.Add("TrimLeading", &C::TrimLeading, &C::SetTrimLeading).Default(false);
  P.Add("ProperAdjust", &C::ProperAdjust, &C::SetProperAdjust).Default(false);
  P.Add("CharCase", &C::CharCase, &C::SetCharCase).Default(ecNormal);
  P.Add("AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);
  P.Add("MaxLength", &C::MaxLength, &C::SetMaxLength).Default(0);
  P.Add("OnBtnClick", &C::OnBtnClick, &C::SetOnBtnClick);
}

TQORDbBtnEdit::TQORDbBtnEdit(TComponent* AOwner) : TQORCompositeEdit<TQORLIBDbEdit>(AOwner) {
  FButton = AddButton(new TSpeedButton(this));
  FButton->SetBounds(71, 0, 21, Edit()->Height());
  FButton->SetFlat(true);
  FButton->SetOnClick([this](TObject* S) { BtnClick(S); });
  SetBounds(Left(), Top(), 92, 21);
}

void TQORDbBtnEdit::BtnClick(TObject* Sender) {
  if (ReadOnly()) return;
  if (FOnBtnClick) FOnBtnClick(Sender);
  if (Edit()->CanFocus()) Edit()->SetFocus();
}

void TQORDbBtnEdit::MemberKeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_DOWN && Shift.Contains(ssAlt)) BtnClick(Edit());
}

void TQORDbBtnEdit::ReadOnlyChanged() { FButton->SetEnabled(Edit()->Enabled() && !ReadOnly()); }

void TQORDbBtnEdit::SetAutoSize(bool V) {
  Edit()->SetAutoSize(V);
  DoFontChange();
}

void TQORDbBtnEdit::DoFontChange() {
  TQORCompositeEdit<TQORLIBDbEdit>::DoFontChange();
  Resize();
}

void TQORDbBtnEdit::Resize() {
  if (!Edit() || !FButton) return;
  const int w = Clamp(ClientWidth() - FButton->Width());
  const int h = Clamp(ClientHeight());
  Edit()->SetBounds(0, 0, w, h);
  FButton->SetBounds(w, 0, FButton->Width(), h);
  TQORCompositeEdit<TQORLIBDbEdit>::Resize();
}

} // namespace qor
