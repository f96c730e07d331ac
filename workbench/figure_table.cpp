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
#include "run/one_line_text.h"
#include "workbench/normalisation.h"

namespace cgene {
namespace {

// One row per button: its code (its place in the table), its caption, where it stands on the
// window (left and top, in twips), the entry that its model unit hands over and that unit's
// name.
// clang-format off
constexpr auto kFigureTable = std::to_array<FigureButton>({
    {0,  "Fig. I 2-1",     6480, 6600, spread::kFigureI21, "spread"},
    {1,  "Fig. I 2-2",     7600, 6600, spread::kFigureI22, "spread"},
    {2,  "Fig. I 2-3",     8720, 6600, spread::kFigureI23, "spread"},
    {3,  "Fig. I 2-4",     9840, 6600, neutral_decay::kFigureI24, "neutral_decay"},
    {4,  "Fig. I 2-5",    10960, 6600, equilibrium::kFigureI25, "equilibrium"},
    {5,  "Fig. I 3-1",    12080, 6600, heterozygosity::kFigureI31, "heterozygosity"},
    {6,  "Fig. II 2-1",   13200, 6600, mean_life_speed::kFigureII21, "mean_life_speed"},
    {7,  "Fig. II 2-2",    6480, 7080, two_lifespans::kFigureII22, "two_lifespans"},
    {8,  "Fig. II 3-1",    7600, 7080, senescence::kFigureII31, "senescence"},
    {9,  "Fig. II 3-2",    8720, 7080, unselfish::kFigureII32, "unselfish"},
    {10, "Fig. II 3-3",    9840, 7080, senescence::kFigureII33, "senescence"},
    {11, "Fig. II 3-4",   10960, 7080, demes::kFigureII34, "demes"},
    {12, "Fig. II 5-1 A", 12080, 7080, methuselah_survivors::kFigureII51A, "methuselah_survivors"},
    {13, "Fig. II 5-1 B", 13200, 7080, methuselah_survivors::kFigureII51B, "methuselah_survivors"},
    {14, "Fig. II 5-1 C",  6480, 7560, methuselah_survivors::kFigureII51C, "methuselah_survivors"},
    {15, "Fig. II 5-2",    7600, 7560, methuselah_effect::kFigureII52, "methuselah_effect"},
    {16, "Fig. II 6-1",    8720, 7560, harmful_at_age::kFigureII61, "harmful_at_age"},
    {17, "Fig. II 6-2",    9840, 7560, life_table::kFigureII62, "life_table"},
    {18, "Fig. III 1-1",  10960, 7560, defence_limits::kFigureIII11, "defence_limits"},
    {19, "Fig. III 1-2",  12080, 7560, volterra::kFigureIII12, "volterra"},
    {20, "Fig. III 2-1",  13200, 7560, group_selection::kFigureIII21, "group_selection"},
    {21, "Fig. III 2-2",   6480, 8040, two_defences::kFigureIII22, "two_defences"},
    {22, "Fig. III 3-1",   7635, 8040, defensive_substance::kFigureIII31, "defensive_substance"},
    {23, "Fig. III 6-1",   8720, 8040, defence_limits::kFigureIII61, "defence_limits"},
    {24, "Fig. IV 2-1",    9840, 8040, mimicry_two::kFigureIV21, "mimicry_two"},
    {25, "Fig. IV 2-2",   10965, 8040, mimicry_four::kFigureIV22, "mimicry_four"},
    {26, "Fig. IV 2-3",   12075, 8040, mimesis_six::kFigureIV23, "mimesis_six"},
    {27, "Fig. IV 2-4",   13200, 8040, mimicry_two::kFigureIV24, "mimicry_two"},
    {28, "Fig. IV 2-5",    6480, 8520, mimicry_two::kFigureIV25, "mimicry_two"},
    {29, "Fig. V 3-1",     7600, 8520, damaging_gene::kFigureV31, "damaging_gene"},
    {30, "Fig. V 4-1",     8720, 8520, niche_change::kFigureV41, "niche_change"},
});
// clang-format on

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

void NormaliseValueBox(WindowState& window, int row, char decimal_mark) {
  const int code = ParseFigureCode(window.title_tag);
  NormaliseValueBox(window, row,
                    code < 0 ? nullptr : &kFigureTable[static_cast<std::size_t>(code)].entry,
                    decimal_mark);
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

std::string UnknownFigure(std::string_view name) {
  return "unknown figure \"" + OneLine(name) + "\"";
}

std::optional<std::string> RowEditRefused(const WindowState& sheet, int row) {
  if (row < 1 || row > kRowCount) return RowOutsideSheet(std::to_string(row));
  if (sheet.Row(row).locked) return "row " + std::to_string(row) + " is locked in this figure";
  return std::nullopt;
}

std::string RowOutsideSheet(std::string_view row) {
  return "row " + std::string(row) + " is outside 1 to " + std::to_string(kRowCount);
}

}  // namespace cgene
