// The one order in which every face writes a figure's description: heading, question, model,
// the chapter's assumptions, curves and markers, the rows, things to try, computation and the
// chapter's further reading. A face supplies how each part looks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbench/describe/figure_descriptions.h"

namespace cgene {

class DescriptionWriter {
 public:
  virtual ~DescriptionWriter() = default;
  virtual void Title(int code) = 0;
  virtual void Section(const std::string& heading) = 0;
  virtual void Paragraph(const std::vector<InlineSpan>& text) = 0;
  virtual void Formulas(const std::vector<std::vector<InlineSpan>>& lines) = 0;
  virtual void Bullets(const std::vector<std::vector<InlineSpan>>& items) = 0;
  virtual void Rows(const std::vector<DescribedRow>& rows) = 0;
  virtual void Exercises(const std::vector<Exercise>& exercises) = 0;
  virtual void Unreadable(const std::string& error) = 0;
};

void WriteDescription(int code, DescriptionWriter& writer);

// The lines that follow an exercise's question, each its field's name and text: what to
// change, the seeds if any, what to read off and the answer.
struct ExerciseLine {
  std::string_view field;
  const std::vector<InlineSpan>* text;
};
std::vector<ExerciseLine> ExerciseLines(const Exercise& exercise);

}  // namespace cgene
