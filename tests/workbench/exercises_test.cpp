// Every figure's things to try, run as their exercises say: the figure's button, the edits typed
// and their boxes left, "Repeat simulation", and the number read off the run's points must be
// the one the answer gives, within its tolerance, for every seed the exercise names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "run/message_sink.h"
#include "workbench/describe/figure_descriptions.h"
#include "workbench/figure_table.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

using Kind = ExerciseReading::Kind;

struct Point {
  double x, y;
};

int RowNamed(const WindowState& sheet, const std::string& name) {
  for (int row = 1; row <= kRowCount; ++row) {
    if (sheet.Row(row).name == name) return row;
  }
  return 0;
}

// The points of the curve the reading names, in drawing order; all points for the whole run.
std::vector<Point> CurvePoints(const RunPoints& points, const ExerciseReading& reading) {
  const auto& curves = points.log.Curves().Curves();
  std::vector<Point> chosen;
  for (const LoggedPoint& point : points.log.Points()) {
    const CurveName& curve = curves[point.curve];
    if (reading.curve == 0 || (curve.marker == reading.marker && curve.number == reading.curve)) {
      chosen.push_back({point.a, point.b});
    }
  }
  return chosen;
}

// The number the reading asks for; NaN where the curve has none (no point, no crossing).
double ReadOff(const std::vector<Point>& curve, const ExerciseReading& reading) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  if (reading.kind == Kind::kPointCount) return static_cast<double>(curve.size());
  if (curve.empty()) return kNone;
  const auto by_y = [](const Point& a, const Point& b) { return a.y < b.y; };
  switch (reading.kind) {
    case Kind::kLastY:
      return curve.back().y;
    case Kind::kLastX:
      return curve.back().x;
    case Kind::kHighestY:
      return std::max_element(curve.begin(), curve.end(), by_y)->y;
    case Kind::kLowestY:
      return std::min_element(curve.begin(), curve.end(), by_y)->y;
    case Kind::kXOfHighestY:
      return std::max_element(curve.begin(), curve.end(), by_y)->x;
    case Kind::kMeanY: {
      double sum = 0;
      for (const Point& point : curve) sum += point.y;
      return sum / static_cast<double>(curve.size());
    }
    case Kind::kYAtX:
      for (const Point& point : curve) {
        if (point.x == reading.at) return point.y;
      }
      return kNone;
    case Kind::kFirstXAtLeast:
    case Kind::kFirstXAtMost:
      for (const Point& point : curve) {
        if (reading.kind == Kind::kFirstXAtLeast ? point.y >= reading.at : point.y <= reading.at) {
          return point.x;
        }
      }
      return kNone;
    case Kind::kPointCount:
      break;
  }
  return kNone;
}

// The exercise's reading after its edits, run with that seed, or why it could not run.
std::variant<double, std::string> RunExercise(int code, const Exercise& exercise,
                                              std::optional<std::uint32_t> seed) {
  RecordingMessages messages;
  Workbench workbench(messages, Drawing::kLeftOut);
  workbench.TypeOutputFileName({});
  workbench.Seeds().fixed = seed;
  workbench.LogPoints();
  workbench.SelectFigure(static_cast<std::int16_t>(code));
  for (const ExerciseEdit& edit : exercise.edits) {
    const int row = RowNamed(workbench.State(), edit.row_name);
    if (row == 0) return "no row \"" + edit.row_name + "\"";
    if (workbench.State().Row(row).locked) return "row \"" + edit.row_name + "\" is locked";
    workbench.TypeValue(row, edit.text);
    workbench.LeaveValueBox(row);
  }
  if (!exercise.edits.empty()) workbench.RunSimulation();
  return ReadOff(CurvePoints(workbench.LastPoints(), exercise.reading), exercise.reading);
}

class EveryFiguresExercisesTest : public testing::TestWithParam<int> {};

TEST_P(EveryFiguresExercisesTest, GiveTheirAnswers) {
  const int code = GetParam();
  const ParsedDescription& parsed = DescriptionOfFigure(code);
  ASSERT_EQ(parsed.error, "");
  ASSERT_FALSE(parsed.description.things_to_try.empty());
  for (const Exercise& exercise : parsed.description.things_to_try) {
    std::vector<std::optional<std::uint32_t>> seeds(exercise.seeds.begin(), exercise.seeds.end());
    if (seeds.empty()) seeds.push_back(std::nullopt);
    for (const std::optional<std::uint32_t> seed : seeds) {
      const std::variant<double, std::string> read = RunExercise(code, exercise, seed);
      const std::string question = InlinePlainText(exercise.question);
      ASSERT_TRUE(std::holds_alternative<double>(read))
          << question << ": " << std::get<std::string>(read);
      const double value = std::get<double>(read);
      std::ostringstream seed_text;
      if (seed) seed_text << " with seed " << *seed;
      EXPECT_TRUE(value >= exercise.low && value <= exercise.high)
          << FigureHeading(code) << ": " << question << seed_text.str() << "\n  read off "
          << InlinePlainText(exercise.read) << ": " << std::setprecision(15) << value
          << ", the answer " << InlinePlainText(exercise.answer);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachFigure, EveryFiguresExercisesTest, testing::Range(0, kFigureCount));

}  // namespace
}  // namespace cgene
