#include "run/xml_text.h"
#include "workbench/describe/description_render.h"
#include "workbench/describe/description_writer.h"

namespace cgene {
namespace {

class HtmlWriter : public DescriptionWriter {
 public:
  std::string Take() { return std::move(out_); }

  void Title(int code) override { out_ += "<h2>" + XmlEscaped(FigureHeading(code)) + "</h2>\n"; }
  void Section(const std::string& heading) override {
    out_ += "<h3>" + XmlEscaped(heading) + "</h3>\n";
  }
  void Paragraph(const std::vector<InlineSpan>& text) override {
    out_ += "<p>" + InlineHtml(text) + "</p>\n";
  }
  void Formulas(const std::vector<std::vector<InlineSpan>>& lines) override {
    out_ += "<p class=\"formulas\" style=\"margin-left:2em\">";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) out_ += "<br>";
      out_ += InlineHtml(lines[i]);
    }
    out_ += "</p>\n";
  }
  void Bullets(const std::vector<std::vector<InlineSpan>>& items) override {
    out_ += "<ul>\n";
    for (const auto& item : items) out_ += "<li>" + InlineHtml(item) + "</li>\n";
    out_ += "</ul>\n";
  }
  // Rows that share a meaning share its cell.
  void Rows(const std::vector<DescribedRow>& rows) override {
    out_ +=
        "<table class=\"rows\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
        "<tr><th width=\"6%\">Row</th><th width=\"18%\">Name</th><th width=\"44%\">Meaning</th>"
        "<th width=\"14%\">Default</th><th width=\"18%\">Limits</th></tr>\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const DescribedRow& row = rows[i];
      out_ +=
          "<tr><td>" + std::to_string(row.row) + "</td><td>" + XmlEscaped(row.setup.name) + "</td>";
      if (!SharesMeaningWithPrevious(rows, i)) {
        std::size_t span = 1;
        while (i + span < rows.size() && SharesMeaningWithPrevious(rows, i + span)) ++span;
        out_ += "<td rowspan=\"" + std::to_string(span) + "\">" +
                (row.meaning ? InlineHtml(row.meaning->meaning) : "") + "</td>";
      }
      out_ += "<td>" + XmlEscaped(row.setup.value) + "</td><td>" + XmlEscaped(RowKindText(row)) +
              "</td></tr>\n";
    }
    out_ += "</table>\n";
  }
  void Exercises(const std::vector<Exercise>& exercises) override {
    out_ += "<ul>\n";
    for (const Exercise& exercise : exercises) {
      out_ += "<li>" + InlineHtml(exercise.question);
      for (const ExerciseLine& line : ExerciseLines(exercise)) {
        out_ += "<br><b>" + XmlEscaped(line.field) + "</b> " + InlineHtml(*line.text);
      }
      out_ += "</li>\n";
    }
    out_ += "</ul>\n";
  }
  void Unreadable(const std::string& error) override {
    out_ += "<p>This figure's description cannot be read: " + XmlEscaped(error) + "</p>\n";
  }

 private:
  std::string out_;
};

}  // namespace

std::string FigureDescriptionHtml(int code) {
  HtmlWriter writer;
  WriteDescription(code, writer);
  return writer.Take();
}

std::string NoFigureDescriptionHtml() {
  return "<h2>About this figure</h2><p>Press a figure button: this window then says what the "
         "figure asks, the equations its model iterates, what its curves show, what each row "
         "means and what to try, and follows every figure you choose.</p>";
}

}  // namespace cgene
