// Ending a run early with a message: arithmetic faults, counts out of range, a time loop whose
// step does not move it on. The run driver shows the message and closes the data file.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace cgene {

class RunStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kOverflowMessage = "ERROR: arithmetic overflow; the run was stopped.";
inline constexpr const char* kDivisionByZeroMessage =
    "ERROR: division by zero; the run was stopped.";
inline constexpr const char* kInvalidOperationMessage =
    "ERROR: invalid arithmetic operation; the run was stopped.";
inline constexpr const char* kIntegerRangeMessage =
    "ERROR: a whole number is out of its range; the run was stopped.";
inline constexpr const char* kRowOutsideSheetMessage =
    "ERROR: the model reads a row beyond the sheet; the run was stopped.";
inline constexpr const char* kStalledStepMessage =
    "ERROR: the step does not advance the time; the run was stopped.";

// Where the processor keeps floating-point fault flags (natively), an arithmetic fault of the
// model is an overflow, a division by zero or an invalid operation since the flags were last
// cleared. WebAssembly keeps no flags: there the fault is a model value, given here, that has
// become infinite (told as an overflow) or not a number (an invalid operation). A model value
// becomes so only through an operation that raises a flag, so the two rules stop the same
// runs wherever the fault reaches a value that is checked.
#if defined(FE_OVERFLOW) && defined(FE_DIVBYZERO) && defined(FE_INVALID)
inline constexpr bool kKeepsArithmeticFlags = true;
#else
inline constexpr bool kKeepsArithmeticFlags = false;
#endif

template <typename... Values>
void CheckArithmetic(Values... values);
void ClearArithmeticFlags();

// The two rules of CheckArithmetic: the flags (nothing to test without them), one value.
void CheckArithmeticFlags();
inline void CheckFinite(double value) {
  if (std::isnan(value)) throw RunStopped(kInvalidOperationMessage);
  if (std::isinf(value)) throw RunStopped(kOverflowMessage);
}

// Rounds to the nearest whole number, ties to the even one, as a 16-bit or 32-bit integer.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);
// Converts a whole number to 16 bits, stopping the run when it does not fit.
std::int16_t ToInt16(std::int64_t value);

// The next value t + step of a 32-bit time counter; stops the run when the sum does not move
// the counter forward, which would loop without end.
float NextTime(float t, float step);

template <typename... Values>
void CheckArithmetic(Values... values) {
  if constexpr (kKeepsArithmeticFlags) {
    CheckArithmeticFlags();
  } else {
    (CheckFinite(static_cast<double>(values)), ...);
  }
}

}  // namespace cgene
