// Driving a window program on a real X server from a test: xdotool, and waiting for what the
// server shows, with a deadline only as a guard against a hang.
#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

#include "sheet/layout.h"

namespace cgene::view {

inline constexpr int kWaitMs = 20000;

// Runs a tool of the X server with the arguments; its output, trimmed, or nothing when it
// failed.
inline std::optional<QString> RunXTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(kWaitMs) || process.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline std::optional<QString> XDoTool(const QStringList& arguments) {
  return RunXTool("xdotool", arguments);
}

// Waits until `done` holds, handling events meanwhile; false when it never did.
inline bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > kWaitMs) return false;
    QTest::qWait(100);
  }
  return true;
}

// The first visible window of the process whose title matches the pattern, empty when none
// (--all: xdotool otherwise takes a window that meets either condition).
inline QString WindowOf(qint64 pid, const QString& title_pattern) {
  return XDoTool({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name",
                  title_pattern})
      .value_or("")
      .section('\n', 0, 0);
}

// Starts the window program in `folder`, where its data file "C:\OutputFile.txt" lands, and
// returns its main window once the server shows it; empty when it never did.
inline QString StartWindowProgram(QProcess& program, const QString& path, const QString& folder) {
  program.setWorkingDirectory(folder);
  // What the program says on its error stream goes to the test's, where a failure shows it.
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(path, {});
  if (!program.waitForStarted()) return {};
  QString window;
  WaitFor([&] {
    window = WindowOf(program.processId(), "^Diffusion of C gene simulation$");
    return !window.isEmpty();
  });
  return window;
}

inline bool WindowManagerRuns() {
  return RunXTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"})
      .value_or("")
      .contains("window id");
}

// Makes sure that a window manager runs on the X server: the session's own, or openbox started
// in `process` with its settings and cache in `home`, not in the user's. The reason when neither
// can be had, empty when one runs.
inline QString StartWindowManager(QProcess& process, const QString& home) {
  if (WindowManagerRuns()) return {};
  if (QStandardPaths::findExecutable("openbox").isEmpty()) {
    return "the X server has no window manager, and openbox is not installed";
  }
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home);
  environment.insert("XDG_CONFIG_HOME", home + "/config");
  environment.insert("XDG_CACHE_HOME", home + "/cache");
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start("openbox", {"--sm-disable"});
  if (!process.waitForStarted() || !WaitFor(&WindowManagerRuns)) {
    return "openbox did not take over the X server";
  }
  return {};
}

// Starts the window program at `path` under a window manager, `window_id` its window: the
// reason why it cannot be here (no X server, xdotool or xprop missing, no window manager), empty
// when it could.
inline QString StartWindowUnderManager(QProcess& window_manager, QProcess& window,
                                       const QString& path, const QString& home,
                                       QString& window_id) {
  if (QGuiApplication::platformName() != "xcb") return "not on an X server";
  for (const char* tool : {"xdotool", "xprop"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      return QString("%1 is not installed").arg(tool);
    }
  }
  if (QString no_window_manager = StartWindowManager(window_manager, home);
      !no_window_manager.isEmpty()) {
    return no_window_manager;
  }
  window_id = StartWindowProgram(window, path, home);
  return {};
}

// Ends the programs a test started, politely first.
inline void EndProcesses(std::initializer_list<QProcess*> processes) {
  for (QProcess* process : processes) {
    if (process->state() == QProcess::NotRunning) continue;
    process->terminate();
    if (!process->waitForFinished(5000)) process->kill();
    process->waitForFinished(5000);
  }
}

// The window program under a window manager, as a test drives it: the folder that stands for
// its home, the two processes, the program's main window and the screen's pixels per twip.
struct ProgramUnderManager {
  QTemporaryDir dir;
  QProcess window_manager;
  QProcess program;
  QString window_id;
  double pixels_per_twip = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0;

  // Starts the program at `path`: why it cannot be here, empty when it could.
  QString Start(const QString& path) {
    return StartWindowUnderManager(window_manager, program, path, dir.path(), window_id);
  }
  void End() { EndProcesses({&program, &window_manager}); }
};

// Clicks the middle of a control of the window, given by its place in twips.
inline bool ClickOnScreen(const QString& window, const layout::Rect& place,
                          double pixels_per_twip) {
  const int x = qRound((place.left + place.width / 2.0) * pixels_per_twip);
  const int y = qRound((place.top + place.height / 2.0) * pixels_per_twip);
  return XDoTool({"mousemove", "--window", window, QString::number(x), QString::number(y), "click",
                  "1"})
      .has_value();
}

}  // namespace cgene::view
