#include "workbench/record/state_json.h"

#include <nlohmann/json.hpp>

namespace cgene {

std::string StateJson(const WindowState& window, const std::vector<std::string>& messages,
                      std::optional<std::uint32_t> seed) {
  nlohmann::json rows = nlohmann::json::array();
  for (int r = 1; r <= kRowCount; ++r) {
    const ParameterRow& row = window.Row(r);
    rows.push_back({{"row", r},
                    {"name", row.name},
                    {"value", row.value},
                    {"min", row.min},
                    {"max", row.max},
                    {"locked", row.locked},
                    {"integer", row.HasIntegerMark()}});
  }
  nlohmann::json labels = nlohmann::json::array();
  for (int n = 1; n <= kAxisLabelCount; ++n) {
    const AxisLabel& label = window.Label(n);
    labels.push_back({{"n", n}, {"text", label.caption}, {"visible", label.visible}});
  }
  const nlohmann::json state = {
      {"title", window.title},
      {"figure", window.title_tag},  // the title's tag, under the key the page reads
      {"output_file", window.output_file_name},
      {"rows", rows},
      {"labels", labels},
      {"messages", messages},
      {"seed", seed ? nlohmann::json(*seed) : nlohmann::json(nullptr)},
  };
  // Typed text need not be valid UTF-8: such bytes are shown as U+FFFD rather than refused.
  return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace cgene
