// The modal message box of the window: the text, one "OK" button, the window's caption;
// none while the window is closing.
#pragma once

#include "run/message_sink.h"

namespace cgene::view {

class Form1;

class QtMessageBox final : public MessageSink {
 public:
  void SetParent(Form1* parent) { parent_ = parent; }
  void Show(std::string_view text) override;

 private:
  Form1* parent_ = nullptr;
};

}  // namespace cgene::view
