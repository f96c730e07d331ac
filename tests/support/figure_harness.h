// Runs one figure the way its button does, on a temporary data file, for the model tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/display_list.h"
#include "run/figure_entry.h"
#include "sheet/window_state.h"

namespace cgene::testing {

struct Edit {
  int row;
  std::string text;
  // Typed without leaving the box: the value reaches the run as typed, past the row's limits.
  bool leave_box = true;
};

struct FigureRun {
  WindowState window;
  DisplayList plot;
  std::vector<std::string> lines;     // the data file's lines without their CR LF
  std::vector<std::string> messages;  // message boxes in order
  std::optional<std::uint32_t> seed;  // the seed a random model took
};

// Runs the figure of `caption` (a button's caption without its "Fig. ", "I 2-5"), whose entry
// is `entry`: applies the common start, the figure's setup and its title, runs it once, then,
// when edits are given, types each into its box, leaves the box (the normalisation runs, with
// the figure's coupling of rows) and runs once more, as "Repeat simulation" does. The data file
// of the last run is returned. An entry of another figure fails the test.
FigureRun RunFigure(std::string_view caption, const FigureEntry& entry,
                    const std::vector<Edit>& edits = {},
                    std::optional<std::uint32_t> seed = std::nullopt);

// The points of a run as (a, b) pairs parsed back from its data-file lines.
std::vector<std::pair<double, double>> Points(const FigureRun& run);

// The y values of `count` series plotted in turn at every time: series k holds the points
// k, k + count, k + 2 count, ... of the run.
std::vector<std::vector<double>> InterleavedSeries(const FigureRun& run, std::size_t count);

// The markers of a drawing in order: "+" and "x" are two lines each (the first line of a "+"
// is horizontal), "o" is a circle, a text is "t".
std::string Markers(const DisplayList& plot);

// The whole content of a file, bytes as they are.
std::string ReadFile(const std::string& path);

// A fresh path in a temporary folder that is removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};

// A temporary folder that is the working folder while the object lives, so that a run's
// default data file lands in it; the working folder before comes back after.
class WorkingTempDir : public TempDir {
 public:
  WorkingTempDir();
  ~WorkingTempDir();
  WorkingTempDir(const WorkingTempDir&) = delete;
  WorkingTempDir& operator=(const WorkingTempDir&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace cgene::testing
