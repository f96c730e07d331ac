# Writes OUTPUT, a C++ source that holds every figure description of FIGURES_DIR (each *.md
# but README.md) and every chapter description of FIGURES_DIR/chapters as a raw string, for
# workbench/describe/figure_sources.h.
#   cmake -DFIGURES_DIR=... -DOUTPUT=... -P embed-figures.cmake

# The entries of the sources in DIR, each {"name", R"(text)"}, into the variable OUT.
function(embedded_entries DIR OUT)
  file(GLOB sources RELATIVE ${DIR} ${DIR}/*.md)
  list(REMOVE_ITEM sources README.md)
  list(SORT sources)
  set(entries "")
  foreach(source IN LISTS sources)
    file(READ ${DIR}/${source} text)
    if(text MATCHES "\\)cgene_figure\"")
      message(FATAL_ERROR "${source} holds the raw string's closing mark )cgene_figure\"")
    endif()
    string(REGEX REPLACE "\\.md$" "" name ${source})
    string(APPEND entries "    {\"${name}\", R\"cgene_figure(${text})cgene_figure\"},\n")
  endforeach()
  set(${OUT} "${entries}" PARENT_SCOPE)
endfunction()

embedded_entries(${FIGURES_DIR} figure_entries)
embedded_entries(${FIGURES_DIR}/chapters chapter_entries)
file(WRITE ${OUTPUT}.new "// Made by cmake/embed-figures.cmake from figures/*.md; do not edit.
#include \"workbench/describe/figure_sources.h\"

#include <array>

namespace cgene {
namespace {
constexpr FigureSource kSources[] = {
${figure_entries}};
constexpr FigureSource kChapterSources[] = {
${chapter_entries}};
}  // namespace

std::span<const FigureSource> FigureSources() {
  return kSources;
}

std::span<const FigureSource> ChapterSources() {
  return kChapterSources;
}

}  // namespace cgene
")
# Only a changed source rebuilds what depends on it.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
