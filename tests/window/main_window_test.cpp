#include "window/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <set>

#include "run/run_progress.h"
#include "window/plot_painter.h"
#include "window_fixture.h"
#include "workbench/record/picture_record.h"
#include "workbench/record/run_record.h"
#include "workbench/workbench.h"

namespace cgene::view {

// Calls `seen` at every paint of the controls it watches.
class PaintWatch final : public QObject {
 public:
  explicit PaintWatch(std::function<void(QObject*)> seen) : seen_(std::move(seen)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen_(watched);
    return false;
  }

 private:
  std::function<void(QObject*)> seen_;
};

// Rows typed into the sheet, each left by the click that follows.
using Edits = QList<QPair<int, QString>>;

class MainWindowTest : public QObject, WindowFixture {
  Q_OBJECT

 private:
  void Type(int row, const QString& text) { TypeInto(QString("txt%1").arg(row), text); }

  // The inner plot area as the window shows it.
  QImage PlotAsShown() {
    auto* plot_area = Find<QFrame>("PictBox");
    const QImage shown = plot_area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    const QRect inner = plot_area->contentsRect();
    return shown.copy(QRect(inner.topLeft() * ratio, inner.size() * ratio));
  }

  // The inner plot area as the workbench's drawing stands now.
  QImage PlotAsDrawn() {
    auto* plot_area = Find<PlotArea>("PictBox");
    const qreal ratio = plot_area->devicePixelRatioF();
    QImage drawn(plot_area->contentsRect().size() * ratio, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(QColor::fromRgb(layout::kPlotColour));
    QPainter painter(&drawn);
    painter.setFont(plot_area->font());
    PaintShapes(painter, workbench_->Plot(), 0, plot_area->PixelsPerTwip());
    return drawn;
  }

  // Every row of the sheet shows the workbench's name and value.
  bool SheetIsShown() {
    for (int row = 1; row <= kRowCount; ++row) {
      const ParameterRow& r = workbench_->State().Row(row);
      if (Find<QLabel>(QString("lb%1").arg(row))->text().toStdString() != r.name) return false;
      if (Find<QLineEdit>(QString("txt%1").arg(row))->text().toStdString() != r.value) {
        return false;
      }
    }
    return true;
  }

  // The bar of the run going on, when it is on the screen.
  QProgressDialog* ShownBar() {
    auto* bar = form_->findChild<QProgressDialog*>("RunProgress");
    return bar != nullptr && bar->isVisible() ? bar : nullptr;
  }

  // Figure II 6-1 with a hundred million points and no data file: a run of many seconds.
  void TypeALongRun() {
    QLineEdit* path = Find<QLineEdit>("OutputFileName");
    path->setFocus();
    path->selectAll();
    QTest::keyClick(path, Qt::Key_Backspace);
    Click("cmd16");
    Type(1, "99999");
    Type(2, "0.001");
  }

 private slots:
  void init() { QVERIFY(OpenWindow(Shown::kActive)); }

  void startsWithTheFocusOnEnd() {
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("EndProgram"));
    QCOMPARE(Find<QLineEdit>("OutputFileName")->text(), QString("C:\\OutputFile.txt"));
    QVERIFY(!Find<QFrame>("Frame1")->isVisible());
    QCOMPARE(form_->windowTitle(), QString("Diffusion of C gene simulation"));
  }

  // How many pixels of the control's grab are of its highlight colour.
  static int HighlightPixels(QWidget* control) {
    const QImage image = control->grab().toImage();
    const QRgb highlight = control->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == highlight ? 1 : 0;
    }
    return count;
  }

  // The control with the keyboard focus is framed in the highlight colour two pixels wide, a
  // button and a text box alike; the others show none of it.
  void theFocusIsFramedInTheHighlightColour() {
    for (const QString& name : {QString("EndProgram"), QString("OutputFileName")}) {
      auto* focused = Find<QWidget>(name);
      focused->setFocus(Qt::TabFocusReason);
      QVERIFY2(focused->hasFocus(), qPrintable(name));
      // Two bands along the four edges, less the corners that the frame's rounding may keep.
      const int edge = 2 * (focused->width() + focused->height() - 8);
      QVERIFY2(HighlightPixels(focused) >= 2 * edge,
               qPrintable(QString("%1: %2 pixels of the highlight colour, %3 at least")
                              .arg(name)
                              .arg(HighlightPixels(focused))
                              .arg(2 * edge)));
    }
    QCOMPARE(HighlightPixels(Find<QWidget>("EndProgram")), 0);
    QCOMPARE(HighlightPixels(Find<QWidget>("cmd0")), 0);
  }

  void figureButtonFillsTheSheetAndDraws() {
    Click("cmd0");
    QCOMPARE(Find<QLabel>("FigTitle")->text(),
             QString("Fig. I 2-1 - Spreading within a species of a gene with advantage S"));
    QCOMPARE(Find<QLabel>("lb4")->text(), QString("Y(0)"));
    QCOMPARE(Find<QLineEdit>("txt4")->text(), QString("0.05"));
    QVERIFY(Find<QLineEdit>("txt10")->isReadOnly());
    // The y-axis caption stands upright, a letter a line, below three blank lines.
    QCOMPARE(Find<QLabel>("lab2")->text(),
             QString(" \n \n \nF\nr\ne\nq\nu\ne\nn\nc\ny\n \no\nf\n \nC"));
    QCOMPARE(workbench_->Plot().Texts().size(), std::size_t{5});
    // The plot area's image holds the drawing: some pixel is black, and it shows the shapes
    // that the run drew.
    QVERIFY(HasColour(Find<QWidget>("PictBox")->grab().toImage(), Qt::black));
    QCOMPARE(PlotAsShown(), PlotAsDrawn());
  }

  void drawingSurvivesMinimisingAndHiding() {
    Click("cmd0");
    form_->showMinimized();
    form_->hide();
    form_->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(HasColour(Find<QWidget>("PictBox")->grab().toImage(), Qt::black));
    QCOMPARE(PlotAsShown(), PlotAsDrawn());
  }

  void editIsNormalisedBeforeRepeatRuns() {
    Click("cmd0");
    QLineEdit* curves = Find<QLineEdit>("txt3");
    curves->setFocus();
    curves->selectAll();
    QTest::keyClicks(curves, " 2,6");
    Click("Execute");
    QCOMPARE(curves->text(), QString("3"));
    QCOMPARE(workbench_->Plot().Shapes().size(), std::size_t{3 * 51 * 2});
  }

  void pageButtonsShowAndHidePageTwo() {
    Click("Forward");
    QVERIFY(Find<QFrame>("Frame1")->isVisible());
    Click("cmd2");
    QVERIFY(Find<QFrame>("Frame1")->isVisible());
    Click("Back");
    QVERIFY(!Find<QFrame>("Frame1")->isVisible());
  }

  // "<" and ">" name the rows of their pages, and ">" says how many of rows 16 to 30 the figure
  // shown uses.
  void pageButtonsTellTheirRowsAndThoseWaitingOnPageTwo() {
    auto* back = Find<QPushButton>("Back");
    auto* forward = Find<QPushButton>("Forward");
    QCOMPARE(back->toolTip(), QString("Rows 1 to 15"));
    QCOMPARE(back->accessibleName(), QString("Rows 1 to 15"));
    QCOMPARE(forward->accessibleName(), QString("Rows 16 to 30"));
    QCOMPARE(forward->toolTip(), QString("Rows 16 to 30"));
    Click("cmd0");
    QCOMPARE(forward->toolTip(), QString("Rows 16 to 30: no rows of this figure"));
    Click("cmd25");
    QCOMPARE(forward->toolTip(), QString("Rows 16 to 30: 15 rows of this figure"));
    QCOMPARE(forward->accessibleDescription(), forward->toolTip());
  }

  void aLongRunShowsItsProgressAndCancelStopsIt_data() {
    QTest::addColumn<QString>("stop");
    QTest::addRow("Cancel clicked") << "cancel";
    QTest::addRow("Escape pressed") << "escape";
    QTest::addRow("the bar's close button") << "close";
  }

  // A run of many seconds shows a bar named after its figure, with only a close button beside
  // its title, over a window that takes no clicks. Each way of stopping keeps what was drawn and
  // says so once the bar is gone, and the next run is not cancelled by it.
  void aLongRunShowsItsProgressAndCancelStopsIt() {
    QFETCH(QString, stop);
    TypeALongRun();
    const std::string title = workbench_->State().title;
    int bars_seen = 0;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [&] {
      QProgressDialog* bar = ShownBar();
      if (bar == nullptr) return;
      ++bars_seen;
      QCOMPARE(bar->windowTitle(), QString("Running Fig. II 6-1"));
      const Qt::WindowFlags flags = bar->windowFlags();
      QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
      QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
      QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
      Click("cmd0");  // taken by no one while the run goes on
      QCOMPARE(workbench_->State().title, title);
      if (stop == "escape") {
        QTest::keyClick(bar, Qt::Key_Escape);
      } else if (stop == "close") {
        bar->close();
      } else {
        QTest::mouseClick(bar->findChild<QPushButton*>(), Qt::LeftButton);
      }
    });
    bool bar_shown_at_message = true;
    messages_.watch = [&] { bar_shown_at_message = ShownBar() != nullptr; };
    for (int run = 1; run <= 2; ++run) {
      messages_.texts.clear();
      cancel.start(50);
      Click("Execute");
      cancel.stop();
      QCOMPARE(bars_seen, run);
      QCOMPARE(messages_.texts, std::vector<std::string>{kCancelledMessage});
      QVERIFY(!bar_shown_at_message);
      QVERIFY(!workbench_->Plot().Shapes().empty());
      QCOMPARE(PlotAsShown(), PlotAsDrawn());
      QVERIFY(ShownBar() == nullptr);
      QVERIFY(form_->isVisible());
    }
  }

  // Closing the window during a run cancels the run at its next report and closes the window
  // when the run has ended; the run's messages meanwhile are for no one.
  void closingTheWindowCancelsTheRunAndClosesIt() {
    TypeALongRun();
    bool closing_at_message = false;
    messages_.watch = [&] { closing_at_message = form_->Closing(); };
    QTimer close;
    connect(&close, &QTimer::timeout, [&] {
      if (ShownBar() != nullptr) form_->close();
    });
    close.start(50);
    Click("Execute");
    close.stop();
    QCOMPARE(messages_.texts, std::vector<std::string>{kCancelledMessage});
    QVERIFY(closing_at_message);
    QVERIFY(!workbench_->Plot().Shapes().empty());
    QVERIFY(form_->isHidden());
    QVERIFY(ShownBar() == nullptr);
  }

  // A run paints its cleared plot and its axis labels as it starts, before its first point:
  // neither the last drawing nor the last labels stay until its first report or its end.
  void aRunShowsItsClearedPlotAndLabelsAsItStarts() {
    Click("cmd0");
    Type(1, "800");
    QWidget* plot = Find<QWidget>("PictBox");
    QLabel* x_end = Find<QLabel>("lab6");
    std::set<QObject*> painted_before_the_first_point;
    QString x_end_shown;
    PaintWatch watch([&](QObject* painted) {
      if (!workbench_->Plot().Shapes().empty()) return;
      painted_before_the_first_point.insert(painted);
      if (painted == x_end) x_end_shown = x_end->text();
    });
    plot->installEventFilter(&watch);
    x_end->installEventFilter(&watch);
    Click("Execute");
    QVERIFY(painted_before_the_first_point.count(plot) == 1);
    QVERIFY(painted_before_the_first_point.count(x_end) == 1);
    QCOMPARE(x_end_shown, QString("800"));
    QVERIFY(!workbench_->Plot().Shapes().empty());
  }

  void aBadPathShowsTheMessageAndRestoresTheDefault() {
    QLineEdit* path = Find<QLineEdit>("OutputFileName");
    path->setFocus();
    path->selectAll();
    QTest::keyClicks(path, dir_.path() + "/missing/points.txt");
    Click("cmd1");
    QCOMPARE(messages_.texts,
             std::vector<std::string>{"Wrong Output file name. Default name restored"});
    QCOMPARE(path->text(), QString("C:\\OutputFile.txt"));
  }

  void aMessageStandsOverTheStateOfItsRun_data() {
    QTest::addColumn<QString>("figure");  // pressed first: its curves are on the plot
    QTest::addColumn<QString>("path");    // typed into the output-file box, when not empty
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("button");  // the run that shows the message
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("points");  // drawn before the message

    QTest::addRow("wrong output file name, before the next figure draws")
        << "cmd0"
        << "missing/points.txt" << Edits{} << "cmd1"
        << "Fig. I 2-2 - Curves of frequency for a gene with advantage S and decay U" << 0;
    QTest::addRow("sum test, before any point")
        << "cmd7"
        << "" << Edits{{9, "0.7"}, {10, "0.1"}, {11, "0.1"}, {12, "0.1"}} << "Execute"
        << "Fig. II 2-2 - Prevalence of a species over another on the basis of a different ML" << 0;
    QTest::addRow("overflow, after the first point")
        << "cmd12"
        << "" << Edits{{1, "2000"}, {2, "1000"}, {6, "0.999"}, {8, "10"}} << "Execute"
        << "Fig. II 5-1 A - Graphic illustration of the Methuselah effect" << 1;
  }

  void aMessageStandsOverTheStateOfItsRun() {
    QFETCH(QString, figure);
    QFETCH(QString, path);
    QFETCH(Edits, edits);
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(int, points);

    Click(figure);
    if (!path.isEmpty()) {
      QLineEdit* box = Find<QLineEdit>("OutputFileName");
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, dir_.path() + "/" + path);
    }
    for (const auto& [row, text] : edits) Type(row, text);

    QString title_shown;
    bool sheet_shown = false;
    QImage plot_shown, plot_drawn;
    std::size_t shapes = 0;
    messages_.watch = [&] {
      title_shown = Find<QLabel>("FigTitle")->text();
      sheet_shown = SheetIsShown();
      plot_shown = PlotAsShown();
      plot_drawn = PlotAsDrawn();
      shapes = workbench_->Plot().Shapes().size();
    };
    Click(button);

    QCOMPARE(messages_.texts.size(), std::size_t{1});
    QCOMPARE(title_shown, title);
    QVERIFY(sheet_shown);
    QCOMPARE(shapes, std::size_t(2 * points));  // a "+" is two lines
    QVERIFY(plot_shown == plot_drawn);
  }

  void tabRunsThroughTheShownRowsOnly_data() {
    QTest::addColumn<bool>("page_two");
    QTest::addColumn<QStringList>("sheet");  // the boxes after "End", in order
    QStringList page_one, page_two;
    for (int row = 1; row <= 15; ++row) page_one << QString("txt%1").arg(row);
    for (int row = 16; row <= kRowCount; ++row) {
      page_two << QString("txt%1").arg(row) << QString("MinVal%1").arg(row)
               << QString("MaxVal%1").arg(row);  // the limits of page 2 can be edited
    }
    QTest::addRow("rows 1-15") << false << page_one;
    QTest::addRow("rows 16-30") << true << page_two;
  }

  void tabRunsThroughTheShownRowsOnly() {
    QFETCH(bool, page_two);
    QFETCH(QStringList, sheet);
    Click("cmd0");
    if (page_two) Click("Forward");
    Find<QPushButton>("EndProgram")->setFocus();

    QStringList expected = sheet;
    expected << "Back"
             << "Forward"
             << "OutputFileName";
    for (int code = 0; code <= 30; ++code) expected << QString("cmd%1").arg(code);
    expected << "Execute"
             << "EndProgram";
    QStringList reached;
    for (qsizetype i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, expected);
  }

  void enterTidiesTheBoxAsLeavingItDoes_data() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");  // "row=text" shown after Enter

    QTest::addRow("a count is rounded") << "cmd0" << 3 << " 2,6" << QStringList{"3=3"};
    QTest::addRow("an empty box takes its minimum") << "cmd0" << 4 << "" << QStringList{"4=0.001"};
    QTest::addRow("the mean life of II 5-2 sets its run")
        << "cmd15" << 5 << "30" << QStringList{"5=30", "1=90", "2=1", "6=0.0327838995178868"};
  }

  void enterTidiesTheBoxAsLeavingItDoes() {
    QFETCH(QString, figure);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    Click(figure);
    const std::size_t drawn = workbench_->Plot().Shapes().size();
    Type(row, typed);
    QLineEdit* box = Find<QLineEdit>(QString("txt%1").arg(row));
    QTest::keyClick(box, Qt::Key_Return);

    // Each row as "row=text", so that a box that differs is named by its row.
    QStringList shown;
    for (const QString& expected : rows) {
      const QString row_number = expected.section('=', 0, 0);
      shown << row_number + "=" + Find<QLineEdit>("txt" + row_number)->text();
    }
    QCOMPARE(shown, rows);
    QCOMPARE(QApplication::focusWidget(), box);           // Enter does not leave the box
    QCOMPARE(workbench_->Plot().Shapes().size(), drawn);  // nor does it run the figure
  }

  void aBoxTooNarrowForItsTextShowsItAsToolTip_data() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");  // typed into the box and not left, when not empty
    QTest::addColumn<bool>("cut");

    QTest::addRow("Kl of II 5-2") << "cmd15"
                                  << "txt6"
                                  << "" << true;
    QTest::addRow("Y(0) of I 2-1") << "cmd0"
                                   << "txt4"
                                   << "" << false;
    QTest::addRow("a long value being typed") << "cmd0"
                                              << "txt5"
                                              << "0.123456789012345" << true;
    QTest::addRow("a short value being typed") << "cmd15"
                                               << "txt5"
                                               << "30" << false;
    QTest::addRow("a long path") << "cmd0"
                                 << "OutputFileName"
                                 << "/tmp/a/folder/with/a/long/name/points.txt" << true;
  }

  void aBoxTooNarrowForItsTextShowsItAsToolTip() {
    QFETCH(QString, figure);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, cut);
    Click(figure);
    QLineEdit* shown = Find<QLineEdit>(box);
    if (!typed.isEmpty()) {
      shown->setFocus();
      shown->selectAll();
      QTest::keyClicks(shown, typed);
    }
    // A value box's tip goes on with its row's meaning, which its name label shows alone.
    const QString row_tip =
        box.startsWith("txt") ? Find<QLabel>("lb" + box.mid(3))->toolTip() : QString();
    if (cut) {
      QVERIFY2(shown->toolTip().startsWith(row_tip.isEmpty() ? shown->text()
                                                             : "<p>" + shown->text() + "</p>"),
               qPrintable(shown->toolTip()));
    } else {
      QCOMPARE(shown->toolTip(), row_tip);
    }
    QVERIFY(shown->toolTip().endsWith(row_tip));
  }

  // A box that is left shows the beginning of its text, whether it was typed into or only
  // passed by Tab (which selects its whole text and puts the cursor at its end).
  void aBoxThatIsLeftShowsTheBeginningOfItsText_data() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");  // typed into the box before it is left, when not empty

    QTest::addRow("a long value typed") << "cmd0"
                                        << "txt4"
                                        << "0.0123456789012345";
    QTest::addRow("the locked Kl of II 5-2, passed by Tab") << "cmd15"
                                                            << "txt6"
                                                            << "";
    QTest::addRow("a long path typed") << "cmd0"
                                       << "OutputFileName"
                                       << "/tmp/a/folder/with/a/long/name/points.txt";
  }

  void aBoxThatIsLeftShowsTheBeginningOfItsText() {
    QFETCH(QString, figure);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    Click(figure);
    QLineEdit* shown = Find<QLineEdit>(box);
    shown->setFocus(Qt::TabFocusReason);
    if (!typed.isEmpty()) {
      shown->selectAll();
      QTest::keyClicks(shown, typed);
    } else {
      shown->selectAll();
      shown->end(false);
    }
    QVERIFY(shown->cursorPosition() > 0);
    QTest::keyClick(shown, Qt::Key_Tab);
    QVERIFY(!shown->hasFocus());
    QCOMPARE(shown->cursorPosition(), 0);
    QVERIFY(!shown->hasSelectedText());
  }

  void theXAxisEndGrowsToTheLeftToShowItsValue_data() {
    QTest::addColumn<QString>("n");  // typed into row 1 of figure I 2-5, the x-axis end
    QTest::addColumn<bool>("wider");
    QTest::addRow("0.00125") << "0.00125" << true;
    QTest::addRow("0.01") << "0.01" << false;
  }

  void theXAxisEndGrowsToTheLeftToShowItsValue() {
    QFETCH(QString, n);
    QFETCH(bool, wider);
    Click("cmd4");
    QLabel* end = Find<QLabel>("lab6");
    const QRect place = end->geometry();  // "0.01" of the figure fits the label's own place
    Type(1, n);
    Click("Execute");

    QCOMPARE(end->text(), n);
    QCOMPARE(end->font(), Find<QLabel>("lab5")->font());
    QCOMPARE(end->geometry().right(), place.right());
    QCOMPARE(end->geometry().top(), place.top());
    QCOMPARE(end->geometry().height(), place.height());
    QVERIFY(end->width() >= end->fontMetrics().horizontalAdvance(n));
    QCOMPARE(end->width() > place.width(), wider);
  }

  static QString AccessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
  }

  void everyControlHasAnAccessibleName() {
    const auto check_all = [this] {
      for (QWidget* widget : form_->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")) continue;
        QVERIFY2(!AccessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
      }
    };
    check_all();  // the empty sheet at start
    Click("cmd0");
    check_all();
    QCOMPARE(AccessibleName(Find<QLineEdit>("txt4")), QString("Y(0)"));
    QCOMPARE(AccessibleName(Find<QLineEdit>("MaxVal4")), QString("Maximum of Y(0)"));
    QCOMPARE(AccessibleName(Find<QLineEdit>("txt12")), QString("Row 12"));
    QCOMPARE(AccessibleName(Find<QLabel>("lab2")), QString("Frequency of C"));
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::MainWindowTest)
#include "main_window_test.moc"
