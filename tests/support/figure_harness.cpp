#include "tests/support/figure_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/message_sink.h"
#include "run/run_driver.h"
#include "sheet/number_text.h"
#include "tests/support/data_lines.h"
#include "workbench/normalisation.h"

namespace cgene::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cgene-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  dir_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Folders a test made read-only are opened again, so that everything in them goes too.
  for (auto it = std::filesystem::recursive_directory_iterator(dir_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(dir_, ignored);
}

WorkingTempDir::WorkingTempDir() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(Dir());
}

WorkingTempDir::~WorkingTempDir() {
  std::filesystem::current_path(previous_);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

FigureRun RunFigure(std::string_view caption, const FigureEntry& entry,
                    const std::vector<Edit>& edits, std::optional<std::uint32_t> seed) {
  if (!NamesFigure(caption, entry)) {
    ADD_FAILURE() << "\"" << caption << "\" is not the figure of \"" << entry.title << "\"";
  }
  TempDir dir;
  FigureRun run;
  RecordingMessages messages;
  SeedSource seeds;
  seeds.clock = [] { return 12345u; };
  seeds.fixed = seed;

  // The title's tag stays empty: the figure's code is the figure table's, which the model tests
  // do not link, and nothing in a run reads it.
  ApplyFigureEntry(run.window, entry);
  run.window.output_file_name = dir.Path("points.txt");
  const RunServices services{run.plot, messages, seeds};
  RunModel(run.window, services, entry.model);
  if (!edits.empty()) {
    for (const Edit& edit : edits) {
      if (!run.window.Row(edit.row).locked) run.window.Row(edit.row).value = edit.text;
      if (edit.leave_box) NormaliseValueBox(run.window, edit.row, &entry);
    }
    messages.texts.clear();
    RunModel(run.window, services, entry.model);
  }

  run.lines = DataLines(ReadFile(run.window.output_file_name));
  run.messages = messages.texts;
  run.seed = seeds.last_used;
  return run;
}

std::vector<std::vector<double>> InterleavedSeries(const FigureRun& run, std::size_t count) {
  std::vector<std::vector<double>> series(count);
  const auto points = Points(run);
  for (std::size_t p = 0; p + count <= points.size(); p += count) {
    for (std::size_t k = 0; k < count; ++k) series[k].push_back(points[p + k].second);
  }
  return series;
}

std::string Markers(const DisplayList& plot) {
  std::string markers;
  const auto& shapes = plot.Shapes();
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    switch (shapes[i].kind) {
      case Shape::Kind::kCircle:
        markers += 'o';
        break;
      case Shape::Kind::kText:
        markers += 't';
        break;
      case Shape::Kind::kLine:
        markers += shapes[i].y1 == shapes[i].y2 ? '+' : 'x';
        ++i;
        break;
    }
  }
  return markers;
}

std::vector<std::pair<double, double>> Points(const FigureRun& run) {
  std::vector<std::pair<double, double>> points;
  for (const std::string& line : run.lines) {
    const std::size_t blank = line.find(' ');
    points.emplace_back(ParseNumber(line.substr(0, blank)), ParseNumber(line.substr(blank + 1)));
  }
  return points;
}

}  // namespace cgene::testing
