// The name a saved picture is proposed under: its figure's button caption with each run of
// blanks, and a full stop before one, as a hyphen ("Fig. II 5-1 A" as "Fig-II-5-1-A.png"). The
// window's "Save picture..." and the page's "Save picture" both name their pictures so.
#pragma once

#include <string>
#include <string_view>

namespace cgene {

std::string PictureFileName(std::string_view caption);

}  // namespace cgene
