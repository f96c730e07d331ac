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
  WriteSection(description.curves, writer);
  writer.Section(std::string(kRowsHeading));
  writer.Rows(DescribedRows(code));
  WriteSection(description.things_to_try, writer);
}

}  // namespace cgene
