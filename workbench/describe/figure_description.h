// A figure's description as its source file states it: the question the figure answers, its
// model, its curves and markers, the meaning of each row, things to try and how the machine
// computes it. The sources are one Markdown file a figure, of a strict kind, embedded by the build.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbench/describe/description_inline.h"
#include "workbench/describe/exercise.h"

namespace cgene {

struct DescriptionBlock {
  enum class Kind { kParagraph, kFormulas, kBullets };
  Kind kind = Kind::kParagraph;
  // A paragraph has one item, a formula block one a formula line, a bullet list one a bullet.
  std::vector<std::vector<InlineSpan>> items;
};

struct RowMeaning {
  std::vector<std::string> names;  // the rows' names as the sheet shows them
  std::vector<InlineSpan> meaning;
};

struct DescriptionSection {
  std::string heading;
  std::vector<DescriptionBlock> blocks;
};

inline constexpr std::string_view kModelHeading = "Model";
inline constexpr std::string_view kCurvesHeading = "Curves and markers";
inline constexpr std::string_view kRowsHeading = "Rows";
inline constexpr std::string_view kTryHeading = "Things to try";
inline constexpr std::string_view kComputationHeading = "Computation";
inline constexpr std::string_view kAssumptionsHeading = "Assumptions";
inline constexpr std::string_view kFurtherReadingHeading = "Further reading";

// What every figure of a chapter shares: what its models assume, and the primary sources of
// those models. The sources are one Markdown file a chapter, in the figures' strict kind.
struct ChapterDescription {
  DescriptionSection assumptions;
  DescriptionSection further_reading;
};

struct FigureDescription {
  std::vector<DescriptionBlock> question;
  DescriptionSection model;
  DescriptionSection curves;
  std::vector<RowMeaning> rows;
  std::vector<Exercise> things_to_try;
  // How the machine carries the model out: its counters and their precision, the rounding of
  // counts, for those who check the digits.
  DescriptionSection computation;
  // Its chapter's, shown after the model and at the end.
  ChapterDescription chapter;

  // The meaning of the row of this name, or nullptr when the description has none.
  const RowMeaning* MeaningOf(std::string_view row_name) const;
};

struct ParsedDescription {
  FigureDescription description;
  std::string error;  // "line N: why", empty when the source is well formed
};

ParsedDescription ParseFigureDescription(std::string_view source);

struct ParsedChapter {
  ChapterDescription chapter;
  std::string error;  // "line N: why", empty when the source is well formed
};

// A chapter's source: "## Assumptions" and "## Further reading", with nothing before them.
ParsedChapter ParseChapterDescription(std::string_view source);

}  // namespace cgene
