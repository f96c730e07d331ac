// The modal message box of the window: the text, one "OK" button, the window's caption;
// none while the window is closing.
#pragma once

#include "run/message_sink.h"

namespace cgene::view {

class MainWindow;

class QtMessageBox final : public MessageSink {
 public:
  void SetParent(MainWindow* parent) { parent_ = parent; }
  void Show(std::string_view text) override;

 private:
  MainWindow* parent_ = nullptr;
};

}  // namespace cgene::view
