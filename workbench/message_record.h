// The messages of the state JSON (cgene-batch --state, the page's state): every message box
// shown since the record of messages began, each also handed on to the face's own way of
// showing it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/message_sink.h"

namespace cgene {

class MessageRecord final : public MessageSink {
 public:
  explicit MessageRecord(MessageSink& shown_to) : shown_to_(shown_to) {}

  void Show(std::string_view text) override {
    texts_.emplace_back(text);
    shown_to_.Show(text);
  }

  // A new record: the page begins one at every figure button. cgene-batch keeps one for its
  // whole task, the replay of a kept run included, so that its state and its exit status
  // count every message of the task.
  void Begin() { texts_.clear(); }

  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  MessageSink& shown_to_;
  std::vector<std::string> texts_;
};

}  // namespace cgene
