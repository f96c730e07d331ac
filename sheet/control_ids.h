// The window's control names, as the window was first laid out: the window's object names,
// the page's element ids and the tests' handles on the controls are these same strings, so
// that one id names one control on every face. They are written here once; the types and
// members that hold the controls are named for what they are.
#pragma once

#include <string>
#include <string_view>

namespace cgene {

inline constexpr std::string_view kMainWindowId = "Form1";
inline constexpr std::string_view kTitleLabelId = "FigTitle";
// The frame that covers rows 1 to 15 while rows 16 to 30 are shown.
inline constexpr std::string_view kPageTwoFrameId = "Frame1";
inline constexpr std::string_view kBackId = "Back";
inline constexpr std::string_view kForwardId = "Forward";
// The caption beside the output file's box.
inline constexpr std::string_view kOutputFileCaptionId = "Label2";
inline constexpr std::string_view kOutputFileNameId = "OutputFileName";
inline constexpr std::string_view kPlotAreaId = "PictBox";
inline constexpr std::string_view kExecuteId = "Execute";
inline constexpr std::string_view kEndId = "EndProgram";

// The numbered controls: the headings over the sheet's columns (0 to 3), a row's name label,
// value box and limit boxes (rows 1 to 30), the axis labels (1 to 12) and the figure buttons
// (by the figure's code).
inline constexpr std::string_view kHeadingPrefix = "Label1_";
inline constexpr std::string_view kNameLabelPrefix = "lb";
inline constexpr std::string_view kValueBoxPrefix = "txt";
inline constexpr std::string_view kMinimumBoxPrefix = "MinVal";
inline constexpr std::string_view kMaximumBoxPrefix = "MaxVal";
inline constexpr std::string_view kAxisLabelPrefix = "lab";
inline constexpr std::string_view kFigureButtonPrefix = "cmd";

inline std::string NumberedId(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}
inline std::string HeadingId(int column) {
  return NumberedId(kHeadingPrefix, column);
}
inline std::string NameLabelId(int row) {
  return NumberedId(kNameLabelPrefix, row);
}
inline std::string ValueBoxId(int row) {
  return NumberedId(kValueBoxPrefix, row);
}
inline std::string MinimumBoxId(int row) {
  return NumberedId(kMinimumBoxPrefix, row);
}
inline std::string MaximumBoxId(int row) {
  return NumberedId(kMaximumBoxPrefix, row);
}
inline std::string AxisLabelId(int n) {
  return NumberedId(kAxisLabelPrefix, n);
}
inline std::string FigureButtonId(int code) {
  return NumberedId(kFigureButtonPrefix, code);
}

}  // namespace cgene
