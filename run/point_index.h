// Reads a point back from the drawing: the kept marker nearest a place of the plot area, its
// data-file line, and the curve it belongs to. Built once per drawing over a grid of cells, so
// that a look-up visits only the few cells around the place, however long the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/display_list.h"

namespace cgene {

struct PointReading {
  std::string line;     // "a b" as the data file writes it, without its CR LF
  char marker;          // '+', 'x' or 'o'
  int curve;            // 1, 2, ... among the curves of this marker, in drawing order
  std::string caption;  // the curve's caption, empty when the drawing names none
  float x, y;           // the marker's middle, in twips
};

class PointIndex {
 public:
  PointIndex() = default;  // an index of nothing
  // The lines it reads are written with decimal_mark, as the run's data file writes them.
  explicit PointIndex(const DisplayList& plot, char decimal_mark = '.');

  // The marker whose middle lies nearest (x, y) and within `radius`, all in twips; of two at
  // the same distance the one drawn later, which covers the other.
  std::optional<PointReading> Nearest(float x, float y, float radius) const;
  std::size_t Size() const { return markers_.size(); }

 private:
  struct Marker {
    float x, y;
    double a, b;
    std::uint32_t curve;  // index into curves_
  };
  struct Curve {
    char marker;
    int number;
    std::string caption;
  };

  void FillCells(const std::vector<std::uint32_t>& cell_of_marker);
  std::size_t CellOf(float x, float y) const;

  std::vector<Marker> markers_;  // in drawing order
  std::vector<Curve> curves_;    // in the order of their first points
  // The markers of cell c are in_cells_[cell_starts_[c]] up to cell_starts_[c + 1], in
  // drawing order.
  std::vector<std::uint32_t> cell_starts_;
  std::vector<std::uint32_t> in_cells_;
  int columns_ = 0;
  int rows_ = 0;
  char decimal_mark_ = '.';
};

}  // namespace cgene
