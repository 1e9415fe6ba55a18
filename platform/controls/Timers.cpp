// TTimer and the timer round of the message loop.
#include "platform/controls/Timers.h"

#include "platform/controls/Forms.h"
#include "platform/rtl/Ticks.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// Every live timer, in creation order.
std::vector<TTimer*>& LiveTimers() {
  static std::vector<TTimer*> timers;
  return timers;
}

bool IsLiveTimer(const TTimer* T) {
  const auto& all = LiveTimers();
  return std::find(all.begin(), all.end(), T) != all.end();
}

} // namespace

VCL_IMPLEMENT_CLASS(TTimer, TComponent)
void TTimer::DeclareProperties(TPropertyTable<TTimer>& P) {
  P.Add("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  P.Add("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000u);
  P.Add("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  LiveTimers().push_back(this);
  Restart();
}

TTimer::~TTimer() {
  auto& all = LiveTimers();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void TTimer::Restart() { FStart = Ticks().NowMs(); }

void TTimer::SetEnabled(bool V) {
  if (V == FEnabled) return;
  FEnabled = V;
  Restart();
}

void TTimer::SetInterval(unsigned V) {
  if (V == FInterval) return;
  FInterval = V;
  Restart();
}

void TTimer::SetOnTimer(const TNotifyEvent& V) {
  FOnTimer = V;
  Restart();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  Restart();
}

std::optional<uint64_t> TTimer::MsUntilDue() const {
  if (!Running()) return std::nullopt;
  const uint64_t now = Ticks().NowMs();
  const uint64_t elapsed = now >= FStart ? now - FStart : 0;
  return elapsed >= FInterval ? 0 : FInterval - elapsed;
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

int FireDueTimers() {
  // A snapshot: handlers may create or free timers; a freed one is skipped, a new one waits for
  // its interval.
  const std::vector<TTimer*> round = LiveTimers();
  int fired = 0;
  std::exception_ptr first;
  for (TTimer* t : round) {
    if (!IsLiveTimer(t) || t->FFiring || t->IsLoading()) continue;
    const auto due = t->MsUntilDue();
    if (!due || *due != 0) continue;
    t->Restart();
    ++fired;
    t->FFiring = true;
    try {
      t->Timer();
    } catch (...) {
      if (IsLiveTimer(t)) t->FFiring = false;
      if (Application->PropagateExceptions()) {
        if (!first) first = std::current_exception();
      } else {
        Application->HandleException(t);
      }
      continue;
    }
    if (IsLiveTimer(t)) t->FFiring = false;
  }
  if (first) std::rethrow_exception(first);
  return fired;
}

std::optional<uint64_t> MsUntilNextTimer() {
  std::optional<uint64_t> next;
  for (TTimer* t : LiveTimers()) {
    if (t->FFiring) continue;
    if (const auto due = t->MsUntilDue(); due && (!next || *due < *next)) next = due;
  }
  return next;
}

} // namespace vcl
