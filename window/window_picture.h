// A picture of the whole window as it stands, rendered offscreen.
#pragma once

#include <string>

#include "workbench/workbench.h"

namespace cgene::view {

// The window over this workbench as the bytes of a PNG file; empty when it cannot be made.
std::string WindowPicturePng(Workbench& workbench);

}  // namespace cgene::view
