// The name a saved picture is proposed under, which the window and the page share.
#include <gtest/gtest.h>

#include "workbench/figure_table.h"
#include "workbench/view/picture_name.h"

namespace cgene {
namespace {

TEST(PictureNameTest, TheCaptionWithEachBlankAndTheStopBeforeItAsAHyphen) {
  const struct {
    const char* caption;
    const char* name;
  } cases[] = {
      {"Fig. I 2-1", "Fig-I-2-1.png"},
      {"Fig. II 5-1 A", "Fig-II-5-1-A.png"},
      {"Fig.  III 6-1", "Fig-III-6-1.png"},  // a run of blanks is one hyphen
      {"Fig.V", "Fig.V.png"},                // a stop without a blank after it stays
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFileName(c.caption), c.name) << c.caption;
  for (const FigureButton& button : FigureTable()) {
    const std::string name = PictureFileName(button.caption);
    EXPECT_EQ(name.find_first_of(" ."), name.size() - 4) << button.caption;
  }
}

}  // namespace
}  // namespace cgene
