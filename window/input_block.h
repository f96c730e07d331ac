// Keeps the user's clicks and keys away from a window while a run goes on beneath them, as a
// modal dialog would, but lets the window's close through, which a modal dialog holds back.
#pragma once

#include <QObject>
#include <QWidget>

namespace cgene::view {

class InputBlock final : public QObject {
 public:
  // Blocks the input of `window` and its controls for as long as it lives.
  explicit InputBlock(QWidget* window);
  ~InputBlock() override;
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace cgene::view
