// TQORCustomBtnPanel: the button composites' panel; its slots are overridden by the composites.
#include "base/QORCustomBtnPanel.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORCustomBtnPanel, TQORCustomPanel)
VCL_NO_PROPERTIES(TQORCustomBtnPanel)

TQORCustomBtnPanel::TQORCustomBtnPanel(TComponent* AOwner) : TQORCustomPanel(AOwner) {}

} // namespace qor
