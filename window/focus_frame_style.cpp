#include "window/focus_frame_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace cgene::view {

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  if (element == PE_FrameFocusRect) {
    DrawFrame(*option, *painter);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  // A text box's frame is drawn over its highlighted outline.
  if (element == PE_FrameLineEdit && (option->state & State_HasFocus)) {
    DrawFrame(*option, *painter);
  }
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  // The style shows a button's focus by its outline alone: the frame goes over it.
  if (element == CE_PushButton && (option->state & State_HasFocus)) DrawFrame(*option, *painter);
}

// Four bands along the inside of the option's rectangle, opaque and unantialiased: whole
// pixels of the highlight colour at any scale.
void FocusFrameStyle::DrawFrame(const QStyleOption& option, QPainter& painter) {
  const QRect frame = option.rect;
  const int w = std::min({kFrameWidth, frame.width() / 2, frame.height() / 2});
  if (w <= 0) return;
  const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
  painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), w), highlight);
  painter.fillRect(QRect(frame.left(), frame.bottom() - w + 1, frame.width(), w), highlight);
  painter.fillRect(QRect(frame.left(), frame.top() + w, w, frame.height() - 2 * w), highlight);
  painter.fillRect(QRect(frame.right() - w + 1, frame.top() + w, w, frame.height() - 2 * w),
                   highlight);
}

void UseFocusFrameStyle() {
  if (dynamic_cast<FocusFrameStyle*>(QApplication::style()) != nullptr) return;
  QApplication::setStyle(new FocusFrameStyle(QApplication::style()->name()));
}

}  // namespace cgene::view
