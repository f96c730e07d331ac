// A path or an argument in a message stays on one line, and a plain one reads as typed.
#include "run/one_line_text.h"

#include <gtest/gtest.h>

namespace cgene {
namespace {

TEST(OneLineTest, ControlCharactersAreWrittenOutAndTheRestKept) {
  const struct {
    const char* name;
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"the default data file", "C:\\OutputFile.txt", "C:\\OutputFile.txt"},
      {"a plain name", "points.txt", "points.txt"},
      {"a line feed", "a\nb", "a\\nb"},
      {"a carriage return, a line feed and a tab", "a\r\nb\t", "a\\r\\nb\\t"},
      {"other control characters", std::string_view("\0\x1b\x7f", 3), "\\x00\\x1B\\x7F"},
      {"UTF-8, which stays", "\xc3\xa9t\xc3\xa9.txt", "\xc3\xa9t\xc3\xa9.txt"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OneLine(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace cgene
