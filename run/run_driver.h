// One run of a model: the plot area cleared, the data file replaced, the model run, the file
// closed at every end of the run.
#pragma once

#include "run/canvas.h"
#include "run/figure_entry.h"
#include "run/message_sink.h"
#include "run/run_context.h"
#include "sheet/window_state.h"

namespace cgene {

inline constexpr const char* kWrongOutputFileMessage =
    "Wrong Output file name. Default name restored";
inline constexpr const char* kOutOfMemoryMessage =
    "ERROR: not enough memory for this run; the run was stopped.";

struct RunServices {
  Canvas& canvas;
  MessageSink& messages;
  SeedSource& seeds;
};

// Runs model (nothing when null) on the sheet as it stands.
void RunModel(WindowState& window, RunServices services, ModelRoutine model);

}  // namespace cgene
