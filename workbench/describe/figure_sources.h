// The figures' description sources, embedded by the build from the folder figures/, and their
// chapters' from figures/chapters/.
#pragma once

#include <span>
#include <string_view>

namespace cgene {

struct FigureSource {
  std::string_view name;  // the file's name without ".md": "I_2-1", "II_5-1_A"
  std::string_view text;
};

std::span<const FigureSource> FigureSources();

// Named after the chapter's numeral: "I" to "V".
std::span<const FigureSource> ChapterSources();

}  // namespace cgene
