#include "workbench/view/picture_layout.h"

#include <algorithm>

namespace cgene {

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.width == 0 && a.height == 0) return b;
  if (b.width == 0 && b.height == 0) return a;
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
          std::max(a.top + a.height, b.top + b.height) - top};
}

PictureLayout LayOutPicture(const PixelRect& title, const PixelRect& plot_area,
                            std::span<const PixelRect> shown_labels) {
  PictureLayout layout;
  layout.plot = plot_area;
  for (const PixelRect& label : shown_labels) layout.plot = Union(layout.plot, label);
  const int gap = title.height / 2;
  layout.width = std::max(title.width, layout.plot.width);
  layout.height = title.height + gap + layout.plot.height;
  layout.title_x = (layout.width - title.width) / 2;
  layout.plot_x = (layout.width - layout.plot.width) / 2;
  layout.plot_y = title.height + gap;
  return layout;
}

}  // namespace cgene
