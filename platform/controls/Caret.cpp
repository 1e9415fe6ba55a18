// The caret's blink phase.
#include "platform/controls/Caret.h"

namespace vcl {

namespace {
bool gCaretShown = true;
} // namespace

bool CaretShown() { return gCaretShown; }
void SetCaretShown(bool Shown) { gCaretShown = Shown; }

} // namespace vcl
