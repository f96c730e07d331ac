// The command line of cgene-batch; kUsage and kHelp say it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cgene::batch {

struct RowEdit {
  int row;
  std::string text;
};

struct BatchArguments {
  enum class Task {
    kFigure,  // one figure by its button, then the edits and one repeat
    kReplay,  // the run recorded in a picture
    kAll,     // every figure of the catalogue with its defaults, into a folder
    kHelp,
    kVersion,
  };
  Task task = Task::kFigure;
  std::string data_path;  // empty: no data file
  bool print_state = false;
  std::optional<std::string> png_path;
  std::optional<std::string> svg_path;
  std::optional<std::uint32_t> seed;
  int figure = 0;
  std::vector<RowEdit> edits;
  std::string replay_path;     // the picture of kReplay
  std::string keep_path;       // a picture whose run is kept beneath the figure's; empty: none
  std::string kept_data_path;  // the data file of the kept run; empty: none
  std::string all_folder;      // the folder of kAll
};

struct UsageError {
  std::string explanation;
};

inline constexpr const char* kUsage =
    "usage: cgene-batch [--data PATH] [--state] [--png PATH] [--svg PATH] [--seed N] "
    "[--keep PICTURE [--kept-data PATH]] FIGURE [ROW=TEXT ...] | --replay PICTURE [--data PATH] "
    "[--kept-data PATH] [--state] [--png PATH] [--svg PATH] | --all DIR [--seed N] | --help | "
    "--version";

inline constexpr const char* kHelp =
    R"(cgene-batch runs figures of the catalogue on the window's own core, without a display.

  cgene-batch [OPTIONS] FIGURE [ROW=TEXT ...]
      Presses the button of FIGURE (a code 0 to 30 or a caption: "I 2-1", "Fig. II 5-1 A"),
      then types each TEXT into value box ROW (1 to 30), leaves the box, and presses
      "Repeat simulation" once after the edits.
  cgene-batch --replay PICTURE [--data PATH] [--kept-data PATH] [--state] [--png PATH] [--svg PATH]
      Runs again the figure recorded in a picture saved by cgene or cgene-batch; a picture of
      a comparison rebuilds its kept run first, then the run drawn over it.
  cgene-batch --all DIR [--seed N]
      Every figure with its defaults, as DIR/<code>-<caption>.png, .svg and .txt.

Options:
  --data PATH   the data file of the run (the output-file box; no data file without it)
  --state       print the window's state as one JSON object on stdout
  --png PATH    save a picture of the window as PNG, with the run record
  --svg PATH    save a picture of the window as SVG, with the run record
  --seed N      the seed of the random figure II 3-4 (0 to 4294967295)
  --keep PICTURE  first runs again the run recorded in PICTURE and keeps it beneath, in grey,
                with a legend of both runs, as "Keep this run" does in the window
  --kept-data PATH  the data file of the kept run (of --keep, or of the picture of --replay)
  --help        this text;   --version   the program's version

No two outputs, nor an output and the picture read, may name one file. A picture is replaced
whole, through a new file beside it; a picture read or written must be a regular file (or a
link: one written is replaced, not its target), and one read is at most 1 GiB.

Each message box goes to stderr as one line. Exit status: 0 without messages, 1 with a
message or an output that could not be written, 2 on a usage error (nothing is run).
)";

// Reads the arguments after the program name; an edit of a row that the figure locks is a
// usage error too, found before anything runs.
std::variant<BatchArguments, UsageError> ParseBatchArguments(const std::vector<std::string>& args);

}  // namespace cgene::batch
