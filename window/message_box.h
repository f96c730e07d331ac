// The modal message box of the window: the text, one "OK" button, the window's caption;
// none once the window has been closed.
#pragma once

#include <QWidget>

#include "run/message_sink.h"

namespace cgene::view {

class QtMessageBox final : public MessageSink {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Show(std::string_view text) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace cgene::view
