// TTimer: a component that fires OnTimer every Interval milliseconds from the message loop.
//
// Time comes from the tick service (platform/rtl/Ticks.h), never from the date clock. A running
// timer (Enabled, Interval > 0, OnTimer assigned) is due when Ticks().NowMs() - start >= Interval;
// its start is the moment it was last started or fired. Due timers fire only from
// Application->ProcessMessages (headless) and from the window backend's event loop, which both
// call FireDueTimers; a timer never fires while its own handler runs (a handler that pumps
// messages or runs a modal loop does not see itself again). Setting Enabled to False stops it,
// changing Interval or OnTimer restarts it, and a freed timer never fires, also when the handler
// of another timer frees it during the same round. A timer that fell behind fires once, not once
// per missed interval.
#pragma once

#include "platform/classes/Classes.h"

#include <cstdint>
#include <optional>

namespace vcl {

class TTimer : public TComponent {
  VCL_CLASS(TTimer, TComponent)
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  /// Milliseconds between two firings; 0 never fires.
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned V);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& V);

  /// True when the timer counts (Enabled, Interval > 0 and a handler).
  bool Running() const { return FEnabled && FInterval > 0 && FOnTimer && !IsDesigning(); }
  /// Milliseconds until it is due (0 when due now); empty when it does not run.
  std::optional<uint64_t> MsUntilDue() const;

  void Loaded() override;

protected:
  /// Fires OnTimer (FireDueTimers calls it for a due timer).
  virtual void Timer();

private:
  friend int FireDueTimers();
  friend std::optional<uint64_t> MsUntilNextTimer();
  void Restart();

  bool FEnabled = true;
  unsigned FInterval = 1000;
  TNotifyEvent FOnTimer;
  uint64_t FStart = 0;
  bool FFiring = false;
};

/// Fires every due timer once, in creation order; returns how many fired. An exception from a
/// handler goes to Application->HandleException (or propagates with PropagateExceptions); the
/// other due timers still fire first.
int FireDueTimers();
/// Milliseconds until the next running timer is due; empty when none runs.
std::optional<uint64_t> MsUntilNextTimer();

} // namespace vcl
