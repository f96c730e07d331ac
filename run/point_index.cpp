#include "run/point_index.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "run/data_file.h"

namespace cgene {
namespace {

// About eight pixels on a screen of 96 dots per inch: a look-up within a few pixels visits a
// handful of cells.
constexpr float kCell = 120.0f;

struct Middle {
  float x, y;
};

// A marker's first kept shape tells its middle: the middle of either line of a
// "+" or an "x", the centre of an "o".
Middle MiddleOf(const Shape& shape) {
  if (shape.kind == Shape::Kind::kCircle) return {shape.x1, shape.y1};
  return {(shape.x1 + shape.x2) / 2, (shape.y1 + shape.y2) / 2};
}

std::string LineOf(double a, double b, char decimal_mark) {
  std::array<char, kMaxPointText> text{};
  return std::string(text.data(), WritePointText(text.data(), a, b, decimal_mark));
}

}  // namespace

PointIndex::PointIndex(const DisplayList& plot, char decimal_mark) : decimal_mark_(decimal_mark) {
  const float width = plot.Width();
  const float height = plot.Height();
  columns_ = static_cast<int>(std::ceil((width + 2 * kCell) / kCell));
  rows_ = static_cast<int>(std::ceil((height + 2 * kCell) / kCell));

  const CurveNumbering& numbering = plot.Curves();
  const std::vector<std::string>& captions = plot.CurveNames();
  for (std::size_t c = 0; c < numbering.Curves().size(); ++c) {
    const CurveName& name = numbering.Curves()[c];
    curves_.push_back({name.marker, name.number, c < captions.size() ? captions[c] : ""});
  }
  std::vector<std::uint32_t> cell_of_marker;
  for (const KeptMarker& kept : plot.Markers()) {
    const Middle middle = MiddleOf(plot.Shapes()[kept.first_shape]);
    // A marker outside the plot area is not seen, so it is not found either.
    if (!(middle.x >= -kCell && middle.x <= width + kCell && middle.y >= -kCell &&
          middle.y <= height + kCell)) {
      continue;
    }
    markers_.push_back({middle.x, middle.y, kept.a, kept.b, kept.curve});
    cell_of_marker.push_back(static_cast<std::uint32_t>(CellOf(middle.x, middle.y)));
  }
  FillCells(cell_of_marker);
}

// The cells as one array, each cell's markers together and in drawing order.
void PointIndex::FillCells(const std::vector<std::uint32_t>& cell_of_marker) {
  const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  cell_starts_.assign(cells + 1, 0);
  for (const std::uint32_t cell : cell_of_marker) ++cell_starts_[cell + 1];
  for (std::size_t c = 0; c < cells; ++c) cell_starts_[c + 1] += cell_starts_[c];
  in_cells_.resize(markers_.size());
  std::vector<std::uint32_t> filled(cell_starts_.begin(), cell_starts_.end() - 1);
  for (std::uint32_t m = 0; m < markers_.size(); ++m) in_cells_[filled[cell_of_marker[m]]++] = m;
}

std::size_t PointIndex::CellOf(float x, float y) const {
  const auto clamp = [](float v, int count) {
    return std::clamp(static_cast<int>(std::floor((v + kCell) / kCell)), 0, count - 1);
  };
  return static_cast<std::size_t>(clamp(y, rows_)) * static_cast<std::size_t>(columns_) +
         static_cast<std::size_t>(clamp(x, columns_));
}

std::optional<PointReading> PointIndex::Nearest(float x, float y, float radius) const {
  if (markers_.empty() || !(radius >= 0) || !std::isfinite(x) || !std::isfinite(y)) return {};
  const std::size_t first = CellOf(x - radius, y - radius);
  const std::size_t last = CellOf(x + radius, y + radius);
  const std::size_t columns = static_cast<std::size_t>(columns_);
  const std::size_t first_column = first % columns;
  const std::size_t last_column = last % columns;
  const double limit = static_cast<double>(radius) * radius;
  std::optional<std::uint32_t> best;
  double best_distance = 0;
  for (std::size_t row = first / columns; row <= last / columns; ++row) {
    for (std::size_t cell = row * columns + first_column; cell <= row * columns + last_column;
         ++cell) {
      for (std::uint32_t i = cell_starts_[cell]; i < cell_starts_[cell + 1]; ++i) {
        const std::uint32_t m = in_cells_[i];
        const double dx = static_cast<double>(markers_[m].x) - x;
        const double dy = static_cast<double>(markers_[m].y) - y;
        const double distance = dx * dx + dy * dy;
        if (distance > limit) continue;
        if (!best || distance < best_distance || (distance == best_distance && m > *best)) {
          best = m;
          best_distance = distance;
        }
      }
    }
  }
  if (!best) return {};
  const Marker& marker = markers_[*best];
  const Curve& curve = curves_[marker.curve];
  return PointReading{LineOf(marker.a, marker.b, decimal_mark_),
                      curve.marker,
                      curve.number,
                      curve.caption,
                      marker.x,
                      marker.y};
}

}  // namespace cgene
