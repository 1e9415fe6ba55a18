// The shared form fixture: a shown form, controls added by name, and helpers that drive them
// through the real input entry points (type, press keys, tab, click, hover), plus fresh test
// services for each fixture (dialog driver, clipboard, beep counter, paint recorder, screen size,
// a tick counter that AdvanceMs moves, firing the timers that fall due on the way).
//
//   class MyTest : public ::testing::Test { protected: qortest::TFormFixture F; };
//   auto* e = F.Add<vcl::TEdit>("Edit1");
//   F.Show();
//   F.Focus("Edit1"); F.Type("abc"); F.Tab();
//
// Later fixtures (a data source over a dataset) build on this one by composition.
#pragma once

#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/Services.h"
#include "platform/rtl/Ticks.h"

#include <map>
#include <string>
#include <vector>

namespace qortest {

/// Collects short event descriptions ("Edit1.Enter") in order.
class TEventLog {
public:
  void Add(const std::string& S) { FItems.push_back(S); }
  const std::vector<std::string>& Items() const { return FItems; }
  /// The items joined with ", ".
  std::string Joined() const;
  void Clear() { FItems.clear(); }
  /// Logs OnEnter/OnExit of a windowed control as "<Name>.Enter" / "<Name>.Exit".
  void WatchFocus(vcl::TWinControl* C);
  /// Logs OnKeyDown/OnKeyPress/OnKeyUp as "<Name>.KeyDown(65)", "<Name>.KeyPress(a)", ...
  void WatchKeys(vcl::TWinControl* C);
  /// Logs OnClick / OnDblClick as "<Name>.Click" / "<Name>.DblClick".
  void WatchClicks(vcl::TControl* C);

private:
  std::vector<std::string> FItems;
};

class TFormFixture {
public:
  TFormFixture();
  ~TFormFixture();
  TFormFixture(const TFormFixture&) = delete;
  TFormFixture& operator=(const TFormFixture&) = delete;

  vcl::TForm* Form() const { return FForm; }

  /// Creates a control owned by the form, named, parented by Parent (default: the form) and
  /// placed below the previous control of that parent.
  template <typename T> T* Add(const std::string& Name, vcl::TWinControl* Parent = nullptr) {
    T* c = new T(FForm);
    c->SetName(Name);
    Place(c, Parent ? Parent : FForm);
    return c;
  }
  /// The control of that name (EXPECTs it exists).
  vcl::TControl* Find(const std::string& Name) const;
  template <typename T> T* Get(const std::string& Name) const { return dynamic_cast<T*>(Find(Name)); }

  /// Shows the form (the focus enters its first tab stop).
  void Show();
  /// Focuses a control by name (SetFocus).
  void Focus(const std::string& Name);
  /// The focused control's name ("" when none).
  std::string FocusedName() const;

  /// Types each character of a UTF-8 text.
  void Type(const std::string& Text) { vcl::TypeText(Text); }
  /// Presses and releases a key.
  void Press(vcl::Word Key, vcl::TShiftState Shift = {}) { vcl::PressKey(Key, Shift); }
  void Tab(int Times = 1);
  void ShiftTab(int Times = 1);
  /// Clicks (or double-clicks) the centre of a control.
  void Click(const std::string& Name);
  void DoubleClick(const std::string& Name);
  /// Moves the mouse over a control, or onto the bare form.
  void Hover(const std::string& Name);
  void HoverNothing();

  /// Beeps since the fixture started.
  int Beeps() const { return vcl::BeepCount(); }
  std::string ClipboardText() const { return FClipboard.GetText(); }
  void SetClipboardText(const std::string& S) { FClipboard.SetText(S); }
  /// The fixture's dialog driver: messages shown and scripted answers.
  vcl::THeadlessDialogDriver& Dialogs() { return FDialogs; }
  /// Messages shown so far, joined with " | ".
  std::string MessagesShown() const;
  /// Everything painted since the fixture started (or since ClearPaint).
  vcl::TRecordingDevice& Paint() { return FDevice; }
  void ClearPaint() { FDevice.Clear(); }
  /// Moves the fixture's tick counter forward by N milliseconds the way a running message loop
  /// would see it: it stops at each moment a timer is due and processes messages there, so a
  /// 100 ms timer fires ten times in AdvanceMs(1000). Ends with one ProcessMessages at the target.
  void AdvanceMs(uint64_t N);
  /// The fixture's tick counter.
  vcl::TManualTicks& Ticks() { return FTicks; }
  /// Exceptions from input events propagate to the test instead of being reported.
  void PropagateExceptions(bool V) { vcl::Application->SetPropagateExceptions(V); }

private:
  void Place(vcl::TControl* C, vcl::TWinControl* Parent);

  vcl::TForm* FForm = nullptr;
  vcl::TManualTicks FTicks{1000000};
  vcl::THeadlessDialogDriver FDialogs;
  mutable vcl::TClipboardService FClipboard;
  vcl::TRecordingDevice FDevice;
  std::map<vcl::TWinControl*, int> FNextTop;
};

} // namespace qortest
