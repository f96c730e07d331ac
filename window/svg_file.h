// The bytes of an SVG picture of what a window paints, its text as large as the window draws it.
#pragma once

#include <QSize>
#include <functional>
#include <string>

class QPainter;
class QWidget;

namespace cgene::view {

// The SVG of `size` pixels of `window` that `paint` draws, titled `title`: one unit of its view
// box is one pixel of the window, one point on paper. Empty when it cannot be drawn.
std::string SvgFile(const QWidget& window, QSize size, const std::string& title,
                    const std::function<void(QPainter&)>& paint);

}  // namespace cgene::view
