// The shared form fixture.
#include "support/FormFixture.h"

#include "platform/controls/Timers.h"

#include <gtest/gtest.h>

namespace qortest {

using namespace vcl;

std::string TEventLog::Joined() const {
  std::string out;
  for (const auto& s : FItems) {
    if (!out.empty()) out += ", ";
    out += s;
  }
  return out;
}

void TEventLog::WatchFocus(TWinControl* C) {
  C->SetOnEnter([this](TObject* S) { Add(static_cast<TComponent*>(S)->Name() + ".Enter"); });
  C->SetOnExit([this](TObject* S) { Add(static_cast<TComponent*>(S)->Name() + ".Exit"); });
}

void TEventLog::WatchKeys(TWinControl* C) {
  C->SetOnKeyDown([this](TObject* S, Word& K, TShiftState) {
    Add(static_cast<TComponent*>(S)->Name() + ".KeyDown(" + std::to_string(K) + ")");
  });
  C->SetOnKeyPress([this](TObject* S, Char& K) {
    std::string ch = K >= 32 ? CharToString(K) : "#" + std::to_string(static_cast<unsigned>(K));
    Add(static_cast<TComponent*>(S)->Name() + ".KeyPress(" + ch + ")");
  });
  C->SetOnKeyUp([this](TObject* S, Word& K, TShiftState) {
    Add(static_cast<TComponent*>(S)->Name() + ".KeyUp(" + std::to_string(K) + ")");
  });
}

void TEventLog::WatchClicks(TControl* C) {
  C->SetOnClick([this](TObject* S) { Add(static_cast<TComponent*>(S)->Name() + ".Click"); });
  C->SetOnDblClick([this](TObject* S) { Add(static_cast<TComponent*>(S)->Name() + ".DblClick"); });
}

TFormFixture::TFormFixture() {
  SetTicks(&FTicks);
  SetDialogDriver(&FDialogs);
  SetClipboard(&FClipboard);
  SetScreenDevice(&FDevice);
  ResetBeepCount();
  ResetSystemMetrics();
  Screen->SetSize(1024, 768);
  Application->SetPropagateExceptions(false);
  FForm = new TForm(nullptr);
  FForm->SetName("Form1");
  FForm->SetBounds(0, 0, 640, 480);
}

TFormFixture::~TFormFixture() {
  FForm->Free();
  Application->SetPropagateExceptions(false);
  Application->SetOnException(nullptr);
  DeliverPostedMessages([](const std::exception_ptr&) {});
  SetScreenDevice(nullptr);
  SetClipboard(nullptr);
  SetDialogDriver(nullptr);
  SetTicks(nullptr);
  ResetSystemMetrics();
  Screen->SetSize(1024, 768);
}

void TFormFixture::AdvanceMs(uint64_t N) {
  const uint64_t target = FTicks.NowMs() + N;
  bool stalled = false;   // a timer due now that did not fire (it is loading): do not spin
  for (;;) {
    const auto next = MsUntilNextTimer();
    if (!next || FTicks.NowMs() + *next > target || (stalled && *next == 0)) break;
    stalled = *next == 0;
    FTicks.AdvanceMs(*next);
    Application->ProcessMessages();
  }
  FTicks.AdvanceMs(target - FTicks.NowMs());
  Application->ProcessMessages();
}

void TFormFixture::Place(TControl* C, TWinControl* Parent) {
  C->SetParent(Parent);
  int& top = FNextTop[Parent];
  if (top == 0) top = 8;
  C->SetBounds(8, top, C->Width(), C->Height());
  top += C->Height() + 4;
}

TControl* TFormFixture::Find(const std::string& Name) const {
  if (Name == FForm->Name()) return FForm;
  auto* c = dynamic_cast<TControl*>(FForm->FindComponent(Name));
  EXPECT_NE(c, nullptr) << "no control named " << Name;
  return c;
}

void TFormFixture::Show() { FForm->Show(); }

void TFormFixture::Focus(const std::string& Name) {
  auto* w = dynamic_cast<TWinControl*>(Find(Name));
  ASSERT_NE(w, nullptr) << Name << " is not a windowed control";
  w->SetFocus();
}

std::string TFormFixture::FocusedName() const {
  TWinControl* c = FForm->ActiveControl();
  return c ? c->Name() : std::string();
}

void TFormFixture::Tab(int Times) {
  for (int i = 0; i < Times; ++i) PressKey(VK_TAB);
}

void TFormFixture::ShiftTab(int Times) {
  for (int i = 0; i < Times; ++i) PressKey(VK_TAB, TShiftState{ssShift});
}

void TFormFixture::Click(const std::string& Name) {
  TControl* c = Find(Name);
  ASSERT_NE(c, nullptr);
  ClickAt(FForm, CenterInForm(c));
}

void TFormFixture::DoubleClick(const std::string& Name) {
  TControl* c = Find(Name);
  ASSERT_NE(c, nullptr);
  DoubleClickAt(FForm, CenterInForm(c));
}

void TFormFixture::Hover(const std::string& Name) {
  TControl* c = Find(Name);
  ASSERT_NE(c, nullptr);
  MouseMove(FForm, CenterInForm(c));
}

void TFormFixture::HoverNothing() { MouseMove(FForm, TPoint{FForm->ClientWidth() - 1, FForm->ClientHeight() - 1}); }

std::string TFormFixture::MessagesShown() const {
  std::string out;
  for (const auto& m : FDialogs.Messages()) {
    if (!out.empty()) out += " | ";
    out += m.Text;
  }
  return out;
}

} // namespace qortest
