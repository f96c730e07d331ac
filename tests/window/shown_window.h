// A window shown over a fresh workbench, for the tests that drive it case by case.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "run/message_sink.h"
#include "window/main_window.h"
#include "workbench/workbench.h"

namespace cgene::view {

class ShownWindow {
 public:
  // The window anew over a new workbench, active; false when it could not be activated.
  bool Renew() {
    // The runs write their data files here, not into the folder the test was started in.
    QDir::setCurrent(dir_.path());
    form_.reset();  // the window goes before the workbench it shows
    messages_.texts.clear();
    workbench_ = std::make_unique<Workbench>(messages_);
    form_ = std::make_unique<MainWindow>(*workbench_);
    form_->show();
    return QTest::qWaitForWindowActive(form_.get());
  }

  MainWindow& Form() { return *form_; }

 private:
  QTemporaryDir dir_;
  RecordingMessages messages_;
  std::unique_ptr<Workbench> workbench_;
  std::unique_ptr<MainWindow> form_;
};

}  // namespace cgene::view
