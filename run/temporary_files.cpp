#include "run/temporary_files.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>

namespace cgene {
namespace {

// A program writes one file at a time on each of a few threads: far fewer than this.
constexpr int kSlots = 32;

// A path kept where a signal handler can read it: in memory that is never freed, the path
// written before the slot is taken and the slot let go before it is written again.
struct Slot {
  std::atomic<bool> taken = false;
  std::atomic<bool> holds_path = false;
  std::array<char, PATH_MAX> path{};
};
std::array<Slot, kSlots> slots;
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

TemporaryFileMark::TemporaryFileMark(const std::string& path) {
  if (path.size() >= PATH_MAX) return;  // no such path opens
  for (int index = 0; index < kSlots; ++index) {
    Slot& slot = slots[static_cast<std::size_t>(index)];
    if (slot.taken.exchange(true)) continue;
    std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
    slot.holds_path = true;
    slot_ = index;
    return;
  }
}

TemporaryFileMark::~TemporaryFileMark() {
  if (slot_ < 0) return;
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  slot.holds_path = false;
  slot.taken = false;
}

void RemoveTemporaryFiles() noexcept {
  for (const Slot& slot : slots) {
    if (slot.holds_path) ::unlink(slot.path.data());
  }
}

}  // namespace cgene
