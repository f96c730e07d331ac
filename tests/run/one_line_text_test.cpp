// A path or an argument in a message stays on one line, and a plain one reads as typed.
#include "run/one_line_text.h"

#include <gtest/gtest.h>

namespace cgene {
namespace {

TEST(OneLineTest, ControlCharactersAreWrittenOutAndTheRestKept) {
  const struct {
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"C:\\OutputFile.txt", "C:\\OutputFile.txt"},
      {"points.txt", "points.txt"},
      {"a\nb", "a\\nb"},
      {"a\r\nb\t", "a\\r\\nb\\t"},
      {std::string_view("\0\x1b\x7f", 3), "\\x00\\x1B\\x7F"},
      {"\xc3\xa9t\xc3\xa9.txt", "\xc3\xa9t\xc3\xa9.txt"},  // UTF-8 stays
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OneLine(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace cgene
