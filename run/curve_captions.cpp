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
  // The curve the caption names, 1 for the curve drawn first; 0 where it names no single curve
  // but a band between two curves or a stage along one.
  std::uint8_t curve;
};

struct FigureCaptions {
  int code;
  std::span<const Caption> captions;
};

constexpr Caption kI21[] = {{"S=.025", 45, 10, 1},
                            {"S=.0125", 72, 20, 2},
                            {"S=.01", 80, 30, 3},
                            {"S=.008333", 85, 40, 4},
                            {"S=.003333", 85, 85, 5}};
// Each curve has its S above it and its U below.
constexpr Caption kI22[] = {{"S=.01", 60, 12, 1},  {"U=.001", 60, 25, 1}, {"S=.02", 60, 54, 2},
                            {"U=.012", 60, 65, 2}, {"S=.005", 30, 81, 3}, {"U=.01", 30, 92, 3}};
constexpr Caption kI25[] = {{"U=.001", 80, 5, 1}, {"U=.002", 80, 17, 2}, {"U=.003", 80, 30, 3}};
constexpr Caption kII21[] = {{"ML=.4", 35, 5, 1},
                             {"ML=.8", 60, 15, 2},
                             {"ML=1", 75, 20, 3},
                             {"ML=1.2", 85, 25, 4},
                             {"ML=3", 65, 80, 5}};
// The bands between the three boundaries, from the top.
constexpr Caption kII22[] = {
    {"B'", 50, 10, 0}, {"B", 50, 32, 0}, {"A'", 50, 53, 0}, {"A", 50, 85, 0}};
constexpr Caption kII33[] = {
    {"F=.25", 65, 18, 1}, {"F=.125", 65, 60, 2}, {"F=.05", 65, 80, 3}, {"F=0", 65, 88, 4}};
// The stages of life along the one survivorship curve.
constexpr Caption kII51A[] = {{"A", 2, 0, 0}, {"B", 8, 5, 0}, {"C", 30, 14, 0}, {"D", 98, 92, 0}};
constexpr Caption kII51B[] = {{"A", 1, 1, 0}, {"B", 10, 15, 0}, {"C", 70, 51, 0}, {"D", 98, 86, 0}};
constexpr Caption kII51C[] = {{"A", 1, 1, 0}, {"B", 8, 28, 0}, {"D", 98, 94, 0}};
// Each curve by its own mortality, though the captions stand by the drops in the other order:
// "K=.06" by the first drop, which the curve of K = 0.02 makes.
constexpr Caption kII52[] = {
    {"K=.06", 41, 32, 1}, {"K=.035", 51, 53, 2}, {"K=.03", 60, 65, 3}, {"K=.02", 70, 85, 4}};
constexpr Caption kIII11[] = {
    {"S=.1", 70, 16, 1}, {"S=.04", 70, 29, 2}, {"S=.02", 70, 46, 3}, {"S=.014", 70, 60, 4}};
constexpr Caption kIII21[] = {{"E=.3", 50, 5, 1}, {"E=.3333", 50, 42, 2}, {"E=.4", 50, 92, 3}};
// The upper curve is drawn second, beside the lower one at every step.
constexpr Caption kIII31[] = {{"Pn = 1 - Cn/2", 30, 6, 2}, {"Pn = (1 - Cn)/2", 30, 48, 1}};
constexpr Caption kIII61[] = {
    {"V=.01", 40, 20, 1}, {"V=.02", 40, 30, 2}, {"V=.03", 40, 50, 3}, {"V=.05", 40, 90, 4}};

constexpr std::array kCaptionTable{
    FigureCaptions{0, kI21},    FigureCaptions{1, kI22},    FigureCaptions{4, kI25},
    FigureCaptions{6, kII21},   FigureCaptions{7, kII22},   FigureCaptions{10, kII33},
    FigureCaptions{12, kII51A}, FigureCaptions{13, kII51B}, FigureCaptions{14, kII51C},
    FigureCaptions{15, kII52},  FigureCaptions{18, kIII11}, FigureCaptions{20, kIII21},
    FigureCaptions{22, kIII31}, FigureCaptions{23, kIII61},
};

// The captions of the figure named by the tag of FigTitle; none when it has none.
std::span<const Caption> CaptionsOf(const WindowState& window) {
  const int code = ParseFigureCode(window.title_tag);
  const auto* entry = std::find_if(kCaptionTable.begin(), kCaptionTable.end(),
                                   [code](const FigureCaptions& f) { return f.code == code; });
  if (entry == kCaptionTable.end()) return {};
  return entry->captions;
}

}  // namespace

void PrintAt(Canvas& canvas, std::string_view text, std::int16_t x_percent,
             std::int16_t y_percent) {
  const float x = static_cast<float>(x_percent) * canvas.Width() / 100.0f;
  const float y = static_cast<float>(y_percent) * canvas.Height() / 100.0f;
  canvas.Print(x, y, text);
}

void DrawCurveLabels(const WindowState& window, Canvas& canvas) {
  for (const Caption& caption : CaptionsOf(window))
    PrintAt(canvas, caption.text, caption.x, caption.y);
}

std::vector<std::string> CurveCaptions(const CurveNumbering& curves, const WindowState& window) {
  std::vector<std::string> names(curves.Curves().size());
  for (const Caption& caption : CaptionsOf(window)) {
    // A run cut short may not have drawn the curve a caption names.
    if (caption.curve == 0 || caption.curve > names.size()) continue;
    std::string& name = names[caption.curve - 1];
    if (!name.empty()) name += ' ';
    name += caption.text;
  }
  return names;
}

}  // namespace cgene
