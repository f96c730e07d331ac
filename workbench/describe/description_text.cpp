#include "workbench/describe/description_render.h"
#include "workbench/describe/description_writer.h"

#include <algorithm>

namespace cgene {
namespace {

// Characters as a terminal counts them: UTF-8 continuation bytes take no column.
std::size_t Columns(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Fills lines of at most width columns; a word longer than a line stands alone on its own.
std::string Wrap(std::string_view text, std::size_t width, const std::string& first,
                 const std::string& rest) {
  std::string out;
  std::string line = first;
  std::size_t used = Columns(first);
  bool line_has_word = false;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t space = text.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? text.size() : space;
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (line_has_word && used + 1 + Columns(word) > width) {
      out += line + "\n";
      line = rest;
      used = Columns(rest);
      line_has_word = false;
    }
    if (line_has_word) {
      line += ' ';
      ++used;
    }
    line += word;
    used += Columns(word);
    line_has_word = true;
  }
  return out + line + "\n";
}

std::string Sentence(std::string text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  return text.empty() ? text : text + ". ";
}

std::string RowName(const DescribedRow& row) {
  return "Row " + std::to_string(row.row) + ", \"" + row.setup.name + "\"";
}

std::string Values(const DescribedRow& row) {
  if (row.setup.locked && row.source == 0) return "Fixed at " + row.setup.value + ".";
  return "Default " + row.setup.value + ", " + RowKindText(row) + ".";
}

class TextWriter : public DescriptionWriter {
 public:
  explicit TextWriter(int width) : width_(static_cast<std::size_t>(std::max(width, 30))) {}
  std::string Take() { return std::move(out_); }

  void Title(int code) override { out_ += Wrap(FigureHeading(code), width_, "", "") + "\n"; }
  void Section(const std::string& heading) override {
    out_ += heading + "\n" + std::string(Columns(heading), '-') + "\n\n";
  }
  void Paragraph(const std::vector<InlineSpan>& text) override {
    out_ += Wrap(InlinePlainText(text), width_, "", "") + "\n";
  }
  // A formula keeps its own spacing and is never broken.
  void Formulas(const std::vector<std::vector<InlineSpan>>& lines) override {
    for (const auto& line : lines) out_ += "    " + InlinePlainText(line) + "\n";
    out_ += "\n";
  }
  void Bullets(const std::vector<std::vector<InlineSpan>>& items) override {
    for (const auto& item : items) out_ += Wrap(InlinePlainText(item), width_, "- ", "  ");
    out_ += "\n";
  }
  // A run of rows that share a meaning: the meaning once, then a line for each row.
  void Rows(const std::vector<DescribedRow>& rows) override {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::size_t count = 1;
      while (i + count < rows.size() && SharesMeaningWithPrevious(rows, i + count)) ++count;
      const DescribedRow& first = rows[i];
      const std::string meaning =
          first.meaning ? Sentence(InlinePlainText(first.meaning->meaning)) : "";
      if (count == 1) {
        out_ += Wrap(RowName(first) + ": " + meaning + Values(first), width_, "- ", "  ");
        continue;
      }
      const DescribedRow& last = rows[i + count - 1];
      out_ += Wrap(RowName(first) + " to " + RowName(last) + ": " + meaning, width_, "- ", "  ");
      for (std::size_t j = i; j < i + count; ++j) {
        out_ += Wrap(RowName(rows[j]) + ": " + Values(rows[j]), width_, "    ", "      ");
      }
      i += count - 1;
    }
    out_ += "\n";
  }
  // The question as a bullet, each field on a line of its own beneath it.
  void Exercises(const std::vector<Exercise>& exercises) override {
    for (const Exercise& exercise : exercises) {
      out_ += Wrap(InlinePlainText(exercise.question), width_, "- ", "  ");
      for (const ExerciseLine& line : ExerciseLines(exercise)) {
        out_ +=
            Wrap(std::string(line.field) + " " + InlinePlainText(*line.text), width_, "  ", "    ");
      }
    }
    out_ += "\n";
  }
  void Unreadable(const std::string& error) override {
    out_ += Wrap("This figure's description cannot be read: " + error, width_, "", "");
  }

 private:
  std::size_t width_;
  std::string out_;
};

}  // namespace

std::string FigureDescriptionText(int code, int width) {
  TextWriter writer(width);
  WriteDescription(code, writer);
  std::string text = writer.Take();
  while (text.ends_with("\n\n")) text.pop_back();
  return text;
}

}  // namespace cgene
