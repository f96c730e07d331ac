#include "run/recent_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cgene {
namespace {

// Rounds to the nearest whole number, ties to the even one, as std::nearbyint does under the
// default rounding mode, but inline: below 2^23 the sum with 2^23 keeps no fraction, and from
// 2^23 on every float is whole already. A zero comes out as +0, so that equal cells hash alike.
float RoundedTwips(float v) {
  constexpr float kWhole = 8388608.0f;
  const float magnitude = std::fabs(v);
  const float rounded = std::copysign((magnitude + kWhole) - kWhole, v) + 0.0f;
  return magnitude < kWhole ? rounded : v;  // else whole, infinite or not a number
}

// The bits of a float, as std::bit_cast gives them where the library has it (the WebAssembly
// build's has not).
std::uint32_t FloatBits(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

std::uint64_t Bits(float x, float y) {
  return std::uint64_t{FloatBits(x)} << 32 | FloatBits(y);
}

}  // namespace

// A cell with a coordinate that is not a number equals no cell, so its hash does not matter.
std::size_t RecentShapes::HashOf(const Cell& cell) {
  const std::uint64_t mixed = (Bits(cell.x1, cell.y1) * 0x9E3779B97F4A7C15ull) ^
                              Bits(cell.x2, cell.y2) ^ static_cast<std::uint64_t>(cell.kind);
  return static_cast<std::size_t>((mixed * 0xC2B2AE3D27D4EB4Full) >> (64 - kHashBits));
}

bool RecentShapes::Repeats(const Shape& shape) {
  const Cell cell{shape.kind, RoundedTwips(shape.x1), RoundedTwips(shape.y1),
                  RoundedTwips(shape.x2), RoundedTwips(shape.y2)};
  const std::size_t hash = HashOf(cell);
  const std::uint64_t oldest =
      std::max(first_number_, next_number_ > kRecent ? next_number_ - kRecent : 0);
  // A chain's numbers fall, so the first one past the look-back ends it.
  for (std::uint64_t k = newest_[hash]; k >= oldest; k = older_[k % kRecent]) {
    if (recent_[k % kRecent] == cell) return true;
  }
  const std::size_t at = next_number_ % kRecent;
  recent_[at] = cell;
  older_[at] = newest_[hash];
  newest_[hash] = next_number_;
  ++next_number_;
  return false;
}

}  // namespace cgene
