// A text box of the sheet that reports the loss of focus, which the normalisation needs
// before the click that moved the focus is handled, and the keys that turn the sheet's page.
#pragma once

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace cgene::view {

class ValueBox final : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 signals:
  void focusLeft();
  // Page Down asks for rows 16 to 30, Page Up for rows 1 to 15.
  void pageAsked(bool page_two);
  // Ctrl+Tab (and Ctrl+Shift+Tab) asks for the page not shown.
  void otherPageAsked();

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool ctrl_tab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                          event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrl_tab) {
      emit otherPageAsked();
    } else if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
      emit pageAsked(event->key() == Qt::Key_PageDown);
    } else {
      QLineEdit::keyPressEvent(event);
    }
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening a popup does not leave the box.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) emit focusLeft();
  }
};

}  // namespace cgene::view
