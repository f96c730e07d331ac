#include "window/box_text.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace cgene::view {
namespace {

// A line edit keeps this many pixels free on either side of its text.
constexpr int kTextMargin = 2;

int TextRoom(const QLineEdit* box) {
  QStyleOptionFrame option;
  option.initFrom(box);
  option.lineWidth =
      box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
  return contents.marginsRemoved(box->textMargins()).width() - 2 * kTextMargin;
}

constexpr const char* kTipProperty = "cgeneBoxTip";

void UpdateToolTip(QLineEdit* box) {
  const QString text = box->text();
  const bool cut = box->fontMetrics().horizontalAdvance(text) > TextRoom(box);
  const QString tip = box->property(kTipProperty).toString();
  if (!cut) {
    box->setToolTip(tip);
  } else if (tip.isEmpty()) {
    box->setToolTip(text);
  } else {
    box->setToolTip("<p>" + text.toHtmlEscaped() + "</p>" + tip);
  }
}

// Brings a box that is left back to the beginning of its text. Switching to another window or
// opening a popup does not leave the box.
class BeginningShownWhenLeft final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        static_cast<QLineEdit*>(watched)->setCursorPosition(0);
      }
    }
    return false;
  }
};

}  // namespace

void SetBoxText(QLineEdit* box, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (box->text() == shown) return;
  box->setText(shown);
  if (!box->hasFocus()) box->setCursorPosition(0);
}

void KeepTextReadable(QLineEdit* box) {
  QObject::connect(box, &QLineEdit::textChanged, box, [box] { UpdateToolTip(box); });
  box->installEventFilter(new BeginningShownWhenLeft(box));
}

void SetBoxTip(QLineEdit* box, const QString& tip) {
  if (box->property(kTipProperty).toString() == tip) return;
  box->setProperty(kTipProperty, tip);
  UpdateToolTip(box);
}

QRect WidenedToTheLeft(const QLabel* label, const QRect& place) {
  // One pixel free on either side, so that the first and last glyph do not touch the edges.
  const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
  if (needed <= place.width()) return place;
  QRect widened = place;
  widened.setLeft(place.right() + 1 - needed);
  return widened;
}

}  // namespace cgene::view
