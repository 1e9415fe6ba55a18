// TPopupMenu.
#include "platform/controls/Menus.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TPopupMenu, TComponent)
void TPopupMenu::DeclareProperties(TPropertyTable<TPopupMenu>& P) {
  P.Add("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
  P.Add("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  P.Add("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
}

void TPopupMenu::Popup(int, int) {
  ++FPopupCount;
  if (FOnPopup) FOnPopup(this);
}

} // namespace vcl
