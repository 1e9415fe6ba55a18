// The default tick service reads CLOCK_MONOTONIC.
#include "platform/rtl/Ticks.h"

#include <ctime>

namespace vcl {

uint64_t TTickService::NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

namespace {
TTickService gDefaultTicks;
TTickService* gTicks = &gDefaultTicks;
} // namespace

TTickService& Ticks() { return *gTicks; }
void SetTicks(TTickService* T) { gTicks = T ? T : &gDefaultTicks; }

} // namespace vcl
