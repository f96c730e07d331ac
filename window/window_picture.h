// A picture of the whole window as it stands, rendered offscreen.
#pragma once

#include <string>

#include "workbench/workbench.h"

namespace cgene::view {

// Saves the window over this workbench as a PNG file; returns false when it cannot be written.
bool SaveWindowPicture(Workbench& workbench, const std::string& path);

}  // namespace cgene::view
