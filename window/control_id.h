// A control's id (sheet/control_ids.h) as the toolkit takes an object name.
#pragma once

#include <QString>
#include <string_view>

namespace cgene::view {

inline QString ControlId(std::string_view id) {
  return QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
}

}  // namespace cgene::view
