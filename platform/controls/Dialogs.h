// The message form: the real dialog behind ErrorMsg, WarningMsg and the other messages.
//
// The window backend's dialog driver shows every message as this form, run modally by a nested
// event loop: a caption naming the kind of message, the text in a label, and an OK button that is
// both the default and the cancel button, so Enter, Esc and a click close it. Headless, messages
// are recorded by the dialog driver; a test can still build and run the form itself.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/rtl/Services.h"

namespace vcl {

/// The caption of a message of that kind ("Error", "Warning", "Information", "Confirm", "").
String MessageCaption(TMsgDlgType Type);
/// Builds a message form (hidden, centred on the screen when shown); the caller frees it.
TForm* CreateMessageForm(TMsgDlgType Type, const String& Text, TComponent* AOwner = nullptr);
/// Builds, runs modally and frees a message form; returns its modal result.
TModalResult ShowMessageForm(TMsgDlgType Type, const String& Text);

} // namespace vcl
