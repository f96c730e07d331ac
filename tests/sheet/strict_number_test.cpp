#include "sheet/strict_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace cgene {
namespace {

TEST(StrictNumberTest, ADoubleIsTheWholeText) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"0.25", 0.25}, {"-1e-05", -1e-05}, {"3", 3},    {".5", 0.5},  {"", {}},    {" 1", {}},
      {"1 ", {}},     {"+1", {}},         {"1,5", {}}, {"0x10", {}}, {"inf", {}}, {"nan", {}},
      {"1e999", {}},  {"1e-999", {}},     {"abc", {}}, {"1.5x", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrictDouble(c.text), c.expected) << "text=\"" << c.text << "\"";
  }
}

TEST(StrictNumberTest, AWholeNumberIsTheWholeTextWithinItsType) {
  EXPECT_EQ(StrictWhole<int>("42"), 42);
  EXPECT_EQ(StrictWhole<int>("-7"), -7);
  EXPECT_EQ(StrictWhole<std::uint32_t>("4294967295"), 4294967295u);
  for (const char* refused : {"", " 1", "1 ", "+1", "1.0", "1e3", "12abc", "99999999999"}) {
    EXPECT_EQ(StrictWhole<int>(refused), std::nullopt) << "text=\"" << refused << "\"";
  }
  EXPECT_EQ(StrictWhole<unsigned>("-1"), std::nullopt);
  EXPECT_EQ(StrictWhole<std::uint32_t>("4294967296"), std::nullopt);
}

}  // namespace
}  // namespace cgene
