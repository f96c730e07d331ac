#include "models/mimicry_four.h"

#include <string>

#include "models/mimicry_model.h"
#include "sheet/form_procedures.h"

namespace cgene::mimicry_four {
namespace {

constexpr int kLossRow = 30;

// Only a and b are open to editing: c and d keep their initial frequencies.
constexpr RowSetup kRows[] = {
    {3, "Number of characters", "4", "-", "-"},
    {4, "Q", "2", "1", "999999"},
    {5, "Only Degree of Mim. (1=Y, 0=N)", "0", "0", "1"},
    {6, "Ah(0)", "0.1", "0", "1"},
    {7, "Ap(0)", "0.1", "0", "1"},
    {8, "Bh(0)", "0.2", "0", "1"},
    {9, "Bp(0)", "0.2", "0", "1"},
    {10, "Ch(0)", "0.3", "-", "-"},
    {11, "Cp(0)", "0.3", "-", "-"},
    {12, "Dh(0)", "0.4", "-", "-"},
    {13, "Dp(0)", "0.4", "-", "-"},
    {14, "Sha", "0.1", "0", "0.999"},
    {15, "Spa", "0.1", "0", "0.999"},
    {16, "Shb", "0.1", "0", "0.999"},
    {17, "Spb", "0.1", "0", "0.999"},
    {18, "Shc", "0.1", "0", "0.999"},
    {19, "Spc", "0.1", "0", "0.999"},
    {20, "Shd", "0.1", "0", "0.999"},
    {21, "Spd", "0.1", "0", "0.999"},
    {22, "S'ha", "0", "0", "0.999"},
    {23, "S'pa", "0", "0", "0.999"},
    {24, "S'hb", "0", "0", "0.999"},
    {25, "S'pb", "0", "0", "0.999"},
    {26, "S'hc", "0", "0", "0.999"},
    {27, "S'pc", "0", "0", "0.999"},
    {28, "S'hd", "0", "0", "0.999"},
    {29, "S'pd", "0", "0", "0.999"},
    {30, "U", "0", "0", "0.999"},
};

// Quantity q (frequency, S, S') of character c: the host's in row 8q + 2c - 4, the
// parasite's in the row below it; the one loss U of row 30 for every character.
void FillTables(const RunContext& run, int characters, mimicry::Tables& tables) {
  for (int q = 1; q <= 3; ++q) {
    for (int c = 1; c <= characters; ++c) {
      mimicry::Quantity(tables.host[c - 1], q) = run.Value(8 * q + 2 * c - 4);
      mimicry::Quantity(tables.parasite[c - 1], q) = run.Value(8 * q + 2 * c - 3);
    }
  }
  for (int c = 0; c < characters; ++c) {
    tables.host[c].loss = run.Value(kLossRow);
    tables.parasite[c].loss = run.Value(kLossRow);
  }
}

}  // namespace

void SetupIV22(WindowState& window) {
  SetParameterRows(window, kRows);
  window.Row(4).SetIntegerMark(true);
  window.Row(5).SetIntegerMark(true);
  SetAxisLabel(window, 2, "  +=Frequency of Xp", 1);
  SetAxisLabel(window, 7, "  o=Frequency of Xh", 1);
  window.Label(8).visible = true;
}

void Run(RunContext& run) {
  mimicry::Run(run, &FillTables);
}

}  // namespace cgene::mimicry_four
