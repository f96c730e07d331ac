// The window program under a window manager (openbox, started here when the X server has
// none): a long run of figure II 3-4 shows its bar, and closing the window as the window
// manager does, with Alt+F4, cancels the run at its next report and ends the program.
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include "sheet/layout.h"
#include "x_server_tools.h"

namespace cgene::view {
namespace {

// Figure II 3-4 at its largest: 99999 generations, a point every second one, 50 demes of 100
// individuals; a run of seconds, whose data file has two curves of 50000 points.
constexpr int kWholeRunLines = 100000;
const QList<QPair<int, QString>> kLongRun{{1, "99999"}, {2, "2"}, {8, "50"}, {9, "100"}};
constexpr layout::Rect kFigureII34{10960, 7080, layout::kFigureButtonWidth,
                                   layout::kFigureButtonHeight};

}  // namespace

class WindowManagerTest : public QObject {
  Q_OBJECT

 private:
  ProgramUnderManager session_;

  bool Click(const layout::Rect& place) {
    return ClickOnScreen(session_.window_id, place, session_.pixels_per_twip);
  }

  // Types into a value box as a user does: a click into it, all of it selected, the text.
  bool Type(int row, const QString& text) {
    return Click(layout::RowPlace(row).value) &&
           XDoTool({"key", "--clearmodifiers", "ctrl+a", "type", text}).has_value();
  }

 private slots:
  void initTestCase() {
    const QString not_here = session_.Start(CGENE_PROGRAM);
    if (!not_here.isEmpty()) QSKIP(qPrintable(not_here));
    QVERIFY(!session_.window_id.isEmpty());
  }

  void closingTheWindowDuringARunCancelsItAndEndsTheProgram() {
    QVERIFY(Click(kFigureII34));
    for (const auto& [row, text] : kLongRun) {
      QVERIFY2(Type(row, text),
               qPrintable(QString("row %1 = %2 could not be typed").arg(row).arg(text)));
    }
    QVERIFY(Click(layout::kExecute));

    QString bar;
    QVERIFY2(WaitFor([&] {
               bar = WindowOf(session_.program.processId(), "^Running Fig. II 3-4$");
               return !bar.isEmpty();
             }),
             "the run showed no bar");
    // The window manager may close the bar, but neither maximise nor resize it.
    const QString actions = RunXTool("xprop", {"-id", bar, "_NET_WM_ALLOWED_ACTIONS"}).value_or("");
    QVERIFY2(actions.contains("_NET_WM_ACTION_CLOSE"), qPrintable(actions));
    QVERIFY2(!actions.contains("MAXIMIZE") && !actions.contains("RESIZE"), qPrintable(actions));

    // Alt+F4 on the window, not on its bar: the window manager asks the window to close. The
    // bar, shown a moment ago, may still take the keys after the window was activated, so the
    // keys go once the window is the active one.
    QVERIFY2(WaitFor([&] {
               XDoTool({"windowactivate", "--sync", session_.window_id});
               return XDoTool({"getactivewindow"}).value_or("") == session_.window_id;
             }),
             "the window never became the active one");
    QVERIFY(XDoTool({"key", "--clearmodifiers", "alt+F4"}).has_value());
    QVERIFY2(session_.program.waitForFinished(kWaitMs), "the program did not end");
    QCOMPARE(session_.program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(session_.program.exitCode(), 0);

    // Cancelled, not run to its end: the data file holds whole lines, fewer than the run's.
    QFile data(session_.dir.filePath("C:\\OutputFile.txt"));
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QByteArray lines = data.readAll();
    QVERIFY(lines.endsWith("\r\n"));
    QVERIFY2(lines.count('\n') < kWholeRunLines, qPrintable(QString::number(lines.count('\n'))));
  }

  void cleanupTestCase() { session_.End(); }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::WindowManagerTest)
#include "window_manager_test.moc"
