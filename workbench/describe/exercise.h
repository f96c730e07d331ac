// A thing to try as a predict-then-check exercise: a question, the edits that pose it, what to
// read off the run's points and the number expected there. It is written so that a reader can
// check it on the plot or the tidy table, and a test can check it against the run.
//
// In a description's "Things to try" each exercise is one bullet: the question, then one line
// for each field, indented by two blanks:
//
//   - Double the advantage of curve 1: how many generations does it need to reach 0.9?
//     Change: "S for curve 1" to 0.05
//     Read off: curve 1, the first x where y ≥ 0.9
//     Answer: 180 ± 10, about half the generations of S = 0.025.
//
// "Seeds: 1, 2, 3" (before "Read off") runs the exercise once with each seed of the random
// figure; its answer then holds for every seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/describe/description_inline.h"

namespace cgene {

// A text typed into the box of the row of that name, which then loses the focus.
struct ExerciseEdit {
  std::string row_name;
  std::string text;
  bool operator==(const ExerciseEdit&) const = default;
};

// What to read off one curve of the run (its points in the data file's units), or off the
// whole run.
struct ExerciseReading {
  enum class Kind {
    kLastY,          // "the last y"
    kLastX,          // "the last x"
    kYAtX,           // "y at x = 250"
    kFirstXAtLeast,  // "the first x where y ≥ 0.9"
    kFirstXAtMost,   // "the first x where y ≤ 0.1"
    kHighestY,       // "the highest y"
    kLowestY,        // "the lowest y"
    kXOfHighestY,    // "the x of the highest y"
    kMeanY,          // "the mean of y"
    kPointCount,     // "the number of points"
  };
  Kind kind = Kind::kLastY;
  char marker = '+';  // of `curve 2 of "o"`
  int curve = 0;      // 1, 2, ... among the curves of its marker; 0: the whole run
  double at = 0;      // the x of kYAtX, the level of a crossing
};

// Keywords that start a field line of an exercise.
inline constexpr std::string_view kChangeField = "Change:";
inline constexpr std::string_view kSeedsField = "Seeds:";
inline constexpr std::string_view kReadField = "Read off:";
inline constexpr std::string_view kAnswerField = "Answer:";

struct Exercise {
  std::vector<InlineSpan> question;
  // The fields as written, for the faces to show.
  std::vector<InlineSpan> change, seeds_text, read, answer;
  std::vector<ExerciseEdit> edits;  // in the order typed; none for "Change: nothing"
  std::vector<std::uint32_t> seeds;
  ExerciseReading reading;
  // The answer as an interval: "0.553 ± 0.001", or "from 0.31 to 0.33".
  double low = 0;
  double high = 0;
};

// Whether a bullet's line starts a field of an exercise.
bool StartsExerciseField(std::string_view line);

// An exercise from its bullet, its field lines parted by '\n'; nullopt with error set to why not.
std::optional<Exercise> ParseExercise(std::string_view bullet, std::string& error);

}  // namespace cgene
