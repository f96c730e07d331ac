// What every data file must hold, however the run went: whole lines "a b" and CR LF, both
// fields finite numbers in the general number format and b, the plotted y, within 0..1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cgene::testing {

// Empty when every line is sound; else what is wrong with the first line that is not.
std::string DataLineFault(std::string_view data);

// The lines of a data file without their CR LF; a last line without one ends in "<no CR LF>".
std::vector<std::string> DataLines(std::string_view data);

}  // namespace cgene::testing
