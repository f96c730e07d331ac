// Which runs save pictures, and their hand-over to the runner built with the window.
#pragma once

#include <ostream>

#include "batch/batch_arguments.h"

namespace cgene::batch {

// Whether the command line asks for a picture, which only the runner with the window makes.
bool SavesPictures(const BatchArguments& arguments);

// Runs the same command line in `program`, in place of this process. The program stands in
// the folder of this one in a build, in `installed_folder` (relative to it) once installed.
// Returns, with the exit status 1, only when it cannot be started.
int HandOverTo(const char* program, const char* installed_folder, char** argv, std::ostream& err);

}  // namespace cgene::batch
