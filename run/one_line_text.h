// A text from outside (a path, an argument) as a message shows it: on one line, whatever
// characters it holds.
#pragma once

#include <string>
#include <string_view>

namespace cgene {

// The text with every control character written out: a line feed as "\n", a carriage return
// as "\r", a tab as "\t", any other as "\xHH". Everything else, a backslash included, stays
// as it is, so "C:\OutputFile.txt" reads as it is typed.
std::string OneLine(std::string_view text);

}  // namespace cgene
