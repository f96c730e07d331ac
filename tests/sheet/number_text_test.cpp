#include "sheet/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iomanip>
#include <limits>
#include <string>

namespace cgene {
namespace {

TEST(ParseNumberTest, TakesTheLeadingNumber) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"500", 500},    {"0.05", 0.05}, {"-0.999", -0.999}, {"+3", 3},
      {".25", 0.25},   {"-.5", -0.5},  {"5.", 5},          {"  7", 7},
      {"1 2 3", 123},  {"- 5", -5},    {"1.2,3", 1.2},     {"0,5", 0},
      {"1e3", 1000},   {"1E-2", 0.01}, {"2e", 2},          {"2e+", 2},
      {"3 e 2", 300},  {"1.5x", 1.5},  {"abc", 0},         {"", 0},
      {"-", 0},        {".", 0},       {"1..2", 1},        {"0.00003", 0.00003},
      {"12abc34", 12}, {"\t4", 4},     {"1e-400", 0},      {"99999", 99999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.expected) << "text=\"" << c.text << "\"";
  }
}

TEST(ParseNumberTest, BeyondTheRangeReadsAsInfinity) {
  EXPECT_EQ(ParseNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseNumber("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseNumber("1" + std::string(400, '0')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseNumber("0.00001e-400"), 0);
}

// A fraction too long for the range is a tiny number, not a huge one.
TEST(ParseNumberTest, BelowTheRangeReadsAsZeroOfItsSign) {
  const std::string zeros(400, '0');
  EXPECT_EQ(ParseNumber("0." + zeros + "1"), 0);
  EXPECT_FALSE(std::signbit(ParseNumber("0." + zeros + "1")));
  EXPECT_TRUE(std::signbit(ParseNumber("-0." + zeros + "1")));
  EXPECT_EQ(ParseNumber("0." + zeros + "1e100"), 1e-301);
  EXPECT_EQ(ParseNumber("1e-320"), 1e-320);
}

TEST(FormatGeneralTest, WritesFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {500, "500"},
      {0.05, "0.05"},
      {-0.25, "-0.25"},
      {1.0 / 3, "0.333333333333333"},
      {10.000000000000002, "10"},
      {500.000007450581, "500.000007450581"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {123456789012345, "123456789012345"},
      {1e15, "1e+15"},
      {1.5e20, "1.5e+20"},
      {0.0327838995178868, "0.0327838995178868"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value), c.expected) << "value=" << std::setprecision(17) << c.value;
  }
}

// The data file's writer takes a short way for whole numbers of at most 15 digits: it writes
// what the rounding to 15 significant digits writes, on both sides of that edge, for either
// sign and either mark, and leaves the numbers that are not finite to the rounding.
TEST(FormatGeneralTest, WholeNumbersAreWrittenAsTheRoundingWritesThem) {
  const double huge = std::numeric_limits<double>::infinity();
  const double values[] = {0,
                           -0.0,
                           1,
                           -1,
                           50,
                           99999,
                           999999999999999,
                           1e15,
                           -1e15,
                           1e15 + 2,
                           9007199254740993.0,
                           1e300,
                           huge,
                           -huge,
                           std::numeric_limits<double>::quiet_NaN(),
                           0.5,
                           49.999999999999993};
  for (const double value : values) {
    for (const char mark : {'.', ','}) {
      std::array<char, kMaxGeneralLength> written{};
      const std::string text(written.data(), WriteGeneral(written.data(), value, mark));
      EXPECT_EQ(text, FormatGeneral(value, mark))
          << "value=" << std::setprecision(17) << value << ", mark " << mark;
    }
  }
}

TEST(FormatGeneralTest, WritesSevenDigitsForThirtyTwoBitValues) {
  struct Case {
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {500.0f, "500"},     {50000.0f, "50000"}, {0.01f, "0.01"},
      {99999.0f, "99999"}, {0.1f, "0.1"},       {12345678.0f, "1.234568e+07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value), c.expected) << "value=" << std::setprecision(17) << c.value;
  }
}

// The mark takes the place of the point and of nothing else, in either precision and in the
// exponent form; a whole number has none.
TEST(FormatGeneralTest, WritesTheDecimalMarkItIsGiven) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {0.05, "0,05"}, {-0.25, "-0,25"}, {500, "500"}, {1.5e20, "1,5e+20"}, {1e-05, "1e-05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value, ','), c.expected)
        << "value=" << std::setprecision(17) << c.value;
    std::array<char, kMaxGeneralLength> written{};
    EXPECT_EQ(std::string(written.data(), WriteGeneral(written.data(), c.value, ',')), c.expected)
        << "value=" << std::setprecision(17) << c.value;
  }
  EXPECT_EQ(FormatGeneral(0.5f, ','), "0,5");
  EXPECT_EQ(FormatGeneral(12345678.0f, ','), "1,234568e+07");
}

TEST(FormatPlainDecimalTest, NeverWritesAnExponent) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {1 - 1 / std::pow(2.71828182845, 1.0 / 30), "0.0327838995178868"},
      {1 - 1 / std::pow(2.71828182845, 1.0), "0.632120558827334"},
      {0.00001, "0.00001"},
      {1.5e-7, "0.00000015"},
      {1e20, "100000000000000000000"},
      {0, "0"},
      {-2.5, "-2.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPlainDecimal(c.value), c.expected)
        << "value=" << std::setprecision(17) << c.value;
  }
  // Only the fifteen digits are written, also where they round beyond the 64-bit range.
  EXPECT_EQ(FormatPlainDecimal(1.23456789012345678e20), "123456789012346000000");
  EXPECT_EQ(FormatPlainDecimal(std::numeric_limits<double>::max()),
            "179769313486232" + std::string(294, '0'));
}

}  // namespace
}  // namespace cgene
