// The window tests' fixture: for each test a window over a fresh workbench, whose runs write
// into a folder of the test's own, and the ways the tests drive it by its controls' names.
#pragma once

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "find_controls.h"
#include "read_back.h"
#include "run/message_sink.h"
#include "window/main_window.h"
#include "workbench/workbench.h"

namespace cgene::view {

// The message boxes of the runs, in order; `watch` looks at the window as each one is shown.
class WatchedMessages final : public MessageSink {
 public:
  void Show(std::string_view text) override {
    if (watch) watch();
    texts.emplace_back(text);
  }
  std::vector<std::string> texts;
  std::function<void()> watch;
};

class WindowFixture {
 protected:
  // How far the window has come before the test goes on: on the screen, or also holding the
  // keys, as the tests of the focus and the keyboard need.
  enum class Shown { kExposed, kActive };

  // The window anew, shown, over a new workbench that writes numbers with the decimal mark;
  // the messages of earlier windows forgotten. False when the window did not come so far.
  bool OpenWindow(Shown shown, char decimal_mark = '.') {
    // The runs write their data files here, not into the folder the test was started in.
    QDir::setCurrent(dir_.path());
    form_.reset();  // the window goes before the workbench it shows
    messages_.texts.clear();
    messages_.watch = nullptr;
    workbench_ = std::make_unique<Workbench>(messages_, Drawing::kKept, decimal_mark);
    form_ = std::make_unique<MainWindow>(*workbench_);
    form_->show();
    return shown == Shown::kActive ? QTest::qWaitForWindowActive(form_.get())
                                   : QTest::qWaitForWindowExposed(form_.get());
  }

  template <typename T>
  T* Find(const QString& name) {
    return FindControl<T>(*form_, name);
  }
  void Click(const QString& name) { ClickControl(*form_, name); }
  void TypeInto(const QString& box_name, const QString& text) {
    TypeIntoControl(*form_, box_name, text);
  }

  // The item of the plot's menu of that text; a test that names none stops at once.
  QAction* PlotAction(const QString& text) {
    for (QAction* action : form_->actions()) {
      if (action->text() == text) return action;
    }
    qFatal("no action %s", qPrintable(text));
  }

  QTemporaryDir dir_;
  WatchedMessages messages_;
  std::unique_ptr<Workbench> workbench_;
  std::unique_ptr<MainWindow> form_;
};

}  // namespace cgene::view
