// A text box of the sheet that reports the loss of focus, which the normalisation needs
// before the click that moved the focus is handled.
#pragma once

#include <QFocusEvent>
#include <QLineEdit>

namespace cgene::view {

class ValueBox final : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 signals:
  void focusLeft();

 protected:
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening a popup does not leave the box.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) emit focusLeft();
  }
};

}  // namespace cgene::view
