// Text within an XML or HTML element: the picture's SVG record, a figure's description in
// HTML, the Markdown of the documentation. Only &, < and > may not stand as they are there.
#pragma once

#include <string>
#include <string_view>

namespace cgene {

std::string XmlEscaped(std::string_view text);
std::string XmlUnescaped(std::string_view text);

}  // namespace cgene
