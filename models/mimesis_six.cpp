#include "models/mimesis_six.h"

#include <string>

#include "models/mimicry_model.h"
#include "sheet/form_procedures.h"

namespace cgene::mimesis_six {
namespace {

enum Row : int {
  kShx = 18,
  kSpx = 19,
  kOwnHx = 20,
  kOwnPx = 21,
  kUhx = 22,
  kUpx = 23,
};

// Only a and b are open to editing. Row 5 starts at 1: the degree of mimesis alone.
constexpr RowSetup kRows[] = {
    {3, "Number of characters", "6", "-", "-"},
    {4, "Q", "1", "1", "999999"},
    {5, "Only Degree of Mim. (1=Y, 0=N)", "1", "0", "1"},
    {6, "Ah(0)", "0.1", "0", "1"},
    {7, "Ap(0)", "0.1", "0", "1"},
    {8, "Bh(0)", "0.1", "0", "1"},
    {9, "Bp(0)", "0.1", "0", "1"},
    {10, "Ch(0)", "0.1", "-", "-"},
    {11, "Cp(0)", "0.1", "-", "-"},
    {12, "Dh(0)", "0.2", "-", "-"},
    {13, "Dp(0)", "0.2", "-", "-"},
    {14, "Eh(0)", "0.2", "-", "-"},
    {15, "Ep(0)", "0.2", "-", "-"},
    {16, "Fh(0)", "0.3", "-", "-"},
    {17, "Fp(0)", "0.3", "-", "-"},
    {18, "Shx", "0.03", "0", "0.999"},
    {19, "Spx", "0.03", "0", "0.999"},
    {20, "S'hx", "0", "0", "0.999"},
    {21, "S'px", "0", "0", "0.999"},
    {22, "Uhx", "0", "0", "0.001"},
    {23, "Upx", "0", "0", "0.001"},
};

// The initial frequency of character c: the host's in row 2c + 4, the parasite's in the row
// below it. The coefficients are the same for every character of a species.
void FillTables(const RunContext& run, int characters, mimicry::Tables& tables) {
  for (int c = 1; c <= characters; ++c) {
    tables.host[c - 1].frequency = run.Value(2 * c + 4);
    tables.parasite[c - 1].frequency = run.Value(2 * c + 5);
  }
  for (int c = 0; c < characters; ++c) {
    tables.host[c].coupling = run.Value(kShx);
    tables.parasite[c].coupling = run.Value(kSpx);
    tables.host[c].own = run.Value(kOwnHx);
    tables.parasite[c].own = run.Value(kOwnPx);
    tables.host[c].loss = run.Value(kUhx);
    tables.parasite[c].loss = run.Value(kUpx);
  }
}

}  // namespace

void SetupIV23(WindowState& window) {
  SetParameterRows(window, kRows);
  window.Row(4).SetIntegerMark(true);
  window.Row(5).SetIntegerMark(true);
  SetAxisLabel(window, 2, " x=Degree of mimesis", 1);
}

void Run(RunContext& run) {
  mimicry::Run(run, &FillTables);
}

}  // namespace cgene::mimesis_six
