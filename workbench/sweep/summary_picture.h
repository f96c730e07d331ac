// The picture of a sweep's summary, laid out for a drawing of a given size in twips: each
// series' statistic against the first swept value, a line a series in its own colour with a
// cross at each run; or, for a grid of two swept rows, a heat map of the first series, a cell
// for each run coloured by its statistic, a run with no point picked left as the ground. The
// statistic drawn is the picked point's y, or for first-above and first-below its x: the x at
// which y first passes the level. The faces paint it as it is laid out, each with its toolkit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/sweep/sweep_colours.h"
#include "workbench/sweep/sweep_summary.h"

namespace cgene {

struct SummaryPicture {
  struct Line {
    float x1, y1, x2, y2;
    Rgb colour;
  };
  struct Cell {
    float left, top, width, height;
    Rgb colour;
  };
  // Where a text stands against its point: its start, its middle or its end there, its
  // baseline at the point's y.
  enum class Anchor { kStart, kMiddle, kEnd };
  struct Text {
    float x, y;
    Anchor anchor;
    std::string text;
  };
  struct LegendLine {
    std::optional<Rgb> colour;  // none for a line of words alone
    std::string text;
  };
  struct ColourBar {
    std::vector<Rgb> colours;  // evenly spaced from the lowest statistic's to the highest's
    std::string low, high;
  };

  std::vector<Cell> cells;  // beneath the lines
  std::vector<Line> lines;
  std::vector<Text> texts;
  std::vector<LegendLine> legend;  // its title first
  std::optional<ColourBar> bar;    // a heat map's
};

// The picture of `summary` on a drawing of width x height twips.
SummaryPicture LayOutSummary(const SweepSummary& summary, float width, float height);

}  // namespace cgene
