// Ending a run early with a message: arithmetic faults, counts out of range, a time loop whose
// step does not move it on. The run driver shows the message and closes the data file.
#pragma once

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

// Throws when an overflow, a division by zero or an invalid operation has happened since the
// flags were last cleared.
void CheckArithmetic();
void ClearArithmeticFlags();

// Rounds to the nearest whole number, ties to the even one, as a 16-bit or 32-bit integer.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);
// Converts a whole number to 16 bits, stopping the run when it does not fit.
std::int16_t ToInt16(std::int64_t value);

// The next value t + step of a 32-bit time counter; stops the run when the sum does not move
// the counter forward, which would loop without end.
float NextTime(float t, float step);

}  // namespace cgene
