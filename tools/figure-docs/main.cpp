// Writes docs/figures.md, every figure with its gallery picture and its description, from the
// same sources as the window, the page and cgene-batch --describe.
//   cgene-figure-docs                 the document on standard output
//   cgene-figure-docs --check FILE    fails when FILE is not the document it would write
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "workbench/describe/description_render.h"
#include "workbench/describe/figure_descriptions.h"
#include "workbench/figure_table.h"

namespace {

std::string TwoDigits(int code) {
  return (code < 10 ? "0" : "") + std::to_string(code);
}

// GitHub's anchor of a heading "Fig. II 5-1 A": lower case, "." dropped, blanks as "-".
std::string Anchor(std::string_view caption) {
  std::string anchor;
  for (const char c : caption) {
    if (c == ' ') {
      anchor += '-';
    } else if (c != '.') {
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return anchor;
}

std::string Document() {
  std::string out =
      "# The figures\n\n"
      "Each figure of the catalogue: the question it answers, its model, what its curves show, "
      "what each of its rows means (with its default and limits as the figure's button sets "
      "them) and things to try. The window shows the same text under \"About this figure\" "
      "(F1), the page under its \"About this figure\" button, and `cgene-batch --describe "
      "FIGURE` as plain text.\n\n"
      "This file is made from [figures/](../figures/README.md) by `tools/make-figure-docs`; "
      "edit the sources, not this file.\n\n";
  for (const cgene::FigureButton& button : cgene::FigureTable()) {
    const std::string heading = cgene::FigureHeading(button.code);
    const std::size_t dash = heading.find(" - ");
    out += "- [" + std::string(button.caption) + "](#" + Anchor(button.caption) +
           "): " + (dash == std::string::npos ? heading : heading.substr(dash + 3)) + "\n";
  }
  out += "\n";
  for (const cgene::FigureButton& button : cgene::FigureTable()) {
    const std::string picture =
        "gallery/" + TwoDigits(button.code) + "-" + cgene::DescriptionName(button.caption) + ".png";
    out += cgene::FigureDescriptionMarkdown(button.code, picture);
  }
  while (out.ends_with("\n\n")) out.pop_back();
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string document = Document();
  if (argc == 1) {
    std::cout << document;
    return std::cout.flush() ? 0 : 1;
  }
  if (argc != 3 || std::string(argv[1]) != "--check") {
    std::cerr << "usage: cgene-figure-docs [--check FILE]\n";
    return 2;
  }
  std::ifstream file(argv[2], std::ios::binary);
  std::stringstream held;
  held << file.rdbuf();
  if (!file || held.str() != document) {
    std::cerr << argv[2]
              << " is not what the figure descriptions make: run tools/make-figure-docs\n";
    return 1;
  }
  return 0;
}
