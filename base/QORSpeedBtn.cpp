// TQORSpeedBtn: the click on press and its repeats while the button is held, on a timer of the
// tick service.
#include "base/QORSpeedBtn.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORSpeedBtn, TSpeedButton)
void TQORSpeedBtn::DeclareProperties(TPropertyTable<TQORSpeedBtn>& P) {
  using C = TQORSpeedBtn;
  P.Add("AutoRepeat", &C::AutoRepeat, &C::SetAutoRepeat).Default(false);
  P.Add("RepeatInterval", &C::RepeatInterval, &C::SetRepeatInterval).Default(100u);
}

TQORSpeedBtn::TQORSpeedBtn(TComponent* AOwner) : TSpeedButton(AOwner) {}

TQORSpeedBtn::~TQORSpeedBtn() {
  // The timer belongs to no owner, so that it is never streamed; it goes with the button.
  delete FTimer;
  FTimer = nullptr;
}

void TQORSpeedBtn::SetAutoRepeat(bool V) {
  if (V == FAutoRepeat) return;
  FAutoRepeat = V;
  if (!V) StopRepeat();
}

void TQORSpeedBtn::SetRepeatInterval(unsigned V) {
  FRepeatInterval = V == 0 ? 1 : V;
  // A repeat already under way keeps its first delay; later repeats take the new interval.
  if (Repeating() && FTimer->Interval() != FirstRepeatDelay) FTimer->SetInterval(FRepeatInterval);
}

void TQORSpeedBtn::StopRepeat() {
  if (FTimer) FTimer->SetEnabled(false);
}

void TQORSpeedBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  if (!FAutoRepeat || Button != mbLeft || !Enabled() || !Pressed()) return;
  // The click belongs to the press: the release must not click a second time.
  TControlState s = ControlState();
  s.Exclude(csClicked);
  SetControlState(s);
  FInside = true;
  if (!FTimer) {
    FTimer = new TTimer(nullptr);
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](TObject* Sender) { TimerFired(Sender); });
  }
  FTimer->SetEnabled(false);
  FTimer->SetInterval(FirstRepeatDelay);
  FTimer->SetEnabled(true);
  const TControl* self = this;
  Click();
  // A click handler may have freed the button or released it.
  if (!IsAlive(self)) return;
  if (!Pressed()) StopRepeat();
}

void TQORSpeedBtn::MouseMove(TShiftState Shift, int X, int Y) {
  TSpeedButton::MouseMove(Shift, X, Y);
  if (Repeating()) FInside = ClientRect().Contains(TPoint{X, Y});
}

void TQORSpeedBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) StopRepeat();
  TSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TQORSpeedBtn::CMEnabledChanged(TMessage& Message) {
  TSpeedButton::CMEnabledChanged(Message);
  if (!Enabled()) StopRepeat();
}

void TQORSpeedBtn::TimerFired(TObject*) {
  if (!Pressed() || !Enabled() || !FAutoRepeat) {
    StopRepeat();
    return;
  }
  if (FTimer->Interval() != FRepeatInterval) FTimer->SetInterval(FRepeatInterval);
  // Held but dragged off the button: the repeats pause until the mouse comes back.
  if (FInside) Click();
}

} // namespace qor
