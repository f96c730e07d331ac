// What the window's controls hold, as plain data: the one source of truth that the figure
// setups, the run driver and the input normalisation change and that the Qt view shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cgene {

inline constexpr int kRowCount = 30;
inline constexpr int kAxisLabelCount = 12;
inline constexpr std::string_view kWindowCaption = "Diffusion of C gene simulation";
inline constexpr std::string_view kDefaultOutputFile = "C:\\OutputFile.txt";
// The integer mark of a row whose edits are rounded to whole numbers: the text its tag holds,
// as the window's value box carries it. The state JSON shows it as "integer", the run record
// keeps the tag as "mark".
inline constexpr std::string_view kIntegerMark = "integer";

// One row of the parameter sheet: name label, value box, minimum and maximum boxes.
struct ParameterRow {
  std::string name;
  std::string value;
  std::string min;
  std::string max;
  bool locked = false;
  std::string tag;  // the integer mark (kIntegerMark) or empty

  bool HasIntegerMark() const { return tag == kIntegerMark; }
  void SetIntegerMark(bool whole_numbers) {
    if (whole_numbers) {
      tag = kIntegerMark;
    } else {
      tag.clear();
    }
  }
  bool operator==(const ParameterRow&) const = default;
};

// An axis label; the caption of a vertical label holds a carriage return between characters.
struct AxisLabel {
  std::string caption;
  bool visible = true;
  bool operator==(const AxisLabel&) const = default;
};

struct WindowState {
  std::string title;      // the title label's caption
  std::string title_tag;  // the title's tag: the figure code as decimal text, empty before one
  std::array<ParameterRow, kRowCount> rows{};
  std::array<AxisLabel, kAxisLabelCount> labels{};
  std::string output_file_name{kDefaultOutputFile};
  bool page_two_shown = false;  // the page-two frame shown, over rows 1 to 15

  // Rows and labels are numbered from 1, as on the window.
  ParameterRow& Row(int r) { return rows.at(static_cast<std::size_t>(r - 1)); }
  const ParameterRow& Row(int r) const { return rows.at(static_cast<std::size_t>(r - 1)); }
  AxisLabel& Label(int n) { return labels.at(static_cast<std::size_t>(n - 1)); }
  const AxisLabel& Label(int n) const { return labels.at(static_cast<std::size_t>(n - 1)); }
};

}  // namespace cgene
