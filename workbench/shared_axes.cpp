#include "workbench/shared_axes.h"

#include <string>
#include <string_view>

#include "sheet/strict_number.h"

namespace cgene {
namespace {

// A caption as it reads: its characters on one line, without the blanks that place it.
std::string CaptionRead(const AxisLabel& label) {
  if (!label.visible) return {};
  std::string text;
  for (const char c : label.caption) {
    if (c != '\r') text += c;
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The length of the character that starts at text[at]: its lead byte and the continuation
// bytes of UTF-8 after it.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The letters of a caption spread out with one space between them ("T i m e": at least two
// letters, none a blank); any other caption as it is.
std::string Unspaced(const std::string& caption) {
  std::string letters;
  std::size_t places = 0;
  for (std::size_t at = 0; at < caption.size(); ++places) {
    const bool letter_place = places % 2 == 0;
    if (letter_place ? IsBlank(caption[at]) : caption[at] != ' ') return caption;
    const std::size_t length = CharacterLength(caption, at);
    if (letter_place) letters.append(caption, at, length);
    at += length;
  }
  return places >= 3 && places % 2 == 1 ? letters : caption;
}

std::string CaptionText(const AxisLabel& label) {
  return Unspaced(CaptionRead(label));
}

std::optional<std::pair<double, double>> AxisEnds(const AxisLabels& labels, int low, int high) {
  const auto number = [&labels](int n) {
    return StrictDouble(CaptionText(labels[static_cast<std::size_t>(n - 1)]));
  };
  const auto from = number(low), to = number(high);
  if (!from || !to) return std::nullopt;
  return std::pair(*from, *to);
}

}  // namespace

AxisCaptions CaptionsOfAxes(const AxisLabels& labels) {
  const auto label = [&labels](int n) -> const AxisLabel& {
    return labels[static_cast<std::size_t>(n - 1)];
  };
  AxisCaptions axes;
  axes.x = CaptionText(label(kXCaptionLabel));
  for (const int n : kCurveCaptionLabels) {
    std::string caption = CaptionText(label(n));
    if (!caption.empty()) axes.y.push_back(std::move(caption));
  }
  axes.x_ends = AxisEnds(labels, kXLeftLabel, kXRightLabel);
  axes.y_ends = AxisEnds(labels, kYBottomLabel, kYTopLabel);
  return axes;
}

bool ShareAxes(const AxisLabels& kept, const AxisLabels& now) {
  for (const int n : kAxisCaptionLabels) {
    const auto i = static_cast<std::size_t>(n - 1);
    if (CaptionRead(kept[i]) != CaptionRead(now[i])) return false;
  }
  return true;
}

}  // namespace cgene
