// The message form.
#include "platform/controls/Dialogs.h"

#include "platform/controls/StdCtrls.h"

#include <algorithm>

namespace vcl {

String MessageCaption(TMsgDlgType Type) {
  switch (Type) {
    case mtError: return "Error";
    case mtWarning: return "Warning";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
  }
  return "";
}

TForm* CreateMessageForm(TMsgDlgType Type, const String& Text, TComponent* AOwner) {
  auto* form = new TForm(AOwner);
  try {
    form->SetName("MessageForm");
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetCaption(MessageCaption(Type));
    auto* label = new TLabel(form);
    label->SetName("Message");
    label->SetParent(form);
    label->SetShowAccelChar(false);
    label->SetCaption(Text);
    label->SetLeft(16);
    label->SetTop(16);
    auto* ok = new TButton(form);
    ok->SetName("OK");
    ok->SetParent(form);
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    ok->SetCancel(true);
    const int width = std::max(label->Width() + 32, ok->Width() + 32);
    form->SetClientWidth(std::max(width, 200));
    ok->SetBounds((form->ClientWidth() - ok->Width()) / 2, label->Top() + label->Height() + 16, ok->Width(), ok->Height());
    form->SetClientHeight(ok->Top() + ok->Height() + 12);
    form->SetActiveControl(ok);
  } catch (...) {
    form->Free();
    throw;
  }
  return form;
}

TModalResult ShowMessageForm(TMsgDlgType Type, const String& Text) {
  TForm* form = CreateMessageForm(Type, Text);
  TModalResult result = mrCancel;
  try {
    result = form->ShowModal();
  } catch (...) {
    if (TControl::IsAlive(form)) form->Free();
    throw;
  }
  if (TControl::IsAlive(form)) form->Free();
  return result;
}

} // namespace vcl
