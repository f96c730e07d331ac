// One run of a model: the plot area cleared, the data file replaced, the model run, the file
// closed at every end of the run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "run/canvas.h"
#include "run/data_file.h"
#include "run/figure_entry.h"
#include "run/message_sink.h"
#include "run/point_log.h"
#include "run/run_context.h"
#include "run/run_progress.h"
#include "sheet/window_state.h"

namespace cgene {

inline constexpr const char* kWrongOutputFileMessage =
    "Wrong Output file name. Default name restored";
inline constexpr const char* kOutOfMemoryMessage =
    "ERROR: not enough memory for this run; the run was stopped.";

// The messages about the data file show its path on one line, whatever characters it holds.
// The default file could not be opened either: the run goes on without a data file.
std::string NoDataFileMessage(std::string_view path, std::string_view reason);
// Another run is writing the data file: it is left to that run, and this run goes on without
// a data file.
std::string DataFileInUseMessage(std::string_view path);
// A write of the data file failed: the file keeps the whole lines written before it.
std::string DataFileWriteMessage(std::string_view path, std::string_view reason, std::size_t lines);
// The reader of the pipe or device the data file is left: what it was given before is gone
// with it, so the message tells what the run wrote, not what the file holds.
std::string DataFileReaderLeftMessage(std::string_view path, std::string_view reason,
                                      std::size_t lines);

struct RunServices {
  Canvas& canvas;
  MessageSink& messages;
  SeedSource& seeds;
  // When given, the data file's lines are kept here instead of in the file the box names.
  std::string* data_in_memory = nullptr;
  // When given, told how far the run has come; it may stop the run.
  RunProgress* progress = nullptr;
  // The decimal mark of the data file's numbers and of the run length on axis label 6.
  char decimal_mark = '.';
  // When given, emptied when the run starts and given every point the run plots.
  PointLog* points = nullptr;
  // When one is given, the data file's lines go to this descriptor, open already (a program's
  // standard output), as it stands, whatever the output-file box names.
  int data_descriptor = kNoDescriptor;
};

// Runs model (nothing when null) on the sheet as it stands. Returns the path of the data file
// the run kept, its lines on disk or in memory; empty when it kept none.
std::string RunModel(WindowState& window, RunServices services, ModelRoutine model);

}  // namespace cgene
