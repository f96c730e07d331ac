#include "workbench/describe/description_writer.h"

namespace cgene {
namespace {

void WriteBlocks(const std::vector<DescriptionBlock>& blocks, DescriptionWriter& writer) {
  for (const DescriptionBlock& block : blocks) {
    switch (block.kind) {
      case DescriptionBlock::Kind::kParagraph:
        writer.Paragraph(block.items.front());
        break;
      case DescriptionBlock::Kind::kFormulas:
        writer.Formulas(block.items);
        break;
      case DescriptionBlock::Kind::kBullets:
        writer.Bullets(block.items);
        break;
    }
  }
}

void WriteSection(const DescriptionSection& section, DescriptionWriter& writer) {
  writer.Section(section.heading);
  WriteBlocks(section.blocks, writer);
}

}  // namespace

std::vector<ExerciseLine> ExerciseLines(const Exercise& exercise) {
  std::vector<ExerciseLine> lines = {{kChangeField, &exercise.change}};
  if (!exercise.seeds.empty()) lines.push_back({kSeedsField, &exercise.seeds_text});
  lines.push_back({kReadField, &exercise.read});
  lines.push_back({kAnswerField, &exercise.answer});
  return lines;
}

void WriteDescription(int code, DescriptionWriter& writer) {
  writer.Title(code);
  const ParsedDescription& parsed = DescriptionOfFigure(code);
  if (!parsed.error.empty()) {
    writer.Unreadable(parsed.error);
    return;
  }
  const FigureDescription& description = parsed.description;
  WriteBlocks(description.question, writer);
  WriteSection(description.model, writer);
  WriteSection(description.chapter.assumptions, writer);
  WriteSection(description.curves, writer);
  writer.Section(std::string(kRowsHeading));
  writer.Rows(DescribedRows(code));
  writer.Section(std::string(kTryHeading));
  writer.Exercises(description.things_to_try);
  WriteSection(description.computation, writer);
  WriteSection(description.chapter.further_reading, writer);
}

}  // namespace cgene
