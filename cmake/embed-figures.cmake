# Writes OUTPUT, a C++ source that holds every figure description of FIGURES_DIR (each *.md
# but README.md) as a raw string, for workbench/describe/figure_sources.h.
#   cmake -DFIGURES_DIR=... -DOUTPUT=... -P embed-figures.cmake
file(GLOB sources RELATIVE ${FIGURES_DIR} ${FIGURES_DIR}/*.md)
list(REMOVE_ITEM sources README.md)
list(SORT sources)
set(entries "")
foreach(source IN LISTS sources)
  file(READ ${FIGURES_DIR}/${source} text)
  if(text MATCHES "\\)cgene_figure\"")
    message(FATAL_ERROR "${source} holds the raw string's closing mark )cgene_figure\"")
  endif()
  string(REGEX REPLACE "\\.md$" "" name ${source})
  string(APPEND entries "    {\"${name}\", R\"cgene_figure(${text})cgene_figure\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by cmake/embed-figures.cmake from figures/*.md; do not edit.
#include \"workbench/describe/figure_sources.h\"

#include <array>

namespace cgene {
namespace {
constexpr FigureSource kSources[] = {
${entries}};
}  // namespace

std::span<const FigureSource> FigureSources() {
  return kSources;
}

}  // namespace cgene
")
# Only a changed source rebuilds what depends on it.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
