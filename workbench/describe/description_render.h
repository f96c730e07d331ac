// A figure's description written out for each face: HTML for the window's "About this figure"
// and the page's, plain text wrapped to a width for cgene-batch --describe, and GitHub
// Markdown for the documentation. All three show the same parts in the same order.
#pragma once

#include <string>
#include <string_view>

namespace cgene {

std::string FigureDescriptionHtml(int code);
// What "About this figure" says before any figure is chosen: what it will show.
std::string NoFigureDescriptionHtml();
std::string FigureDescriptionText(int code, int width);
// picture: the path of the figure's gallery picture, relative to the Markdown file.
std::string FigureDescriptionMarkdown(int code, std::string_view picture);

}  // namespace cgene
