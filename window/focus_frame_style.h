// The window's style with a focus frame a user sees at a glance: the button or text box that has
// the keyboard focus is framed along its edge in the palette's highlight colour, two pixels
// wide, instead of the style's faint line of one pixel; so is any other focus rectangle.
#pragma once

#include <QProxyStyle>

namespace cgene::view {

class FocusFrameStyle final : public QProxyStyle {
 public:
  static constexpr int kFrameWidth = 2;  // pixels of the window

  // Over the style of that name (the application's own, as the toolkit chose it).
  explicit FocusFrameStyle(const QString& base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;

 private:
  static void DrawFrame(const QStyleOption& option, QPainter& painter);
};

// Makes the application's style a focus frame style over the one it has, once.
void UseFocusFrameStyle();

}  // namespace cgene::view
