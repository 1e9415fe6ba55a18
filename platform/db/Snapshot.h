// A copy of a listener list taken before a broadcast, so that listeners added or removed by the
// ones called do not disturb the loop (the caller still checks each one is listed before calling
// it, so a listener removed meanwhile is never called). Up to eight are copied onto the stack;
// only longer lists are copied to the heap, so the events of a record walk allocate nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace vcl::detail {

template <typename T, size_t N = 8> class TSnapshot {
public:
  explicit TSnapshot(const std::vector<T*>& List) : FSize(List.size()) {
    if (FSize <= N)
      std::copy(List.begin(), List.end(), FLocal.begin());
    else
      FHeap.assign(List.begin(), List.end());
  }
  TSnapshot(const TSnapshot&) = delete;
  TSnapshot& operator=(const TSnapshot&) = delete;
  T* const* begin() const { return FSize <= N ? FLocal.data() : FHeap.data(); }
  T* const* end() const { return begin() + FSize; }

private:
  size_t FSize;
  std::array<T*, N> FLocal;
  std::vector<T*> FHeap;
};

} // namespace vcl::detail
