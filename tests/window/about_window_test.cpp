// "About this figure" under a window manager (openbox, started here when the X server has
// none): F1 opens it beside the main window without taking the keyboard, a click on the main
// window does not bury it, it follows the main window as it moves, and it opens again where
// the user last put it.
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include "sheet/layout.h"
#include "workbench/figure_table.h"
#include "x_server_tools.h"

namespace cgene::view {
namespace {

// A window's place on the screen, its frame left out, as xdotool reads it.
QRect Geometry(const QString& window) {
  const QString said = XDoTool({"getwindowgeometry", window}).value_or("");
  const QRegularExpressionMatch at =
      QRegularExpression(R"(Position: (-?\d+),(-?\d+).*Geometry: (\d+)x(\d+))",
                         QRegularExpression::DotMatchesEverythingOption)
          .match(said);
  if (!at.hasMatch()) return {};
  return {at.captured(1).toInt(), at.captured(2).toInt(), at.captured(3).toInt(),
          at.captured(4).toInt()};
}

// The windows the window manager shows, from the bottom up.
QStringList Stacking() {
  const QString said =
      RunXTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).value_or("").section('#', 1);
  QStringList windows;
  for (const QString& id : said.split(',', Qt::SkipEmptyParts)) {
    windows << QString::number(id.trimmed().toULongLong(nullptr, 16));
  }
  return windows;
}

QString Describe(const QRect& place) {
  return QString("%1x%2 at %3,%4")
      .arg(place.width())
      .arg(place.height())
      .arg(place.left())
      .arg(place.top());
}

}  // namespace

class AboutWindowTest : public QObject {
  Q_OBJECT

 private:
  ProgramUnderManager session_;
  QString about_id_;

  bool Activate(const QString& window) {
    return WaitFor([&] {
      XDoTool({"windowactivate", "--sync", window});
      return XDoTool({"getactivewindow"}).value_or("") == window;
    });
  }

  // F1 in the main window; the About window once the server shows it.
  QString PressF1() {
    if (!Activate(session_.window_id) || !XDoTool({"key", "--clearmodifiers", "F1"})) return {};
    QString about;
    WaitFor([&] {
      about = WindowOf(session_.program.processId(), "^About ");
      return !about.isEmpty();
    });
    return about;
  }

  // Whether the About window stands where `place` says, within the pixel that frames may
  // round away, once the window manager has put it there.
  bool AboutComesTo(const QPoint& place) {
    return WaitFor([&] {
      const QPoint at = Geometry(about_id_).topLeft();
      return (at - place).manhattanLength() <= 2;
    });
  }

 private slots:
  void initTestCase() {
    const QString not_here = session_.Start(CGENE_PROGRAM);
    if (!not_here.isEmpty()) QSKIP(qPrintable(not_here));
    QVERIFY(!session_.window_id.isEmpty());
    const FigureButton& first = FigureTable()[0];
    QVERIFY(ClickOnScreen(
        session_.window_id,
        {first.left, first.top, layout::kFigureButtonWidth, layout::kFigureButtonHeight},
        session_.pixels_per_twip));
  }

  void f1OpensItBesideTheMainWindowLeavingItTheKeyboard() {
    about_id_ = PressF1();
    QVERIFY2(!about_id_.isEmpty(), "F1 showed no About window");
    const QRect main = Geometry(session_.window_id);
    const QRect about = Geometry(about_id_);
    QVERIFY2(!about.intersects(main), qPrintable(Describe(about) + " covers " + Describe(main)));
    QVERIFY2(QGuiApplication::primaryScreen()->geometry().contains(about),
             qPrintable(Describe(about) + " is not on the screen"));

    QCOMPARE(XDoTool({"getactivewindow"}).value_or(""), session_.window_id);
    // A shortcut of the main window still works: Ctrl+S asks where to save the picture.
    QVERIFY(XDoTool({"key", "--clearmodifiers", "ctrl+s"}));
    QString save;
    QVERIFY2(WaitFor([&] {
               save = WindowOf(session_.program.processId(), "^Save picture$");
               return !save.isEmpty();
             }),
             "Ctrl+S did not reach the main window");
    // Escape closes the dialog once it has the keys.
    QVERIFY(WaitFor([&] { return XDoTool({"getactivewindow"}).value_or("") == save; }));
    QVERIFY(XDoTool({"key", "--clearmodifiers", "Escape"}));
    QVERIFY(WaitFor(
        [&] { return WindowOf(session_.program.processId(), "^Save picture$").isEmpty(); }));
  }

  void aClickOnTheMainWindowLeavesItAbove() {
    QVERIFY(ClickOnScreen(session_.window_id, layout::kTitleLabel, session_.pixels_per_twip));
    QVERIFY(Activate(session_.window_id));
    const QStringList stacking = Stacking();
    QVERIFY2(stacking.indexOf(about_id_) > stacking.indexOf(session_.window_id),
             qPrintable(stacking.join(' ')));
  }

  void itFollowsTheMainWindowAsItMoves() {
    const QPoint offset = Geometry(about_id_).topLeft() - Geometry(session_.window_id).topLeft();
    QVERIFY(XDoTool({"windowmove", "--sync", session_.window_id, "200", "150"}));
    QVERIFY(WaitFor([&] { return Geometry(session_.window_id).topLeft() != QPoint(); }));
    QVERIFY2(AboutComesTo(Geometry(session_.window_id).topLeft() + offset),
             qPrintable(Describe(Geometry(about_id_)) + " did not follow " +
                        Describe(Geometry(session_.window_id))));
  }

  void itOpensAgainWhereTheUserPutIt() {
    const QRect main = Geometry(session_.window_id);
    const QPoint before = Geometry(about_id_).topLeft();
    QVERIFY(XDoTool({"windowmove", "--sync", about_id_, QString::number(main.left() + 40),
                     QString::number(main.top() + 80)}));
    QVERIFY(WaitFor([&] { return Geometry(about_id_).topLeft() != before; }));
    const QPoint put = Geometry(about_id_).topLeft();
    // Closed as the window manager closes it, then opened again by F1.
    QVERIFY(Activate(about_id_));
    QVERIFY(XDoTool({"key", "--clearmodifiers", "alt+F4"}));
    QVERIFY(WaitFor([&] { return WindowOf(session_.program.processId(), "^About ").isEmpty(); }));
    about_id_ = PressF1();
    QVERIFY2(!about_id_.isEmpty(), "F1 showed no About window again");
    QVERIFY2(AboutComesTo(put), qPrintable(Describe(Geometry(about_id_))));
  }

  void cleanupTestCase() { session_.End(); }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::AboutWindowTest)
#include "about_window_test.moc"
