// The modal message box with one "OK" button: a dialog in the window, a line on stderr in the
// batch runner, a recorder in tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cgene {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Returns when the user has acknowledged the message.
  virtual void Show(std::string_view text) = 0;
};

class RecordingMessages final : public MessageSink {
 public:
  void Show(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

}  // namespace cgene
