// The window's layout as JSON, for the page to build its controls from: every control's place
// in twips, the rows' pages, the colours and the fixed texts.
#pragma once

#include <string>

namespace cgene {

std::string LayoutJson();

}  // namespace cgene
