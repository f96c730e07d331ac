/*
 * Drives a Form1 over a real Workbench with simulated clicks and keys, finding its controls by
 * object name. Each test starts from a workbench and form built anew by init(), while the
 * temporary folder and the message recorder are shared by the whole run. Results are read back
 * from the controls, the workbench's plot and the recorded messages.
 */
#include "window/form1.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "run/message_sink.h"
#include "workbench/workbench.h"

namespace cgene::view {

class Form1Test : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  RecordingMessages messages_;
  std::unique_ptr<Workbench> workbench_;
  std::unique_ptr<Form1> form_;

  template <typename T>
  T* Find(const QString& name) {
    T* widget = form_->findChild<T*>(name);
    // qFatal ends the whole test program, so callers use the returned pointer unchecked.
    if (widget == nullptr) qFatal("no widget %s", qPrintable(name));
    return widget;
  }

  void Click(const QString& name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }

 private slots:
  void init() {
    QDir::setCurrent(dir_.path());
    // The recorder outlives each test; texts left in it would break the exact comparison in the
    // bad-path test.
    messages_.texts.clear();
    workbench_ = std::make_unique<Workbench>(messages_);
    form_ = std::make_unique<Form1>(*workbench_);
    form_->show();
    // Qt reports no focus widget until the window is active, and the first test reads it at once.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  void startsWithTheFocusOnEnd() {
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("EndProgram"));
    QCOMPARE(Find<QLineEdit>("OutputFileName")->text(), QString("C:\\OutputFile.txt"));
    QVERIFY(!Find<QFrame>("Frame1")->isVisible());
    QCOMPARE(form_->windowTitle(), QString("Diffusion of C gene simulation"));
  }

  // Qt Test runs only slots that return void and take no arguments, so this helper is not run as a
  // test.
  static bool HasBlackPixel(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == qRgb(0, 0, 0)) return true;
      }
    }
    return false;
  }

  void figureButtonFillsTheSheetAndDraws() {
    Click("cmd0");
    QCOMPARE(Find<QLabel>("FigTitle")->text(),
             QString("Fig. I 2-1 - Spreading within a species of a gene with advantage S"));
    QCOMPARE(Find<QLabel>("lb4")->text(), QString("Y(0)"));
    QCOMPARE(Find<QLineEdit>("txt4")->text(), QString("0.05"));
    QVERIFY(Find<QLineEdit>("txt10")->isReadOnly());
    QCOMPARE(Find<QLabel>("lab2")->text().count('\n'), 16);
    QCOMPARE(workbench_->Plot().Texts().size(), std::size_t{5});
    // The plot area's image holds the drawing: some pixel is black.
    QVERIFY(HasBlackPixel(Find<QWidget>("PictBox")));
  }

  void drawingSurvivesMinimisingAndHiding() {
    Click("cmd0");
    form_->showMinimized();
    form_->hide();
    form_->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(HasBlackPixel(Find<QWidget>("PictBox")));
  }

  void editIsNormalisedBeforeRepeatRuns() {
    Click("cmd0");
    QLineEdit* curves = Find<QLineEdit>("txt3");
    curves->setFocus();
    curves->selectAll();
    QTest::keyClicks(curves, " 2,6");
    Click("Execute");
    QCOMPARE(curves->text(), QString("3"));
    // 306 shapes: three curves of 51 markers, each "+" being two lines. Shapes kept from the first
    // run would raise the count.
    QCOMPARE(workbench_->Plot().Shapes().size(), std::size_t{3 * 51 * 2});
  }

  void pageButtonsShowAndHidePageTwo() {
    Click("Forward");
    QVERIFY(Find<QFrame>("Frame1")->isVisible());
    // Choosing another figure must leave page two open; only "Back" closes it here.
    Click("cmd2");
    QVERIFY(Find<QFrame>("Frame1")->isVisible());
    Click("Back");
    QVERIFY(!Find<QFrame>("Frame1")->isVisible());
  }

  void aBadPathShowsTheMessageAndRestoresTheDefault() {
    QLineEdit* path = Find<QLineEdit>("OutputFileName");
    path->setFocus();
    path->selectAll();
    // The folder "missing" is never created, so no file can be opened at this path.
    QTest::keyClicks(path, dir_.path() + "/missing/points.txt");
    Click("cmd1");
    QCOMPARE(messages_.texts,
             std::vector<std::string>{"Wrong Output file name. Default name restored"});
    QCOMPARE(path->text(), QString("C:\\OutputFile.txt"));
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::Form1Test)
#include "form1_test.moc"
