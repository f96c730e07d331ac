// One headless session of cgene-batch on the window's core.
#pragma once

#include <ostream>

#include "batch/batch_arguments.h"

namespace cgene::batch {

// Does the task of the command line: one figure with its edits and one repeat, a sweep of it,
// the replay of a picture's run record, or the whole catalogue; then saves and prints what was
// asked for. Returns the exit status: 0 without messages, 1 with a message, a cancelled sweep
// or an output that could not be written, 2 for a picture that cannot be replayed, a sweep
// that would keep too many points and for paths refused before the runs (one file named twice,
// a pipe, a device or a folder where a picture is read or a picture or table written). A long
// run's percentage, or a sweep's runs done, is shown on `err` when `show_progress` (a
// terminal).
int RunBatch(const BatchArguments& arguments, std::ostream& out, std::ostream& err,
             bool show_progress = false);

}  // namespace cgene::batch
