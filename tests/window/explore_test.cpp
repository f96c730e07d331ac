// Exploring a figure in the window: the pointer reads a marker, a kept run stays beneath the
// next ones, and "Copy data" puts a run's data-file lines on the clipboard. Runs offscreen and
// on a real X server, where the pointer is the server's own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "window/figure_about.h"
#include "window/main_window.h"
#include "window_fixture.h"
#include "workbench/record/picture_record.h"
#include "workbench/record/run_record.h"
#include "workbench/workbench.h"

namespace cgene::view {

class ExploreTest : public QObject, WindowFixture {
  Q_OBJECT

 private:
  // The pixel of the plot area where a data-file line "a b" of a run of row 1 = n has its
  // marker, as the run placed it.
  QPoint PlaceOf(const QByteArray& line, double n) {
    const QList<QByteArray> fields = line.split(' ');
    return MarkerPixel(*Find<PlotArea>("PictBox"), workbench_->Plot(), fields[0].toDouble() / n,
                       fields[1].toDouble());
  }

  // Moves the pointer there: on an X server the server's pointer, whose moves the server
  // reports as a user's would be; offscreen an event of the toolkit.
  void Hover(const QPoint& at) {
    auto* plot_area = Find<PlotArea>("PictBox");
    if (QGuiApplication::platformName() == "xcb") {
      QCursor::setPos(plot_area->mapToGlobal(at));
    } else {
      QTest::mouseMove(plot_area, at);
    }
  }

  // The readout once it has settled: its text, or empty when it is hidden.
  QString Readout(bool expect_shown) {
    auto* readout = Find<QLabel>("PointReadout");
    (void)QTest::qWaitFor([&] { return readout->isVisible() == expect_shown; }, 5000);
    return readout->isVisible() ? readout->text() : QString();
  }

  QImage PlotAsShown() { return Find<QFrame>("PictBox")->grab().toImage(); }

  // Makes the window the one that takes the keys, as its shortcuts need: a menu closed gives
  // the keys back to no one on the offscreen platform. False when it never took them.
  bool FocusTheWindow() {
    form_->activateWindow();
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == form_->windowHandle(); },
                           5000);
  }

  // The first item of the menu that a key press on the window opens, read once the menu is on
  // the screen and then closed; empty when none opens. A menu is closed only once shown, so
  // that its taking of the keys comes before its close. A menu that waits for its choice is
  // read from within its wait.
  QString MenuOpenedBy(const std::function<void()>& press) {
    if (!FocusTheWindow()) return {};
    QString first;
    const auto read = [&first] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || !menu->windowHandle()->isExposed()) return false;
      first = menu->actions().value(0) != nullptr ? menu->actions()[0]->text() : QString("?");
      menu->close();
      return true;
    };
    QTimer waiting;
    QObject::connect(&waiting, &QTimer::timeout, [&] {
      if (read()) waiting.stop();
    });
    waiting.start(10);
    press();
    (void)QTest::qWaitFor([&] { return !waiting.isActive(); }, 5000);
    return first;
  }

 private slots:
  void init() {
    QVERIFY(OpenWindow(Shown::kExposed));
    // The pointer starts away from the plot area.
    Hover(QPoint(-50, -50));
  }

  // The pointer over a marker of curve 2 of "Fig. I 2-1" shows that point's line as the data
  // file writes it, and its curve with its caption; away from every marker nothing shows.
  void hoveringOverAMarkerShowsItsDataFileLine() {
    TypeInto("OutputFileName", dir_.filePath("points.txt"));
    Click("cmd0");
    const QList<QByteArray> lines = FileBytes(dir_.filePath("points.txt")).split('\n');
    const QByteArray line = lines[51 + 30].chopped(1);  // curve 2 at generation 300
    QVERIFY(line.startsWith("300 "));
    Hover(PlaceOf(line, 500));
    QCOMPARE(Readout(true),
             QString::fromLatin1(line) + "\nmarker \"+\", curve 2: " + QString("S=.0125"));
    Hover(Find<PlotArea>("PictBox")->contentsRect().topLeft() + QPoint(30, 30));
    QCOMPARE(Readout(false), QString());
    Hover(PlaceOf(line, 500));
    QVERIFY(!Readout(true).isEmpty());
    Click("Execute");  // a new drawing: the reading of the old one goes
    QCOMPARE(Readout(false), QString());
  }

  // "Keep this run", an edit and "Repeat simulation": the kept run in grey beneath the new
  // one in black, a legend naming both, and a picture whose record replays both runs to the
  // last digit of their data files. "Forget the kept run" takes it away.
  void aKeptRunStaysBeneathAndItsPictureReplaysBothRuns() {
    TypeInto("OutputFileName", dir_.filePath("kept.txt"));
    Click("cmd0");
    QVERIFY(!HasColour(PlotAsShown(), PlotArea::kKeptColour));
    form_->KeepRun();
    TypeInto("OutputFileName", dir_.filePath("last.txt"));
    TypeInto("txt5", "0.05");
    Click("Execute");
    const QImage both = PlotAsShown();
    QVERIFY(HasColour(both, PlotArea::kKeptColour));
    QVERIFY(HasColour(both, qRgb(0, 0, 0)));
    QCOMPARE(Find<PlotArea>("PictBox")->Legend(),
             QStringList({"Kept: Fig. I 2-1 (defaults)", "Now: Fig. I 2-1: S for curve 1 = 0.05"}));

    QCOMPARE(form_->SavePicture(dir_.filePath("both.png")), QString());
    const auto carried = RecordInPicture(FileBytes(dir_.filePath("both.png")).toStdString());
    QVERIFY(std::holds_alternative<std::string>(carried));
    const auto parsed = ParseRecord(std::get<std::string>(carried));
    QVERIFY(std::holds_alternative<RunRecord>(parsed));
    const RunRecord& record = std::get<RunRecord>(parsed);
    QVERIFY(record.kept.has_value());
    QVERIFY(HasColour(QImage(dir_.filePath("both.png")), PlotArea::kKeptColour));

    Workbench replayed(messages_);
    replayed.TypeOutputFileName(dir_.filePath("kept again.txt").toStdString());
    ReplayRun(replayed, *record.kept);
    replayed.KeepRun();
    replayed.TypeOutputFileName(dir_.filePath("last again.txt").toStdString());
    ReplayRun(replayed, record);
    QCOMPARE(FileBytes(dir_.filePath("kept again.txt")), FileBytes(dir_.filePath("kept.txt")));
    QCOMPARE(FileBytes(dir_.filePath("last again.txt")), FileBytes(dir_.filePath("last.txt")));
    QVERIFY(!FileBytes(dir_.filePath("kept.txt")).isEmpty());

    form_->ForgetKeptRun();
    QVERIFY(!HasColour(PlotAsShown(), PlotArea::kKeptColour));
    QVERIFY(Find<PlotArea>("PictBox")->Legend().isEmpty());
  }

  // A kept run lies beneath runs of its group only: under IV 2-2, and under I 2-1 whose axes
  // read the same but are another model's, its grey curves and its legend are gone, also from
  // a picture, whose record still holds it; a run of its group, of another figure too, shows it
  // again.
  void aKeptRunHidesBeneathOtherFiguresAndShowsAgainInItsGroup() {
    TypeInto("OutputFileName", "");
    Click("cmd12");  // II 5-1 A
    form_->KeepRun();
    Click("cmd25");  // IV 2-2
    QVERIFY(!HasColour(PlotAsShown(), PlotArea::kKeptColour));
    QVERIFY(Find<PlotArea>("PictBox")->Legend().isEmpty());
    QCOMPARE(form_->SavePicture(dir_.filePath("hidden.png")), QString());
    QVERIFY(!HasColour(QImage(dir_.filePath("hidden.png")), PlotArea::kKeptColour));
    const auto carried = RecordInPicture(FileBytes(dir_.filePath("hidden.png")).toStdString());
    QVERIFY(std::holds_alternative<std::string>(carried));
    const auto parsed = ParseRecord(std::get<std::string>(carried));
    QVERIFY(std::holds_alternative<RunRecord>(parsed));
    // The record of IV 2-2's run, with II 5-1 A's kept beneath it.
    const RunRecord& record = std::get<RunRecord>(parsed);
    QCOMPARE(record.figure, 25);
    QVERIFY(record.kept.has_value());
    QCOMPARE(record.kept->figure, 12);
    QVERIFY(PlotAction("Forget the kept run")->isEnabled());

    Click("cmd0");  // I 2-1: "Generations" and "Frequency" too
    QVERIFY(!HasColour(PlotAsShown(), PlotArea::kKeptColour));
    Click("cmd14");  // II 5-1 C: the same model, other numbers at the axes' ends
    QVERIFY(HasColour(PlotAsShown(), PlotArea::kKeptColour));
    QCOMPARE(Find<PlotArea>("PictBox")->Legend().size(), 2);
  }

  // With the output box empty the run writes no file, yet "Copy data" puts on the clipboard
  // the bytes a data file of the same run holds.
  void copyDataPutsTheBytesOfTheDataFileOnTheClipboard() {
    workbench_->Seeds().clock = [] { return 4242u; };  // a clock that stands still
    TypeInto("OutputFileName", dir_.filePath("points.txt"));
    Click("cmd11");  // the random figure: the copy takes the seed the run took
    TypeInto("txt1", "700");
    Click("Execute");
    const QByteArray file = FileBytes(dir_.filePath("points.txt"));
    QVERIFY(!file.isEmpty());
    QVERIFY(QFile::remove(dir_.filePath("points.txt")));
    TypeInto("OutputFileName", "");
    Click("Execute");  // the same sheet, drawn again, with no data file
    QVERIFY(!QFile::exists(dir_.filePath("points.txt")));
    QCOMPARE(form_->CopyData(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), file);
    QVERIFY(messages_.texts.empty());
  }

  // Every item of the plot's menu is a shortcut of the whole window, shown in the menu, and is
  // offered only once a run has drawn: before it there is nothing to save, copy or keep.
  void thePlotMenusItemsAreShortcutsOnceARunHasDrawn() {
    const std::pair<QString, QString> items[] = {
        {"Save picture...", "Ctrl+S"},           {"Copy picture", "Ctrl+Shift+C"},
        {"Save data as CSV...", "Ctrl+Shift+S"}, {"Copy data", "Ctrl+Shift+D"},
        {"Keep this run", "Ctrl+Shift+K"},       {"Forget the kept run", "Ctrl+Shift+F"},
        {"Sweep a row...", "Ctrl+Shift+L"}};
    for (const auto& [text, keys] : items) {
      QCOMPARE(PlotAction(text)->shortcut().toString(), keys);
      QVERIFY2(!PlotAction(text)->isEnabled(), qPrintable(text));
    }
    Click("cmd0");
    for (const auto& [text, keys] : items) {
      QVERIFY2(PlotAction(text)->isEnabled() == (text != "Forget the kept run"), qPrintable(text));
    }
    // A shortcut of the window works while the window is the active one.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto* button = Find<QPushButton>("Execute");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(workbench_->Kept() != nullptr);
    QVERIFY(PlotAction("Forget the kept run")->isEnabled());
    QTest::keyClick(button, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(workbench_->Kept() == nullptr);
  }

  // "About this figure" (F1, and the plot menu's last item) opens a window of its own, beside
  // the main one, that describes the figure selected and follows the figure buttons; each
  // used row's name and value box tell its meaning and the limits its boxes hold.
  void aboutThisFigureDescribesTheFigureSelectedAndFollowsIt() {
    QAction* about_action = PlotAction("About this figure");
    QCOMPARE(about_action->shortcut().toString(), QString("F1"));
    QVERIFY(about_action->isEnabled());  // before a figure it says what it will show
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(Find<QPushButton>("EndProgram"), Qt::Key_F1);
    auto* about = form_->findChild<QWidget*>("AboutFigure");
    QVERIFY(about != nullptr && about->isVisible() && about->isWindow());
    auto* text = about->findChild<QTextBrowser*>("AboutFigureText");
    QVERIFY(text->toPlainText().contains("Press a figure button"));
    Click("cmd15");
    QCOMPARE(about->windowTitle(), QString("About Fig. II 5-2"));
    QVERIFY(text->toPlainText().startsWith("Fig. II 5-2 - Methuselah effect"));
    QVERIFY(text->toPlainText().contains("Things to try"));
    // Formulas keep their superscripts: e to the power 1/ML.
    QVERIFY(text->toHtml().contains("vertical-align:super"));
    Click("cmd0");
    QCOMPARE(about->windowTitle(), QString("About Fig. I 2-1"));

    const QString tip = Find<QLabel>("lb4")->toolTip();
    QVERIFY2(tip.contains("frequency of C at generation 0") && tip.contains("From 0.001 to 0.999"),
             qPrintable(tip));
    QCOMPARE(Find<QLineEdit>("txt4")->toolTip(), tip);
    QVERIFY(Find<QLabel>("lb10")->toolTip().contains("Fixed by the figure"));
    QVERIFY(Find<QLabel>("lb12")->toolTip().isEmpty());  // a row the figure does not use
  }

  // The description stands to the right of the main window, else to its left, else on the
  // side with more room, narrowed to it; only a screen without room for its narrowest column
  // puts it over the main window, as little as it can.
  void theDescriptionStandsBesideTheMainWindowWhereThereIsRoom_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("place");
    QTest::addRow("room to the right") << QRect(0, 50, 960, 600) << QRect(960, 50, 620, 600);
    QTest::addRow("room to the left only") << QRect(640, 50, 960, 600) << QRect(20, 50, 620, 600);
    QTest::addRow("the wider side, narrowed")
        << QRect(320, 50, 960, 600) << QRect(1280, 50, 320, 600);
    QTest::addRow("the wider side on the left, narrowed")
        << QRect(340, 50, 960, 600) << QRect(0, 50, 340, 600);
    QTest::addRow("no side for the narrowest")
        << QRect(250, 50, 1100, 1000) << QRect(1300, 50, 300, 1000);
    QTest::addRow("a main window wider than the screen")
        << QRect(0, 0, 1918, 1204) << QRect(0, 0, 300, 1204);
  }

  void theDescriptionStandsBesideTheMainWindowWhereThereIsRoom() {
    QFETCH(QRect, main);
    QFETCH(QRect, place);
    QCOMPARE(PlaceBeside(main, QRect(0, 0, 1600, 1000), 620, 300), place);
  }

  // The menu key and Shift+F10 open the plot's menu from a button; a text box keeps its own
  // edit menu.
  void theMenuKeyOpensThePlotsMenuAwayFromTextBoxes() {
    Click("cmd0");
    auto* button = Find<QPushButton>("Execute");
    button->setFocus();
    QCOMPARE(MenuOpenedBy([&] { QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier); }),
             QString("Save picture..."));
    QCOMPARE(MenuOpenedBy([&] { QTest::keyClick(button, Qt::Key_Menu); }),
             QString("Save picture..."));
    auto* box = Find<QLineEdit>("txt1");
    box->setFocus();
    const QString edit_menu = MenuOpenedBy([&] { QTest::keyClick(box, Qt::Key_Menu); });
    QVERIFY(!edit_menu.isEmpty());
    QVERIFY(edit_menu != "Save picture...");
  }

  // "Copy picture" puts the bytes of the PNG that "Save picture..." writes on the clipboard,
  // the run record with them, so that a pasted picture replays.
  void copyPictureCarriesTheSavedPngWithItsRecord() {
    Click("cmd0");
    form_->CopyPicture();
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data("image/png");
    QCOMPARE(form_->SavePicture(dir_.filePath("saved.png")), QString());
    QCOMPARE(copied, FileBytes(dir_.filePath("saved.png")));
    const auto carried = RecordInPicture(copied.toStdString());
    QVERIFY(std::holds_alternative<std::string>(carried));
    const auto parsed = ParseRecord(std::get<std::string>(carried));
    QVERIFY(std::holds_alternative<RunRecord>(parsed));
    // The record of the run of I 2-1's button, which the pasted picture replays.
    QCOMPARE(std::get<RunRecord>(parsed).figure, 0);
    QVERIFY(!std::get<RunRecord>(parsed).repeated);
  }

  // The window's saves follow the rule of every file cgene writes: through a link to a pipe,
  // the pipe's reader gets the table and the link stays; a link to a file is replaced by the
  // table, and the file it pointed to is left as it was.
  void aSaveWritesALinkToAPipeThroughAndReplacesALinkToAFile() {
    Click("cmd0");
    QCOMPARE(form_->SaveData(dir_.filePath("alone.csv")), QString());
    const QByteArray alone = FileBytes(dir_.filePath("alone.csv"));
    QVERIFY(alone.size() < 65536);  // the pipe holds it whole before it is read
    QCOMPARE(::mkfifo(QFile::encodeName(dir_.filePath("pipe")).constData(), 0600), 0);
    QVERIFY(QFile::link("pipe", dir_.filePath("to pipe.csv")));
    const int reader =
        ::open(QFile::encodeName(dir_.filePath("pipe")).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    QCOMPARE(form_->SaveData(dir_.filePath("to pipe.csv")), QString());
    QByteArray through(static_cast<int>(alone.size()) + 1, '\0');
    through.resize(static_cast<int>(::read(reader, through.data(), through.size())));
    ::close(reader);
    QCOMPARE(through, alone);
    QVERIFY(QFileInfo(dir_.filePath("to pipe.csv")).isSymLink());

    QFile target(dir_.filePath("target"));
    QVERIFY(target.open(QIODevice::WriteOnly) && target.write("kept as it is") > 0);
    target.close();
    QVERIFY(QFile::link("target", dir_.filePath("to file.csv")));
    QCOMPARE(form_->SaveData(dir_.filePath("to file.csv")), QString());
    QVERIFY(!QFileInfo(dir_.filePath("to file.csv")).isSymLink());
    QCOMPARE(FileBytes(dir_.filePath("to file.csv")), alone);
    QCOMPARE(FileBytes(dir_.filePath("target")), QByteArray("kept as it is"));
  }

  // The picture dialog proposes the figure's name, in the folder of the last picture saved.
  void thePictureIsNamedAfterItsFigureInTheLastFolder() {
    Click("cmd0");
    QCOMPARE(form_->ProposedPicturePath(), QDir(dir_.path()).filePath("Fig-I-2-1.png"));
    QVERIFY(QDir(dir_.path()).mkdir("pictures"));
    QCOMPARE(form_->SavePicture(dir_.filePath("pictures/mine.svg")), QString());
    Click("cmd12");
    QCOMPARE(form_->ProposedPicturePath(),
             QDir(dir_.filePath("pictures")).filePath("Fig-II-5-1-A.png"));
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::ExploreTest)
#include "explore_test.moc"
