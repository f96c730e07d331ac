// The colours of a sweep's runs and the words of its legend: each run in its own colour of
// viridis, a colour map whose lightness grows evenly from dark blue through green to yellow,
// so that the order of the values reads from the colours, also in grey and for most kinds of
// colour blindness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cgene {

struct SweepResult;

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// Viridis at t from 0 (dark blue) to 1 (yellow), t clamped to that range.
Rgb Viridis(double t);

// The colour of run k of `runs`, from dark blue to yellowish green: the map's last tenth, a
// yellow that hardly shows on white, is left out.
Rgb SweepColour(std::size_t k, std::size_t runs);

// At most this many runs get a line of the legend each; more get a colour bar.
inline constexpr std::size_t kMaxLegendLines = 12;

struct SweepLegend {
  std::string title;  // the swept rows' names, "S for curve 1" or "S for curve 1, N"
  struct Line {
    Rgb colour;
    std::string text;  // the run's values, "0.05" or "0.05, 200"
  };
  // A line for each finished run when there are at most kMaxLegendLines runs; otherwise the
  // first and the last run, the two ends of a colour bar.
  std::vector<Line> lines;
  bool colour_bar = false;
};

// Replicates are coloured and named by their group (the swept values they share): a line for
// each group, and a title that says what their mean and band are.
SweepLegend LegendOf(const SweepResult& sweep);

// The colour of run k of the sweep: its own, or its group's for a replicate.
Rgb RunColour(const SweepResult& sweep, std::size_t k);
// The opacity, from 0 to 255, that each run is painted with: the replicates faint beneath
// their mean and band, every other run whole.
std::uint8_t RunOpacity(const SweepResult& sweep);

}  // namespace cgene
