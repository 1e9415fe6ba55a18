// The tick service: a monotonic millisecond counter for timers, separate from the date clock.
//
// Timers and everything that waits (the caret blink, auto-repeat buttons, the window backend's
// event loop) measure time here, never with Now(): the date clock may jump when the user changes
// the system time, the tick counter only moves forward. Tests install a TManualTicks and move it
// with AdvanceMs, so nothing ever sleeps.
#pragma once

#include <cstdint>

namespace vcl {

class TTickService {
public:
  virtual ~TTickService() = default;
  /// Milliseconds since an arbitrary start; never goes back.
  virtual uint64_t NowMs();
};

/// A tick counter that moves only when told to.
class TManualTicks : public TTickService {
public:
  explicit TManualTicks(uint64_t Start = 0) : FNow(Start) {}
  uint64_t NowMs() override { return FNow; }
  void AdvanceMs(uint64_t N) { FNow += N; }

private:
  uint64_t FNow;
};

TTickService& Ticks();
/// Installs a tick service (nullptr restores the system's monotonic clock).
void SetTicks(TTickService* T);

} // namespace vcl
