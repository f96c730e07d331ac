// The most heap memory a piece of work holds at once, counted by the sanitizer's allocation
// hooks, so that a target can tell memory that grows with its input from memory that runs away.
#pragma once

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstddef>

namespace cgene::fuzz {

class HeapPeak {
 public:
  // From now on: the heap held before is not counted.
  HeapPeak() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    (void)installed;
    start_ = live_;
    peak_ = live_;
  }

  // The most bytes held at once since the start, beyond what was held at the start.
  std::size_t Bytes() const { return static_cast<std::size_t>(peak_ - start_); }

 private:
  // A fuzz target runs on one thread. Blocks allocated before the hooks and freed after them
  // can take the count below zero; only differences of it are read.
  static void OnMalloc(const volatile void*, std::size_t size) {
    live_ += static_cast<long long>(size);
    peak_ = std::max(peak_, live_);
  }
  static void OnFree(const volatile void* block) {
    live_ -= static_cast<long long>(__sanitizer_get_allocated_size(block));
  }

  static inline long long live_ = 0;
  static inline long long peak_ = 0;
  long long start_ = 0;
};

}  // namespace cgene::fuzz
