#include "sheet/strict_number.h"

#include <cmath>

#include "sheet/number_text.h"

namespace cgene {

std::optional<double> StrictDouble(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = ReadDouble(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace cgene
