// Figures and rows as a script names them, forgiving of case and of blanks: a figure by its
// code or caption ("ii 5-1 a" is Fig. II 5-1 A), a row by its name on the sheet. A name that
// matches none is told with what it may have meant, in one line.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace cgene {

// The figure's code; or why none: the captions that start with the name ("II 5-1" may be
// Fig. II 5-1 A, B or C), or the unknown figure alone.
std::variant<int, std::string> FigureOfScriptName(std::string_view name);

// The row of `figure` whose sheet name the name is; or a line that lists the figure's rows.
std::variant<int, std::string> RowOfScriptName(int figure, std::string_view name);

}  // namespace cgene
