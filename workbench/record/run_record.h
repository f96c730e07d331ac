// The run record that travels with a picture: what it takes to run the pictured figure again,
// to the last digit of its data file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sheet/window_state.h"
#include "workbench/sweep/sweep_plan.h"

namespace cgene {

class Workbench;

// One run as a figure button and, for a repeat, "Repeat simulation" made it.
struct RecordedRun {
  int figure = -1;
  // The sheet as the run read it.
  std::array<ParameterRow, kRowCount> rows;
  // The run was "Repeat simulation" on these rows; otherwise the figure's button.
  bool repeated = false;
  std::optional<std::uint32_t> seed;  // the seed a random figure took
  bool operator==(const RecordedRun&) const = default;
};

// The most edits a recorded sweep types before each of its runs: far more than a sheet of 30
// rows needs, few enough that a damaged record cannot keep a sweep typing for ever.
inline constexpr std::size_t kMaxSweepEdits = 10'000;

// A sweep shown over the last run's sheet: its plan, the seed its runs took when the figure is
// a random one, and the runs it finished when it was cancelled.
struct RecordedSweep {
  SweepPlan plan;
  std::optional<std::uint32_t> seed;
  // The runs done (from 0, in order) of a cancelled sweep; none: every run of the plan.
  std::optional<std::vector<std::size_t>> done;
  bool operator==(const RecordedSweep&) const = default;
};

// The last run, the run kept beneath it when one was, and the sweep shown when one is.
struct RunRecord : RecordedRun {
  std::optional<RecordedRun> kept;
  std::optional<RecordedSweep> sweep;
  std::string version;  // the program that made the picture
  bool operator==(const RunRecord&) const = default;
};

// The record of the workbench's last run and of the sweep it shows, empty before any figure
// ran.
std::optional<RunRecord> RecordOfLastRun(Workbench& workbench);

// The record as one line of ASCII text (JSON); bytes of the sheet's texts outside printable
// ASCII, and "%", are written as %XX so that any typed text comes back byte for byte.
std::string RecordText(const RunRecord& record);
// The record read back, or what is wrong with the text; a sweep that could not run, that
// passes the bounds of a sweep, whose values cgene-batch's --sweep would not take, or of
// another figure than the last run's, is wrong too.
std::variant<RunRecord, std::string> ParseRecord(std::string_view text);

// Runs a recorded run again: its button, then, when it was a repeat, its rows and "Repeat
// simulation". The seed is the record's.
void ReplayRun(Workbench& workbench, const RecordedRun& run);
// Rebuilds the record's kept run first and keeps it, when it has one, then replays the run.
void Replay(Workbench& workbench, const RunRecord& record);

}  // namespace cgene
