// The data-file lines of the last run without its data file: the run's record run again into
// memory, with the seed it took, so that the lines are those a data file of it would hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "run/run_progress.h"
#include "workbench/workbench.h"

namespace cgene {

// About as much text as a clipboard takes.
inline constexpr std::size_t kClipboardLimit = 100'000'000;

struct RunData {
  enum class End { kWhole, kTooLarge, kCancelled };
  End end = End::kWhole;
  std::string lines;  // every line with its CR LF; empty unless the run ended whole
};

// The lines of the workbench's last run, nothing before any run. Collecting stops once the
// lines pass `limit` bytes. `progress`, when given, is told how far the run has come and may
// cancel it. The workbench itself is not changed.
std::optional<RunData> DataOfLastRun(Workbench& workbench, std::size_t limit,
                                     RunProgress* progress = nullptr);

// What a face says when the lines of a run that ended so are not copied; none when they are.
std::optional<std::string> WhyDataNotCopied(RunData::End end);

}  // namespace cgene
