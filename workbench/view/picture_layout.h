// The picture of a figure for a paper or a lesson: the figure's title over the plot area and
// the axis labels shown, both centred, half the title's height apart. The window's pictures and
// the page's are laid out by it, in pixels of the window.
#pragma once

#include <span>

namespace cgene {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The smallest rect that holds both; a rect of no size holds nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b);

struct PictureLayout {
  int width = 0;
  int height = 0;
  int title_x = 0;  // where the title's rect stands in the picture
  int title_y = 0;
  PixelRect plot;  // the plot area with the labels shown, in the window
  int plot_x = 0;  // where `plot` stands in the picture
  int plot_y = 0;
};

// From the places in the window of the title, the plot area and the labels shown.
PictureLayout LayOutPicture(const PixelRect& title, const PixelRect& plot_area,
                            std::span<const PixelRect> shown_labels);

}  // namespace cgene
