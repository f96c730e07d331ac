// The run record that travels with a picture: what it takes to run the pictured figure again,
// to the last digit of its data file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sheet/window_state.h"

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
};

// The last run, and the run kept beneath it when one was.
struct RunRecord : RecordedRun {
  std::optional<RecordedRun> kept;
  std::string version;  // the program that made the picture
};

// The record of the workbench's last run, empty before any figure ran.
std::optional<RunRecord> RecordOfLastRun(Workbench& workbench);

// The record as one line of ASCII text (JSON); bytes of the sheet's texts outside printable
// ASCII, and "%", are written as %XX so that any typed text comes back byte for byte.
std::string RecordText(const RunRecord& record);
// The record read back, or what is wrong with the text.
std::variant<RunRecord, std::string> ParseRecord(std::string_view text);

// Runs a recorded run again: its button, then, when it was a repeat, its rows and "Repeat
// simulation". The seed is the record's.
void ReplayRun(Workbench& workbench, const RecordedRun& run);
// Rebuilds the record's kept run first and keeps it, when it has one, then replays the run.
void Replay(Workbench& workbench, const RunRecord& record);

}  // namespace cgene
