#include "run/curve_captions.h"

#include <algorithm>
#include <array>
#include <span>

#include "run/run_context.h"

namespace cgene {
namespace {

struct Caption {
  std::string_view text;
  std::int16_t x;  // percent of the drawable width
  std::int16_t y;  // percent of the drawable height
};

struct FigureCaptions {
  int code;
  std::span<const Caption> captions;
};

constexpr Caption kI21[] = {{"S=.025", 45, 10},
                            {"S=.0125", 72, 20},
                            {"S=.01", 80, 30},
                            {"S=.008333", 85, 40},
                            {"S=.003333", 85, 85}};
constexpr Caption kI22[] = {{"S=.01", 60, 12},  {"U=.001", 60, 25}, {"S=.02", 60, 54},
                            {"U=.012", 60, 65}, {"S=.005", 30, 81}, {"U=.01", 30, 92}};
constexpr Caption kI25[] = {{"U=.001", 80, 5}, {"U=.002", 80, 17}, {"U=.003", 80, 30}};
constexpr Caption kII21[] = {
    {"ML=.4", 35, 5}, {"ML=.8", 60, 15}, {"ML=1", 75, 20}, {"ML=1.2", 85, 25}, {"ML=3", 65, 80}};
constexpr Caption kII22[] = {{"B'", 50, 10}, {"B", 50, 32}, {"A'", 50, 53}, {"A", 50, 85}};
constexpr Caption kII33[] = {
    {"F=.25", 65, 18}, {"F=.125", 65, 60}, {"F=.05", 65, 80}, {"F=0", 65, 88}};
constexpr Caption kII51A[] = {{"A", 2, 0}, {"B", 8, 5}, {"C", 30, 14}, {"D", 98, 92}};
constexpr Caption kII51B[] = {{"A", 1, 1}, {"B", 10, 15}, {"C", 70, 51}, {"D", 98, 86}};
constexpr Caption kII51C[] = {{"A", 1, 1}, {"B", 8, 28}, {"D", 98, 94}};
constexpr Caption kII52[] = {
    {"K=.06", 41, 32}, {"K=.035", 51, 53}, {"K=.03", 60, 65}, {"K=.02", 70, 85}};
constexpr Caption kIII11[] = {
    {"S=.1", 70, 16}, {"S=.04", 70, 29}, {"S=.02", 70, 46}, {"S=.014", 70, 60}};
constexpr Caption kIII21[] = {{"E=.3", 50, 5}, {"E=.3333", 50, 42}, {"E=.4", 50, 92}};
constexpr Caption kIII31[] = {{"Pn = 1 - Cn/2", 30, 6}, {"Pn = (1 - Cn)/2", 30, 48}};
constexpr Caption kIII61[] = {
    {"V=.01", 40, 20}, {"V=.02", 40, 30}, {"V=.03", 40, 50}, {"V=.05", 40, 90}};

constexpr std::array kCaptionTable{
    FigureCaptions{0, kI21},    FigureCaptions{1, kI22},    FigureCaptions{4, kI25},
    FigureCaptions{6, kII21},   FigureCaptions{7, kII22},   FigureCaptions{10, kII33},
    FigureCaptions{12, kII51A}, FigureCaptions{13, kII51B}, FigureCaptions{14, kII51C},
    FigureCaptions{15, kII52},  FigureCaptions{18, kIII11}, FigureCaptions{20, kIII21},
    FigureCaptions{22, kIII31}, FigureCaptions{23, kIII61},
};

}  // namespace

void PrintAt(Canvas& canvas, std::string_view text, std::int16_t x_percent,
             std::int16_t y_percent) {
  const float x = static_cast<float>(x_percent) * canvas.Width() / 100.0f;
  const float y = static_cast<float>(y_percent) * canvas.Height() / 100.0f;
  canvas.Print(x, y, text);
}

// The captions of the figure named by the tag of FigTitle; none when it has none.
std::span<const Caption> CaptionsOf(const WindowState& window) {
  const int code = ParseFigureCode(window.title_tag);
  const auto* entry = std::find_if(kCaptionTable.begin(), kCaptionTable.end(),
                                   [code](const FigureCaptions& f) { return f.code == code; });
  if (entry == kCaptionTable.end()) return {};
  return entry->captions;
}

void DrawCurveLabels(const WindowState& window, Canvas& canvas) {
  for (const Caption& caption : CaptionsOf(window))
    PrintAt(canvas, caption.text, caption.x, caption.y);
}

std::vector<std::string> CurveLabelTexts(const WindowState& window) {
  std::vector<std::string> texts;
  for (const Caption& caption : CaptionsOf(window)) texts.emplace_back(caption.text);
  return texts;
}

std::vector<std::string> CurveCaptions(const CurveNumbering& curves,
                                       const std::vector<std::string>& captions) {
  const std::size_t count = curves.Curves().size();
  std::vector<std::string> names(count);
  if (!curves.OneAfterAnother() || count == 0 || captions.size() % count != 0) return names;
  const std::size_t per_curve = captions.size() / count;
  if (per_curve == 0 || (per_curve > 1 && count == 1)) return names;
  for (std::size_t c = 0; c < count; ++c) {
    for (std::size_t k = 0; k < per_curve; ++k) {
      if (!names[c].empty()) names[c] += ' ';
      names[c] += captions[c * per_curve + k];
    }
  }
  return names;
}

}  // namespace cgene
