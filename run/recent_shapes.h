// The look-back that leaves out a shape repeating one of the last few kept shapes to within a
// twip: it would cover the same pixels. A run with a tiny step draws millions of markers on
// top of each other, and a drawing then grows with the length of its curves, not their points.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "run/shape.h"

namespace cgene {

class RecentShapes {
 public:
  // True when `shape` repeats one of the last kRecent shapes kept; otherwise it is kept: the
  // next shapes look back over it.
  bool Repeats(const Shape& shape);
  // The look-back starts afresh: a shape of the last drawing must not hide one of the next.
  void Restart() { first_number_ = next_number_; }

 private:
  // A shape's kind and coordinates rounded to whole twips.
  struct Cell {
    Shape::Kind kind;
    float x1, y1, x2, y2;
    bool operator==(const Cell&) const = default;
  };
  static constexpr std::size_t kRecent = 32;  // more than the shapes of one plotted time
  // The recent cells are chained by hash, newest first, as numbered when they were kept: a
  // chain ends at the first cell older than the last kRecent, so that the test for a repeat
  // costs the same however many shapes it looks back over, and nothing is ever removed.
  static constexpr int kHashBits = 8;

  static std::size_t HashOf(const Cell& cell);

  std::array<Cell, kRecent> recent_{};                  // cell number k at k % kRecent
  std::array<std::uint64_t, kRecent> older_{};          // the next older number in k's chain
  std::array<std::uint64_t, 1 << kHashBits> newest_{};  // per hash; 0 is no cell
  std::uint64_t next_number_ = 1;
  std::uint64_t first_number_ = 1;  // the first cell kept since the last Restart
};

}  // namespace cgene
