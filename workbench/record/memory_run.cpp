#include "workbench/record/memory_run.h"

#include <new>

#include "run/message_sink.h"
#include "workbench/message_record.h"
#include "workbench/record/state_json.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

// Room taken at once for a data file held in memory: a heavy run's is some 100 MB, which
// growing by doubling would copy over and over, while room that no line reaches is never given
// memory by the system.
constexpr std::size_t kDataFileRoom = std::size_t{256} << 20;

void MakeRoomForDataFile(std::string& data) {
  try {
    data.reserve(kDataFileRoom);
  } catch (const std::bad_alloc&) {
    // A system that refuses the room at once gives it as the lines grow.
  }
}

}  // namespace

MemoryRun RunInMemory(int figure, std::span<const RowEdit> edits,
                      std::optional<std::uint32_t> seed) {
  RecordingMessages shown;
  MessageRecord messages(shown);
  Workbench workbench(messages, Drawing::kLeftOut);
  MemoryRun run;
  MakeRoomForDataFile(run.data);
  KeepDataFileInMemory(workbench, run.data);
  workbench.Seeds().fixed = seed;
  run.tidied = RunFigureWithEdits(workbench, figure, edits, {.log_points = true});
  // The state names no data file, as cgene-batch's does of a run without --data.
  workbench.TypeOutputFileName({});
  if (const Workbench::LastRun* drawn = workbench.LastRunSheet()) run.drawn_figure = drawn->figure;
  run.points = workbench.TakeLastPoints();
  run.seed = workbench.Seeds().last_used;
  run.messages = messages.Texts();
  run.state = StateJson(workbench.State(), run.messages, run.seed);
  return run;
}

}  // namespace cgene
