// The caret's blink phase.
//
// A focused edit paints its caret only while the phase is "shown". Headless nothing blinks (the
// phase stays shown); the window backend flips it from a timer and invalidates the focused control
// each time, and shows it again at once after every key or click so the caret never hides while
// the user types.
#pragma once

namespace vcl {

bool CaretShown();
void SetCaretShown(bool Shown);

} // namespace vcl
