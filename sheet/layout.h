// Where the window's controls stand, in twips (1/1440 inch), and their colours.
#pragma once

#include <cstdint>
#include <string_view>

#include "sheet/window_state.h"

namespace cgene::layout {

struct Rect {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int kClientWidth = 14385;
inline constexpr int kClientHeight = 9030;

inline constexpr Rect kTitleLabel{120, 120, 5535, 495};
inline constexpr Rect kHeadings[] = {
    {960, 800, 855, 255}, {2880, 800, 855, 255}, {3840, 800, 855, 255}, {4800, 800, 855, 255}};
inline constexpr const char* kHeadingTexts[] = {"Parameter", "Value", "Min.", "Max."};
inline constexpr Rect kPageTwoFrame{0, 960, 5775, 7455};
inline constexpr Rect kBack{120, 8520, 615, 375};
inline constexpr Rect kForward{840, 8520, 615, 375};
inline constexpr Rect kOutputFileCaption{2040, 8520, 1455, 375};
inline constexpr Rect kOutputFileName{3600, 8520, 2100, 375};
inline constexpr Rect kPlotArea{6480, 120, 7695, 5895};
inline constexpr Rect kExecute{9840, 8520, 2100, 375};
inline constexpr Rect kEndProgram{12075, 8520, 2100, 375};
inline constexpr int kFigureButtonWidth = 975;
inline constexpr int kFigureButtonHeight = 375;

// The fixed texts of a control: the caption shown and the name that a screen reader says, which
// names the rows that a page button shows, where its caption says too little.
struct ControlText {
  std::string_view caption;
  std::string_view name;
};

inline constexpr ControlText kEndText{"End", "End"};
inline constexpr ControlText kBackText{"<", "Rows 1 to 15"};
inline constexpr ControlText kForwardText{">", "Rows 16 to 30"};
inline constexpr ControlText kExecuteText{"Repeat simulation", "Repeat simulation"};
// Its runs of blanks fold into one where it is shown, so that it wraps into two lines.
inline constexpr ControlText kOutputFileCaptionText{"   Output file name     (null=no output):",
                                                    "Output file name (null=no output)"};

// The sheet's rows stand on two pages of 15: page 1 on the window itself, page 2 inside
// the page-two frame, which covers page 1 while it is shown. Only the limits of page 2 can be
// edited.
inline constexpr int kRowsPerPage = 15;
static_assert(2 * kRowsPerPage == kRowCount);

constexpr bool OnPageTwo(int row) {
  return row > kRowsPerPage;
}
constexpr int FirstRowOfPage(bool page_two) {
  return page_two ? kRowsPerPage + 1 : 1;
}
constexpr bool LimitsEditable(int row) {
  return OnPageTwo(row);
}

// A row's four controls: name label, value box, minimum and maximum boxes; the rows of page 2
// are placed within the page-two frame.
struct RowRects {
  Rect name, value, min, max;
};

constexpr RowRects RowPlace(int row) {
  constexpr int kHeight = 375;
  if (!OnPageTwo(row)) {
    const int top = 1200 + 480 * (row - 1);
    return {{120, top, 2655, kHeight},
            {2880, top, 915, kHeight},
            {3840, top, 855, kHeight},
            {4800, top, 855, kHeight}};
  }
  const int top = 240 + 480 * (row - FirstRowOfPage(true));
  return {{60, top, 2655, kHeight},
          {2840, top, 915, kHeight},
          {3820, top, 915, kHeight},
          {4800, top, 915, kHeight}};
}

struct AxisLabelPlace {
  Rect rect;
  bool centred;    // else aligned left
  bool monospace;  // "Courier New" 8.25 pt, so that one character per line stays aligned
};

inline constexpr AxisLabelPlace kAxisLabels[] = {
    {{6240, 120, 135, 735}, true, true},    {{6240, 960, 135, 4455}, false, true},
    {{6240, 5760, 135, 255}, true, true},   {{6480, 6120, 135, 255}, true, true},
    {{9360, 6120, 2415, 255}, true, false}, {{13680, 6120, 495, 255}, true, false},
    {{6000, 960, 135, 4455}, false, true},  {{5760, 960, 135, 4455}, false, true},
    {{6000, 5760, 135, 255}, true, true},   {{5760, 5760, 135, 255}, true, true},
    {{6000, 120, 135, 735}, true, true},    {{5760, 120, 135, 255}, true, true},
};

// Colours as 0xRRGGBB.
inline constexpr std::uint32_t kTitleColour = 0xC0FFFF;
inline constexpr std::uint32_t kNameColour = 0xFFFFC0;
inline constexpr std::uint32_t kValueColourPageOne = 0x00FFFF;
inline constexpr std::uint32_t kValueColourPageTwo = 0x80FFFF;
inline constexpr std::uint32_t kLimitColour = 0xE0E0E0;
inline constexpr std::uint32_t kAxisLabelColour = 0xC0FFFF;
inline constexpr std::uint32_t kOutputFileColour = 0xC0FFFF;
inline constexpr std::uint32_t kPlotColour = 0xE0FFE0;

}  // namespace cgene::layout
