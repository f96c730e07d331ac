#include "workbench/describe/figure_description.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace cgene {
namespace {

using BlockKind = DescriptionBlock::Kind;

constexpr std::array<std::string_view, 5> kFigureHeadings = {
    kModelHeading, kCurvesHeading, kRowsHeading, kTryHeading, kComputationHeading};
constexpr std::array<std::string_view, 2> kChapterHeadings = {kAssumptionsHeading,
                                                              kFurtherReadingHeading};

struct SourceBlock {
  BlockKind kind;
  int line;                        // where it starts, for messages
  std::vector<std::string> items;  // raw text of each item
  std::vector<int> item_lines;     // where each item starts
};

struct SourceSection {
  std::vector<SourceBlock> blocks;
};

// Cuts the source into the opening and its sections, each under the heading expected next, and
// each into blocks of raw text.
class BlockReader {
 public:
  explicit BlockReader(std::span<const std::string_view> headings) : headings_(headings) {}

  std::string Read(std::string_view source) {
    int number = 0;
    std::size_t start = 0;
    while (start < source.size() && error_.empty()) {
      std::size_t end = source.find('\n', start);
      if (end == std::string_view::npos) end = source.size();
      ++number;
      Line(source.substr(start, end - start), number);
      start = end + 1;
    }
    if (error_.empty() && sections_.size() != headings_.size() + 1) {
      error_ = "line " + std::to_string(number) + ": the section \"## " +
               std::string(headings_[sections_.size() - 1]) + "\" is missing";
    }
    return error_;
  }

  const std::vector<SourceSection>& Sections() const { return sections_; }

 private:
  void Line(std::string_view line, int number) {
    if (line.find('\t') != std::string_view::npos || line.find('\r') != std::string_view::npos) {
      Fail(number, "a tab or carriage return; indent with blanks");
    } else if (line.starts_with("#")) {
      Heading(line, number);
    } else if (line.find_first_not_of(' ') == std::string_view::npos) {
      in_block_ = false;
    } else if (line.starts_with("- ")) {
      Item(BlockKind::kBullets, line.substr(2), number);
    } else if (in_block_ && Current().kind == BlockKind::kBullets && line.starts_with("  ")) {
      Continue(line.substr(line.find_first_not_of(' ')));
    } else if (line.starts_with("    ")) {
      Item(BlockKind::kFormulas, line.substr(4), number);
    } else if (line.starts_with(' ')) {
      Fail(number, "indent by four blanks for a formula, by two to go on with a bullet");
    } else if (in_block_ && Current().kind == BlockKind::kParagraph) {
      Continue(line);
    } else {
      Item(BlockKind::kParagraph, line, number);
    }
  }

  void Heading(std::string_view line, int number) {
    const std::size_t next = sections_.size() - 1;
    if (next >= headings_.size() || line != "## " + std::string(headings_[next])) {
      Fail(number, next < headings_.size()
                       ? "expected \"## " + std::string(headings_[next]) + "\""
                       : "no heading may follow \"## " + std::string(headings_.back()) + "\"");
      return;
    }
    sections_.emplace_back();
    in_block_ = false;
  }

  // A new item: a new block unless it goes on with a block of its kind (one bullet list, one
  // formula block); paragraphs never merge.
  void Item(BlockKind kind, std::string_view text, int number) {
    std::vector<SourceBlock>& blocks = sections_.back().blocks;
    if (!in_block_ || Current().kind != kind || kind == BlockKind::kParagraph) {
      blocks.push_back({.kind = kind, .line = number, .items = {}, .item_lines = {}});
    }
    blocks.back().items.emplace_back(text);
    blocks.back().item_lines.push_back(number);
    in_block_ = true;
  }

  // A field of an exercise keeps a line of its own.
  void Continue(std::string_view text) {
    std::string& item = Current().items.back();
    const bool exercise_field = sections_.size() >= 2 &&
                                headings_[sections_.size() - 2] == kTryHeading &&
                                Current().kind == BlockKind::kBullets && StartsExerciseField(text);
    item += exercise_field ? '\n' : ' ';
    item += text;
  }

  SourceBlock& Current() { return sections_.back().blocks.back(); }

  void Fail(int number, const std::string& why) {
    error_ = "line " + std::to_string(number) + ": " + why;
  }

  std::span<const std::string_view> headings_;
  std::vector<SourceSection> sections_{1};
  bool in_block_ = false;
  std::string error_;
};

std::optional<std::vector<InlineSpan>> Inline(std::string_view text, int line, std::string& error) {
  ParsedInline parsed = ParseInline(text);
  if (!parsed.error.empty()) {
    error = "line " + std::to_string(line) + ": " + parsed.error;
    return std::nullopt;
  }
  return std::move(parsed.spans);
}

std::vector<DescriptionBlock> Blocks(const SourceSection& section, std::string& error) {
  std::vector<DescriptionBlock> blocks;
  for (const SourceBlock& source : section.blocks) {
    DescriptionBlock block{.kind = source.kind, .items = {}};
    for (const std::string& item : source.items) {
      std::optional<std::vector<InlineSpan>> spans = Inline(item, source.line, error);
      if (!spans) return {};
      block.items.push_back(std::move(*spans));
    }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

// A row bullet: one or more quoted names parted by ", ", then ": " and the meaning.
std::optional<RowMeaning> RowBullet(std::string_view text, int line, std::string& error) {
  RowMeaning row;
  while (true) {
    const std::size_t close = text.starts_with('"') ? text.find('"', 1) : std::string_view::npos;
    if (close == std::string_view::npos || close == 1) {
      error = "line " + std::to_string(line) + ": a row bullet starts with its quoted name";
      return std::nullopt;
    }
    row.names.emplace_back(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    if (text.starts_with(", \"")) {
      text.remove_prefix(2);
    } else if (text.starts_with(": ") && text.size() > 2) {
      text.remove_prefix(2);
      break;
    } else {
      error =
          "line " + std::to_string(line) + ": a row's name is followed by \": \" and its meaning";
      return std::nullopt;
    }
  }
  std::optional<std::vector<InlineSpan>> meaning = Inline(text, line, error);
  if (!meaning) return std::nullopt;
  row.meaning = std::move(*meaning);
  return row;
}

std::vector<Exercise> Exercises(const SourceSection& section, std::string& error) {
  std::vector<Exercise> exercises;
  for (const SourceBlock& block : section.blocks) {
    if (block.kind != BlockKind::kBullets) {
      error =
          "line " + std::to_string(block.line) + ": the things to try are exercises, one a bullet";
      return {};
    }
    for (std::size_t i = 0; i < block.items.size(); ++i) {
      std::string why;
      std::optional<Exercise> exercise = ParseExercise(block.items[i], why);
      if (!exercise) {
        error = "line " + std::to_string(block.item_lines[i]) + ": " + why;
        return {};
      }
      exercises.push_back(std::move(*exercise));
    }
  }
  return exercises;
}

std::vector<RowMeaning> Rows(const SourceSection& section, std::string& error) {
  std::vector<RowMeaning> rows;
  for (const SourceBlock& block : section.blocks) {
    if (block.kind != BlockKind::kBullets) {
      error = "line " + std::to_string(block.line) + ": the rows are bullets, one a row";
      return {};
    }
    for (const std::string& item : block.items) {
      std::optional<RowMeaning> row = RowBullet(item, block.line, error);
      if (!row) return {};
      rows.push_back(std::move(*row));
    }
  }
  return rows;
}

}  // namespace

const RowMeaning* FigureDescription::MeaningOf(std::string_view row_name) const {
  const auto found = std::find_if(rows.begin(), rows.end(), [row_name](const RowMeaning& row) {
    return std::find(row.names.begin(), row.names.end(), row_name) != row.names.end();
  });
  return found == rows.end() ? nullptr : &*found;
}

ParsedDescription ParseFigureDescription(std::string_view source) {
  ParsedDescription parsed;
  BlockReader reader(kFigureHeadings);
  parsed.error = reader.Read(source);
  if (!parsed.error.empty()) return parsed;
  const std::vector<SourceSection>& sections = reader.Sections();
  if (sections[0].blocks.empty()) {
    parsed.error = "line 1: the description opens with the question the figure answers";
    return parsed;
  }
  FigureDescription& description = parsed.description;
  description.question = Blocks(sections[0], parsed.error);
  description.model = {std::string(kModelHeading), Blocks(sections[1], parsed.error)};
  description.curves = {std::string(kCurvesHeading), Blocks(sections[2], parsed.error)};
  description.rows = Rows(sections[3], parsed.error);
  if (parsed.error.empty()) description.things_to_try = Exercises(sections[4], parsed.error);
  description.computation = {std::string(kComputationHeading), Blocks(sections[5], parsed.error)};
  return parsed;
}

ParsedChapter ParseChapterDescription(std::string_view source) {
  ParsedChapter parsed;
  BlockReader reader(kChapterHeadings);
  parsed.error = reader.Read(source);
  if (!parsed.error.empty()) return parsed;
  const std::vector<SourceSection>& sections = reader.Sections();
  if (!sections[0].blocks.empty()) {
    parsed.error = "line 1: a chapter opens with \"## " + std::string(kAssumptionsHeading) + "\"";
    return parsed;
  }
  ChapterDescription& chapter = parsed.chapter;
  chapter.assumptions = {std::string(kAssumptionsHeading), Blocks(sections[1], parsed.error)};
  chapter.further_reading = {std::string(kFurtherReadingHeading),
                             Blocks(sections[2], parsed.error)};
  return parsed;
}

}  // namespace cgene
