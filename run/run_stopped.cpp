/*
 * Turns numeric faults into RunStopped, which RunModel catches and shows: floating-point flags
 * gathered since they were last cleared, values that do not fit a narrower integer, and a time
 * counter that no longer moves.
 */
#include "run/run_stopped.h"

#include <cfenv>
#include <cmath>

namespace cgene {

#if defined(FE_OVERFLOW) && defined(FE_DIVBYZERO) && defined(FE_INVALID)
namespace {
constexpr int kFaults = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;
}  // namespace

void CheckArithmeticFlags() {
  const int raised = std::fetestexcept(kFaults);
  if (raised == 0) return;
  // The flags stay raised until cleared, so without this the next check would report the same
  // fault again.
  std::feclearexcept(kFaults);
  if (raised & FE_INVALID) throw RunStopped(kInvalidOperationMessage);
  if (raised & FE_DIVBYZERO) throw RunStopped(kDivisionByZeroMessage);
  throw RunStopped(kOverflowMessage);
}

void ClearArithmeticFlags() {
  // Testing first is cheaper than clearing: most points raise nothing but inexact results.
  if (std::fetestexcept(kFaults) != 0) std::feclearexcept(kFaults);
}
#else
// No flags to test or clear: CheckFinite alone sees the faults.
void CheckArithmeticFlags() {}
void ClearArithmeticFlags() {}
#endif

std::int16_t RoundToInt16(double value) {
  const double whole = std::nearbyint(value);
  // Negated so that not-a-number fails too. 32767.4 becomes 32767 and fits; 32767.5 ties to 32768
  // and stops the run.
  if (!(whole >= -32768.0 && whole <= 32767.0)) throw RunStopped(kIntegerRangeMessage);
  return static_cast<std::int16_t>(whole);
}

std::int32_t RoundToInt32(double value) {
  const double whole = std::nearbyint(value);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) throw RunStopped(kIntegerRangeMessage);
  return static_cast<std::int32_t>(whole);
}

std::int16_t ToInt16(std::int64_t value) {
  if (value < -32768 || value > 32767) throw RunStopped(kIntegerRangeMessage);
  return static_cast<std::int16_t>(value);
}

float NextTime(float t, float step) {
  const float next = t + step;
  // At t = 16777216 a step of 1 is lost in float rounding: the sum equals t.
  if (!(next > t)) throw RunStopped(kStalledStepMessage);
  return next;
}

}  // namespace cgene
