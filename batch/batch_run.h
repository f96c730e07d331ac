// One headless session of cgene-batch on the window's core.
#pragma once

#include <ostream>

#include "batch/batch_arguments.h"

namespace cgene::batch {

// Presses the figure button, types the edits, repeats the run when there were edits, then
// prints what was asked for. Returns the exit status: 0 without messages, 1 with.
int RunBatch(const BatchArguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace cgene::batch
