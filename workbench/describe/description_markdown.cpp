#include "workbench/describe/description_render.h"
#include "workbench/describe/description_writer.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

std::string Cell(std::string_view text) {
  return InlineMarkdown(
      {InlineSpan{.kind = InlineSpan::Kind::kText, .text = std::string(text), .children = {}}});
}

// Each figure is a "## Fig. ..." section of one document, so its parts are "###".
class MarkdownWriter : public DescriptionWriter {
 public:
  explicit MarkdownWriter(std::string_view picture) : picture_(picture) {}
  std::string Take() { return std::move(out_); }

  void Title(int code) override {
    const std::string caption(FigureTable().at(static_cast<std::size_t>(code)).caption);
    out_ += "## " + caption + "\n\n**" + Cell(FigureHeading(code)) + "**\n\n![" + caption + "](" +
            picture_ + ")\n\n";
  }
  void Section(const std::string& heading) override { out_ += "### " + heading + "\n\n"; }
  void Paragraph(const std::vector<InlineSpan>& text) override {
    out_ += InlineMarkdown(text) + "\n\n";
  }
  // One quoted paragraph, a line break between formulas.
  void Formulas(const std::vector<std::vector<InlineSpan>>& lines) override {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out_ += "> " + InlineMarkdown(lines[i]) + (i + 1 < lines.size() ? "<br>\n" : "\n\n");
    }
  }
  void Bullets(const std::vector<std::vector<InlineSpan>>& items) override {
    for (const auto& item : items) out_ += "- " + InlineMarkdown(item) + "\n";
    out_ += "\n";
  }
  // A table cell cannot span rows: a shared meaning is written once, then referred to.
  void Rows(const std::vector<DescribedRow>& rows) override {
    out_ += "| Row | Name | Meaning | Default | Limits |\n|---|---|---|---|---|\n";
    int first_of_meaning = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const DescribedRow& row = rows[i];
      std::string meaning;
      if (SharesMeaningWithPrevious(rows, i)) {
        meaning = "as row " + std::to_string(first_of_meaning);
      } else {
        first_of_meaning = row.row;
        if (row.meaning) meaning = InlineMarkdown(row.meaning->meaning);
      }
      out_ += "| " + std::to_string(row.row) + " | " + Cell(row.setup.name) + " | " + meaning +
              " | " + Cell(row.setup.value) + " | " + Cell(RowKindText(row)) + " |\n";
    }
    out_ += "\n";
  }
  void Exercises(const std::vector<Exercise>& exercises) override {
    for (const Exercise& exercise : exercises) {
      out_ += "- " + InlineMarkdown(exercise.question);
      for (const ExerciseLine& line : ExerciseLines(exercise)) {
        out_ += "<br>\n  **" + std::string(line.field) + "** " + InlineMarkdown(*line.text);
      }
      out_ += "\n";
    }
    out_ += "\n";
  }
  void Unreadable(const std::string& error) override {
    out_ += "The description cannot be read: " + Cell(error) + "\n\n";
  }

 private:
  std::string picture_;
  std::string out_;
};

}  // namespace

std::string FigureDescriptionMarkdown(int code, std::string_view picture) {
  MarkdownWriter writer(picture);
  WriteDescription(code, writer);
  return writer.Take();
}

}  // namespace cgene
