// TQORCustomPanel: a borderless panel with a blank caption that tells its font changes to
// DoFontChange.
#include "base/QORCustomPanel.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORCustomPanel, TCustomPanel)
void TQORCustomPanel::DeclareProperties(TPropertyTable<TQORCustomPanel>& P) {
  using C = TQORCustomPanel;
  P.Add("Version", &C::Version, &C::SetVersion).Stored(false);
}

TQORCustomPanel::TQORCustomPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetBevelOuter(bvNone);
  SetCaption(" ");
}

void TQORCustomPanel::CMFontChanged(TMessage& Message) {
  TCustomPanel::CMFontChanged(Message);
  DoFontChange();
}

void TQORCustomPanel::DoFontChange() {
  // The platform hands the font to children that follow their parent's; what is left is the
  // panel's own painting.
  Invalidate();
}

} // namespace qor
