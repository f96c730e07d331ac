// The window's state as JSON, which `cgene-batch --state` prints and the page reads; not the
// run record that a picture carries (workbench/record/run_record.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sheet/window_state.h"

namespace cgene {

std::string StateJson(const WindowState& window, const std::vector<std::string>& messages,
                      std::optional<std::uint32_t> seed);

}  // namespace cgene
