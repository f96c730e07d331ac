#include "models/mimicry_two.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "models/mimicry_model.h"
#include "sheet/form_procedures.h"

namespace cgene::mimicry_two {
namespace {

// The three figures share their rows and differ in the defaults only.
enum Figure : int { kIV21 = 0, kIV24 = 1, kIV25 = 2 };

struct SharedRow {
  std::int16_t row;
  std::string_view name;
  std::array<std::string_view, 3> values;  // IV 2-1, IV 2-4, IV 2-5
  std::string_view min;
  std::string_view max;
};

// "S'pb" of IV 2-4 and "S'ha" of IV 2-5 start below their minimum: the model uses them as
// written until the box is left.
constexpr SharedRow kRows[] = {
    {3, "Number of characters", {"2", "2", "2"}, "-", "-"},
    {4, "Q", {"1", "2", "2"}, "1", "999999"},
    {5, "Only Degree of Mim. (1=Y, 0=N)", {"0", "0", "0"}, "0", "1"},
    {6, "Ah(0)", {"0.4", "0.5", "0.5"}, "0", "1"},
    {7, "Ap(0)", {"0.4", "0.5", "0.5"}, "0", "1"},
    {8, "Bh(0)", {"0.6", "0.5", "0.5"}, "0", "1"},
    {9, "Bp(0)", {"0.6", "0.5", "0.5"}, "0", "1"},
    {10, "Sha", {"0.1", "0.02", "0.02"}, "0", "0.999"},
    {11, "Spa", {"0.1", "0.02", "0.02"}, "0", "0.999"},
    {12, "Shb", {"0.1", "0.02", "0.02"}, "0", "0.999"},
    {13, "Spb", {"0.1", "0.02", "0.02"}, "0", "0.999"},
    {14, "S'ha", {"0", "0.0001", "-0.05"}, "0", "0.999"},
    {15, "S'pa", {"0", "0.0001", "0.0001"}, "0", "0.999"},
    {16, "S'hb", {"0", "0.0001", "0.0001"}, "0", "0.999"},
    {17, "S'pb", {"0", "-0.2", "0.0001"}, "0", "0.999"},
    {18, "Uha", {"0", "0", "0"}, "0", "0.999"},
    {19, "Upa", {"0", "0", "0"}, "0", "0.999"},
    {20, "Uhb", {"0", "0", "0"}, "0", "0.999"},
    {21, "Upb", {"0", "0", "0"}, "0", "0.999"},
};

void SetupRows(WindowState& window, Figure figure) {
  for (const SharedRow& r : kRows) {
    SetParameterRow(window, r.row, r.name, r.values[figure], r.min, r.max);
  }
  window.Row(4).SetIntegerMark(true);
  window.Row(5).SetIntegerMark(true);
  SetAxisLabel(window, 2, "  +=Frequency of Ap", 1);
}

void ShowHostAndMimesisLabels(WindowState& window) {
  SetAxisLabel(window, 7, "  o=Frequency of Ah", 1);
  SetAxisLabel(window, 8, " x=Degree of mimesis", 1);
}

// Quantity q (frequency, S, S', U) of character c: the host's in row 4q + 2c, the parasite's
// in the row below it.
void FillTables(const RunContext& run, int characters, mimicry::Tables& tables) {
  for (int q = 1; q <= 4; ++q) {
    for (int c = 1; c <= characters; ++c) {
      mimicry::Quantity(tables.host[c - 1], q) = run.Value(4 * q + 2 * c);
      mimicry::Quantity(tables.parasite[c - 1], q) = run.Value(4 * q + 2 * c + 1);
    }
  }
}

}  // namespace

void SetupIV21(WindowState& window) {
  SetupRows(window, kIV21);
  ShowHostAndMimesisLabels(window);
}

// Labels 7 and 8 stay hidden, though the host and the degree of mimesis are drawn.
void SetupIV24(WindowState& window) {
  SetupRows(window, kIV24);
}

void SetupIV25(WindowState& window) {
  SetupRows(window, kIV25);
  ShowHostAndMimesisLabels(window);
}

void Run(RunContext& run) {
  mimicry::Run(run, &FillTables);
}

}  // namespace cgene::mimicry_two
