// The window program on a real X server: started, "Fig. I 2-1" clicked with the X server's
// own pointer, the screen photographed, and the photograph compared with the window drawn
// by this test for the same figure.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

#include "read_back.h"
#include "run/message_sink.h"
#include "sheet/layout.h"
#include "window/main_window.h"
#include "workbench/workbench.h"
#include "x_server_tools.h"

namespace cgene::view {

class RealScreenTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QProcess window_;
  QString window_id_;

  // A photograph of the window as the X server shows it.
  QImage Photograph() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(window_id_.toULongLong())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  // Clicks the middle of a control of the window, given by its place in twips.
  bool Click(const layout::Rect& place, const QSize& window_size) {
    return ClickOnScreen(window_id_, place, double(window_size.width()) / layout::kClientWidth);
  }

  // The window of this test's own program, as the photograph should show it after the figure.
  static QImage Expected(MainWindow& form, const QString& control) {
    return form.findChild<QWidget*>(control)->grab().toImage().convertToFormat(
        QImage::Format_RGB32);
  }

  static QImage Part(const QImage& photograph, MainWindow& form, const QString& control) {
    return photograph.copy(form.findChild<QWidget*>(control)->geometry());
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("not on an X server");
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("xdotool is not installed");
    window_id_ = StartWindowProgram(window_, CGENE_PROGRAM, dir_.path());
    QVERIFY(!window_id_.isEmpty());
  }

  void aClickOnFigureI21ShowsItsTitleAndCurves() {
    // The window drawn here, for the same figure, with its data file in a folder of its own.
    QTemporaryDir expected_dir;
    const QString expected_file = expected_dir.filePath("points.txt");
    RecordingMessages messages;
    Workbench workbench(messages);
    workbench.TypeOutputFileName(expected_file.toStdString());
    MainWindow form(workbench);
    const QImage blank_plot = Expected(form, "PictBox");
    QVERIFY(!HasColour(blank_plot, Qt::black));

    // The program's first paint: its plot area on the screen as blank as this one. A window
    // the server shows may not have been painted yet, and photographs black.
    QImage photograph;
    QVERIFY2(WaitFor([&] {
               photograph = Photograph();
               return photograph.size() == form.size() &&
                      Part(photograph, form, "PictBox") == blank_plot;
             }),
             "the program's window never showed its blank plot");

    workbench.SelectFigure(0);
    form.Refresh();
    QCOMPARE(form.findChild<QLabel*>("FigTitle")->text(),
             QString("Fig. I 2-1 - Spreading within a species of a gene with advantage S"));

    QVERIFY(Click({6480, 6600, layout::kFigureButtonWidth, layout::kFigureButtonHeight},
                  photograph.size()));
    QVERIFY(WaitFor([&] {
      photograph = Photograph();
      return Part(photograph, form, "FigTitle") == Expected(form, "FigTitle");
    }));
    QVERIFY(WaitFor([&] {
      photograph = Photograph();
      return Part(photograph, form, "PictBox") == Expected(form, "PictBox");
    }));
    QVERIFY(HasColour(Part(photograph, form, "PictBox"), Qt::black));
    photograph.save(dir_.filePath("photograph.png"));
    // The program ran the figure into its default data file: the same lines as here.
    const QByteArray expected = FileBytes(expected_file);
    QVERIFY(!expected.isEmpty());
    QVERIFY2(WaitFor([&] { return FileBytes(dir_.filePath("C:\\OutputFile.txt")) == expected; }),
             "the program's data file is not the figure's");
  }

  void endClosesTheWindow() {
    QVERIFY(Click(layout::kEndProgram, Photograph().size()));
    QVERIFY(window_.waitForFinished(kWaitMs));
    QCOMPARE(window_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(window_.exitCode(), 0);
  }

  void cleanupTestCase() {
    if (window_.state() == QProcess::NotRunning) return;
    window_.terminate();
    if (!window_.waitForFinished(5000)) window_.kill();
    window_.waitForFinished(5000);
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::RealScreenTest)
#include "real_screen_test.moc"
