#include "window/message_box.h"

#include <QMessageBox>

#include "sheet/window_state.h"
#include "window/main_window.h"

namespace cgene::view {

void QtMessageBox::Show(std::string_view text) {
  // A run cancelled by closing its window tells no one: the window is going.
  if (parent_ != nullptr && parent_->Closing()) return;
  QMessageBox box(parent_);
  box.setWindowTitle(
      QString::fromUtf8(kWindowCaption.data(), static_cast<qsizetype>(kWindowCaption.size())));
  box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

}  // namespace cgene::view
