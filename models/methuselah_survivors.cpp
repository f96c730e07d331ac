#include "models/methuselah_survivors.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::methuselah_survivors {
namespace {

enum Row : int {
  kFirstAdultAge = 4,
  kLastAdultAge = 5,
  kAdultMortality = 6,
  kYoungExponent = 7,
  kOldExponent = 8,
};

// The four defaults in which the panels differ.
struct Panel {
  std::string_view last_adult_age;
  std::string_view adult_mortality;
  std::string_view young_exponent;
  std::string_view old_exponent;
};

constexpr std::array<RowSetup, 8> RowsOf(const Panel& panel) {
  return {{
      {1, "Number of generations", "50", "2", "99999"},
      {2, "Step", "1", "1", "1000"},
      {3, "Number of curves", "1", "-", "-"},
      {4, "B", "5", "1", "99999"},
      {5, "C", panel.last_adult_age, "2", "99999"},
      {6, "Mortality rate (K)", panel.adult_mortality, "0", "0.999"},
      {7, "Coefficient 1 (I1)", panel.young_exponent, "0", "10"},
      {8, "Coefficient 2 (I2)", panel.old_exponent, "0", "10"},
  }};
}

constexpr auto kRowsA = RowsOf({"20", "0.01", "1.1", "1.1"});
constexpr auto kRowsB = RowsOf({"35", "0.02", "1.1", "1.1"});
constexpr auto kRowsC = RowsOf({"50", "0.1", "0.01", "0"});

void ApplyPanel(WindowState& window, std::span<const RowSetup> rows) {
  SetParameterRows(window, rows);
  window.Row(kFirstAdultAge).SetIntegerMark(true);
  window.Row(kLastAdultAge).SetIntegerMark(true);
}

struct Bathtub {
  std::int16_t first_adult_age;  // B
  std::int16_t last_adult_age;   // C
  double adult;                  // K
  double young_exponent;         // I1
  double old_exponent;           // I2
};

// The mortality at an age: the adult rate raised by ((distance to the plateau) / 2 + 1) to the
// power of the young or old exponent. Past C the old-age piece holds, also below B when B > C.
double MortalityAt(std::int16_t age, const Bathtub& bathtub) {
  if (age > bathtub.last_adult_age) {
    const double years = ToInt16(age - bathtub.last_adult_age);
    return std::pow(years / 2 + 1, bathtub.old_exponent) * bathtub.adult;
  }
  if (age < bathtub.first_adult_age) {
    const double years = ToInt16(bathtub.first_adult_age - age);
    return std::pow(years / 2 + 1, bathtub.young_exponent) * bathtub.adult;
  }
  return bathtub.adult;
}

}  // namespace

void SetupA(WindowState& window) {
  ApplyPanel(window, kRowsA);
}
void SetupB(WindowState& window) {
  ApplyPanel(window, kRowsB);
}
void SetupC(WindowState& window) {
  ApplyPanel(window, kRowsC);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const Bathtub bathtub{
      .first_adult_age = RoundToInt16(run.Value(kFirstAdultAge)),
      .last_adult_age = RoundToInt16(run.Value(kLastAdultAge)),
      .adult = run.Value(kAdultMortality),
      .young_exponent = run.Value(kYoungExponent),
      .old_exponent = run.Value(kOldExponent),
  };

  double survivors = 1;
  const float n = settings.n;
  const float step = settings.step;
  for (float t = 0; t <= n; t = NextTime(t, step)) {
    const double x = static_cast<double>(t) / static_cast<double>(n);
    // The survivors themselves are clamped: once m has exceeded 1 they stay at 0.
    run.PlotPoint("+", x, survivors);
    // The ages up to the next point are applied one by one.
    const std::int16_t ages = RoundToInt16(step);
    for (int j = 1; j <= ages; ++j) {
      const std::int16_t age = RoundToInt16(t + static_cast<float>(j));
      survivors = (1 - MortalityAt(age, bathtub)) * survivors;
    }
  }
  // The ages after the last point can take the survivors beyond the 64-bit range too, with no
  // point left to see it.
  CheckArithmetic(survivors);
}

}  // namespace cgene::methuselah_survivors
