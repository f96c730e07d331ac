#include "workbench/figure_table.h"

#include <algorithm>
#include <string>

#include "models/damaging_gene.h"
#include "models/defence_limits.h"
#include "models/defensive_substance.h"
#include "models/demes.h"
#include "models/equilibrium.h"
#include "models/group_selection.h"
#include "models/harmful_at_age.h"
#include "models/heterozygosity.h"
#include "models/life_table.h"
#include "models/mean_life_speed.h"
#include "models/methuselah_effect.h"
#include "models/methuselah_survivors.h"
#include "models/mimesis_six.h"
#include "models/mimicry_four.h"
#include "models/mimicry_two.h"
#include "models/neutral_decay.h"
#include "models/niche_change.h"
#include "models/senescence.h"
#include "models/spread.h"
#include "models/two_defences.h"
#include "models/two_lifespans.h"
#include "models/unselfish.h"
#include "models/volterra.h"
#include "workbench/normalisation.h"

namespace cgene {
namespace {

constexpr auto kFigureTable = std::to_array<FigureButton>({
    FigureButton{
        .code = 0, .caption = "Fig. I 2-1", .left = 6480, .top = 6600, .entry = spread::kFigureI21},
    FigureButton{
        .code = 1, .caption = "Fig. I 2-2", .left = 7600, .top = 6600, .entry = spread::kFigureI22},
    FigureButton{
        .code = 2, .caption = "Fig. I 2-3", .left = 8720, .top = 6600, .entry = spread::kFigureI23},
    FigureButton{.code = 3,
                 .caption = "Fig. I 2-4",
                 .left = 9840,
                 .top = 6600,
                 .entry = neutral_decay::kFigureI24},
    FigureButton{.code = 4,
                 .caption = "Fig. I 2-5",
                 .left = 10960,
                 .top = 6600,
                 .entry = equilibrium::kFigureI25},
    FigureButton{.code = 5,
                 .caption = "Fig. I 3-1",
                 .left = 12080,
                 .top = 6600,
                 .entry = heterozygosity::kFigureI31},
    FigureButton{.code = 6,
                 .caption = "Fig. II 2-1",
                 .left = 13200,
                 .top = 6600,
                 .entry = mean_life_speed::kFigureII21},
    FigureButton{.code = 7,
                 .caption = "Fig. II 2-2",
                 .left = 6480,
                 .top = 7080,
                 .entry = two_lifespans::kFigureII22},
    FigureButton{.code = 8,
                 .caption = "Fig. II 3-1",
                 .left = 7600,
                 .top = 7080,
                 .entry = senescence::kFigureII31},
    FigureButton{.code = 9,
                 .caption = "Fig. II 3-2",
                 .left = 8720,
                 .top = 7080,
                 .entry = unselfish::kFigureII32},
    FigureButton{.code = 10,
                 .caption = "Fig. II 3-3",
                 .left = 9840,
                 .top = 7080,
                 .entry = senescence::kFigureII33},
    FigureButton{.code = 11,
                 .caption = "Fig. II 3-4",
                 .left = 10960,
                 .top = 7080,
                 .entry = demes::kFigureII34},
    FigureButton{.code = 12,
                 .caption = "Fig. II 5-1 A",
                 .left = 12080,
                 .top = 7080,
                 .entry = methuselah_survivors::kFigureII51A},
    FigureButton{.code = 13,
                 .caption = "Fig. II 5-1 B",
                 .left = 13200,
                 .top = 7080,
                 .entry = methuselah_survivors::kFigureII51B},
    FigureButton{.code = 14,
                 .caption = "Fig. II 5-1 C",
                 .left = 6480,
                 .top = 7560,
                 .entry = methuselah_survivors::kFigureII51C},
    FigureButton{.code = 15,
                 .caption = "Fig. II 5-2",
                 .left = 7600,
                 .top = 7560,
                 .entry = methuselah_effect::kFigureII52},
    FigureButton{.code = 16,
                 .caption = "Fig. II 6-1",
                 .left = 8720,
                 .top = 7560,
                 .entry = harmful_at_age::kFigureII61},
    FigureButton{.code = 17,
                 .caption = "Fig. II 6-2",
                 .left = 9840,
                 .top = 7560,
                 .entry = life_table::kFigureII62},
    FigureButton{.code = 18,
                 .caption = "Fig. III 1-1",
                 .left = 10960,
                 .top = 7560,
                 .entry = defence_limits::kFigureIII11},
    FigureButton{.code = 19,
                 .caption = "Fig. III 1-2",
                 .left = 12080,
                 .top = 7560,
                 .entry = volterra::kFigureIII12},
    FigureButton{.code = 20,
                 .caption = "Fig. III 2-1",
                 .left = 13200,
                 .top = 7560,
                 .entry = group_selection::kFigureIII21},
    FigureButton{.code = 21,
                 .caption = "Fig. III 2-2",
                 .left = 6480,
                 .top = 8040,
                 .entry = two_defences::kFigureIII22},
    FigureButton{.code = 22,
                 .caption = "Fig. III 3-1",
                 .left = 7635,
                 .top = 8040,
                 .entry = defensive_substance::kFigureIII31},
    FigureButton{.code = 23,
                 .caption = "Fig. III 6-1",
                 .left = 8720,
                 .top = 8040,
                 .entry = defence_limits::kFigureIII61},
    FigureButton{.code = 24,
                 .caption = "Fig. IV 2-1",
                 .left = 9840,
                 .top = 8040,
                 .entry = mimicry_two::kFigureIV21},
    FigureButton{.code = 25,
                 .caption = "Fig. IV 2-2",
                 .left = 10965,
                 .top = 8040,
                 .entry = mimicry_four::kFigureIV22},
    FigureButton{.code = 26,
                 .caption = "Fig. IV 2-3",
                 .left = 12075,
                 .top = 8040,
                 .entry = mimesis_six::kFigureIV23},
    FigureButton{.code = 27,
                 .caption = "Fig. IV 2-4",
                 .left = 13200,
                 .top = 8040,
                 .entry = mimicry_two::kFigureIV24},
    FigureButton{.code = 28,
                 .caption = "Fig. IV 2-5",
                 .left = 6480,
                 .top = 8520,
                 .entry = mimicry_two::kFigureIV25},
    FigureButton{.code = 29,
                 .caption = "Fig. V 3-1",
                 .left = 7600,
                 .top = 8520,
                 .entry = damaging_gene::kFigureV31},
    FigureButton{.code = 30,
                 .caption = "Fig. V 4-1",
                 .left = 8720,
                 .top = 8520,
                 .entry = niche_change::kFigureV41},
});

constexpr bool CodesAreIndices() {
  for (std::size_t i = 0; i < kFigureTable.size(); ++i) {
    if (kFigureTable[i].code != static_cast<int>(i)) return false;
  }
  return true;
}

// A button's caption is the start of its entry's title: a row that hands its button the entry
// of another figure does not build.
constexpr bool CaptionsNameTheirEntries() {
  constexpr std::string_view kFig = "Fig. ";
  for (const FigureButton& button : kFigureTable) {
    if (!button.caption.starts_with(kFig)) return false;
    if (!NamesFigure(button.caption.substr(kFig.size()), button.entry)) return false;
  }
  return true;
}

static_assert(kFigureTable.size() == kFigureCount);
static_assert(CodesAreIndices(), "each figure code is its button's index, once");
static_assert(CaptionsNameTheirEntries(), "each button's caption begins its entry's title");

}  // namespace

const std::array<FigureButton, kFigureCount>& FigureTable() {
  return kFigureTable;
}

void ApplyFigureSetup(WindowState& window, int code) {
  ApplyFigureEntry(window, kFigureTable.at(static_cast<std::size_t>(code)).entry);
  window.title_tag = std::to_string(code);
}

void NormaliseValueBox(WindowState& window, int row) {
  const int code = ParseFigureCode(window.title_tag);
  NormaliseValueBox(window, row,
                    code < 0 ? nullptr : &kFigureTable[static_cast<std::size_t>(code)].entry);
}

std::optional<int> FindFigure(std::string_view name) {
  for (const FigureButton& button : kFigureTable) {
    if (name == std::to_string(button.code) || name == button.caption ||
        name == button.caption.substr(5)) {
      return button.code;
    }
  }
  return std::nullopt;
}

}  // namespace cgene
