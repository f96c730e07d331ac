// The words of the plot area's legend: a line for each run it names, with the colour its
// drawing is painted in, and for a sweep of many runs a colour bar from the first run's colour
// to the last's.
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace cgene::view {

struct LegendLine {
  QString text;
  QColor colour;  // the swatch before the words; none (invalid) for a title
};

struct ColourBar {
  std::vector<QColor> colours;  // evenly spaced from the first run's to the last run's
  QString first, last;          // the values at its two ends
};

struct PlotLegend {
  std::vector<LegendLine> lines;
  std::optional<ColourBar> bar;
  bool empty() const { return lines.empty() && !bar; }
};

}  // namespace cgene::view
