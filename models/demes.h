// Figure II 3-4: senescence in a population divided into demes. Gene C shortens its carriers'
// mean life; the population is drawn anew into demes at every plotted step, C loses ground
// within each deme while gene G gains ground faster where the mean life is short, and the
// demes are weighted by their final G frequency.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "run/figure_entry.h"

namespace cgene::demes {

inline constexpr int kMaxDemes = 50;

struct Parameters {
  double disadvantage_c;     // SC: direct disadvantage of C
  double rate_g;             // SG: advantage of G, divided by the deme's mean life
  double mean_life_c;        // V: mean life of C carriers, the others living 1
  double g0;                 // G(0): frequency of G in every deme when a step starts
  std::int16_t demes;        // D
  std::int16_t deme_size;    // K: individuals per deme
  std::int16_t generations;  // the step, as a count of generations within the demes
};

// Element 0 is the whole population (W[0] unused), elements 1..D the demes.
struct Population {
  std::array<double, kMaxDemes + 1> c{};
  std::array<double, kMaxDemes + 1> g{};
  std::array<double, kMaxDemes + 1> w{};
};

// A uniform draw in [0, 1) as a 32-bit float.
using UniformDraw = std::function<float()>;

// One plotted step: draws the demes from C[0], selects within them for the step's generations
// and leaves the weighted mean of the deme frequencies in C[0]. Stops the run when a divisor
// of the selection or of the weights is 0.
void AdvanceStep(Population& population, const Parameters& parameters, const UniformDraw& draw);

void Setup(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureII34{
    .title =
        "II 3-4 - Evolutionary steadiness of the character senescence (Theoretical model based on "
        "the division in demes)",
    .setup = &Setup,
    .model = &Run};

}  // namespace cgene::demes
