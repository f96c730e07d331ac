/*
 * Gives each run of a sweep its colour and opacity, and builds the legend that explains them. Runs
 * and legend lines both take their colours from SweepColour, by the run's place in the plan or,
 * when the plan has seeds, by the place of its group of replicates, so that a curve and its legend
 * line agree. Unfinished runs count in those places too, so a cancelled sweep does not shift the
 * colours of the rest.
 */
#include "workbench/sweep/sweep_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "workbench/figure_table.h"
#include "workbench/sweep/replicate_bands.h"
#include "workbench/sweep/sweep.h"

namespace cgene {
namespace {

// Viridis at t = 0, 0.1, ..., 1, between which it is all but straight.
constexpr std::array<Rgb, 11> kViridis{{
    {0x44, 0x01, 0x54},
    {0x48, 0x24, 0x75},
    {0x41, 0x44, 0x87},
    {0x35, 0x5f, 0x8d},
    {0x2a, 0x78, 0x8e},
    {0x21, 0x91, 0x8c},
    {0x22, 0xa8, 0x84},
    {0x44, 0xbf, 0x70},
    {0x7a, 0xd1, 0x51},
    {0xbd, 0xdf, 0x26},
    {0xfd, 0xe7, 0x25},
}};

// The scale place of the last run; SweepColour spreads the others evenly below it.
constexpr double kLastUsed = 0.9;

// The subtraction is done in int, so a falling channel works too: 200 to 100 at f = 0.25 gives
// 175.
std::uint8_t Between(std::uint8_t a, std::uint8_t b, double f) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace

Rgb Viridis(double t) {
  // Written as a negation so that NaN also ends here instead of reaching the cast to an index.
  if (!(t > 0)) return kViridis.front();
  // Keeps below + 1 inside the table: t = 0.95 gives place 9.5, so entries 9 and 10 are mixed half
  // and half.
  if (t >= 1) return kViridis.back();
  const double place = t * (kViridis.size() - 1);
  const auto below = static_cast<std::size_t>(place);
  const double f = place - static_cast<double>(below);
  const Rgb& a = kViridis[below];
  const Rgb& b = kViridis[below + 1];
  return {Between(a.red, b.red, f), Between(a.green, b.green, f), Between(a.blue, b.blue, f)};
}

Rgb SweepColour(std::size_t k, std::size_t runs) {
  // Guards the division by runs - 1. Four runs get 0, 0.3, 0.6 and 0.9.
  if (runs <= 1) return Viridis(0);
  return Viridis(kLastUsed * static_cast<double>(k) / static_cast<double>(runs - 1));
}

namespace {

constexpr std::uint8_t kFaintReplicates = 64;

// Unlike the overload that takes a plan, this adds no seed column, so a plan that varies seeds
// alone gives an empty list, which LegendOfReplicates tests for.
std::vector<std::string> SweptRowNames(const SweepResult& sweep) {
  WindowState sheet;
  ApplyFigureSetup(sheet, sweep.plan.figure);
  std::vector<std::string> names;
  for (const SweptRow& swept : sweep.plan.rows) names.push_back(sheet.Row(swept.row).name);
  return names;
}

// "seeds 7 to 106" for seeds that follow one another, else "12 seeds".
std::string SeedsText(const std::vector<std::uint32_t>& seeds) {
  const bool consecutive = std::adjacent_find(seeds.begin(), seeds.end(), [](auto a, auto b) {
                             return b != a + 1;
                           }) == seeds.end();
  // A lone seed has no neighbour to break the sequence, so without this test it would read "seeds
  // 7 to 7".
  if (seeds.size() == 1) return "seed " + std::to_string(seeds.front());
  if (consecutive) {
    return "seeds " + std::to_string(seeds.front()) + " to " + std::to_string(seeds.back());
  }
  return std::to_string(seeds.size()) + " seeds";
}

SweepLegend LegendOfReplicates(const SweepResult& sweep) {
  SweepLegend legend;
  const std::size_t replicates = sweep.plan.seeds.size();
  const std::string band = "mean \u00b1 1 sd of " + std::to_string(replicates) + " replicates";
  const std::vector<std::string> names = SweptRowNames(sweep);
  legend.title = names.empty() ? band : Joined(names) + "; " + band;
  const std::size_t groups = ReplicateGroups(sweep.plan);
  legend.colour_bar = groups > kMaxLegendLines;
  for (std::size_t group = 0; group < groups; ++group) {
    if (legend.colour_bar && group != 0 && group + 1 != groups) continue;
    const SweepRun* finished = nullptr;
    for (std::size_t s = 0; s < replicates && finished == nullptr; ++s) {
      // A group's replicates lie side by side: with 3 seeds, group 2 is runs 6 to 8.
      const SweepRun& run = sweep.runs[group * replicates + s];
      if (run.finished) finished = &run;
    }
    if (finished == nullptr) continue;
    const std::string text =
        names.empty() ? SeedsText(sweep.plan.seeds) : Joined(finished->used_values);
    legend.lines.push_back({SweepColour(group, groups), text});
  }
  return legend;
}

}  // namespace

Rgb RunColour(const SweepResult& sweep, std::size_t k) {
  if (sweep.plan.seeds.empty()) return SweepColour(k, sweep.runs.size());
  // Whole-number division: with 3 seeds, runs 3, 4 and 5 share group 1's colour.
  return SweepColour(k / sweep.plan.seeds.size(), ReplicateGroups(sweep.plan));
}

std::uint8_t RunOpacity(const SweepResult& sweep) {
  return sweep.plan.seeds.empty() ? 255 : kFaintReplicates;
}

SweepLegend LegendOf(const SweepResult& sweep) {
  if (!sweep.plan.seeds.empty()) return LegendOfReplicates(sweep);
  SweepLegend legend;
  legend.title = Joined(SweptRowNames(sweep));
  const std::size_t runs = sweep.runs.size();
  legend.colour_bar = runs > kMaxLegendLines;
  for (std::size_t k = 0; k < runs; ++k) {
    const SweepRun& run = sweep.runs[k];
    if (!run.finished) continue;
    // Beside a colour bar only the first and last runs get lines; an unfinished one leaves its
    // line out, with no neighbour in its place.
    if (legend.colour_bar && k != 0 && k + 1 != runs) continue;
    legend.lines.push_back({SweepColour(k, runs), Joined(run.used_values)});
  }
  return legend;
}

}  // namespace cgene
