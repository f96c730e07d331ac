// Tidy data and sweeps in the window: "Save data as CSV..." writes the tidy table of what the
// plot shows, and "Sweep a row..." runs the figure over a range of one row, on threads of their
// own behind the progress bar, and shows the family of runs in their colours, the sheet left
// as it was.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "sheet/number_text.h"
#include "window/main_window.h"
#include "window/sweep_dialog.h"
#include "window_fixture.h"
#include "workbench/record/picture_record.h"
#include "workbench/record/run_record.h"
#include "workbench/sweep/sweep.h"
#include "workbench/sweep/sweep_colours.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene::view {

// What a user types into the sweep dialog.
struct SweepAnswer {
  QString row;
  QString from, to, count;
  bool logarithmic = false;
  QString replicates = {};  // empty: none
  QString first_seed = "1";
};

}  // namespace cgene::view

Q_DECLARE_METATYPE(cgene::view::SweepAnswer)

namespace cgene::view {

class SweepTest : public QObject, WindowFixture {
  Q_OBJECT

 private:
  // "Sweep a row...", the dialog answered as a user would from within its wait: the row
  // chosen, the range typed, OK clicked. Returns the refusal the dialog then shows, after which
  // it is cancelled; empty when it accepted.
  QString SweepARow(const SweepAnswer& answer) {
    QString refusal;
    bool answered = false;
    QTimer waiting;
    connect(&waiting, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<SweepDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || answered) return;
      answered = true;
      auto* rows = FindControl<QComboBox>(*dialog, "SweepRow");
      rows->setCurrentIndex(rows->findText(answer.row));
      TypeIntoControl(*dialog, "SweepFrom", answer.from);
      TypeIntoControl(*dialog, "SweepTo", answer.to);
      TypeIntoControl(*dialog, "SweepCount", answer.count);
      FindControl<QComboBox>(*dialog, "SweepSpacing")->setCurrentIndex(answer.logarithmic ? 1 : 0);
      TypeIntoControl(*dialog, "SweepReplicates", answer.replicates);
      TypeIntoControl(*dialog, "SweepFirstSeed", answer.first_seed);
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      if (!dialog->isVisible()) return;
      auto* said = FindControl<QLabel>(*dialog, "SweepRefusal");
      refusal = said->isVisible() ? said->text() : QString("no refusal shown");
      QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    waiting.start(10);
    PlotAction("Sweep a row...")->trigger();
    if (!answered) return "no dialog";
    return refusal;
  }

  // The plan the dialog is to make of a range: the figure shown, every other named and
  // unlocked row typed with its text, the range's values.
  SweepPlan PlanOf(const SweepRange& range) const {
    const WindowState& sheet = workbench_->State();
    SweepPlan plan;
    plan.figure = std::stoi(sheet.title_tag);
    for (int row = 1; row <= kRowCount; ++row) {
      const ParameterRow& r = sheet.Row(row);
      if (!r.name.empty() && !r.locked && row != range.row) plan.edits.push_back({row, r.value});
    }
    plan.rows.push_back(std::get<SweptRow>(ValuesOfRange(range)));
    return plan;
  }

  static QColor ColourOf(std::size_t run, std::size_t runs) {
    const Rgb rgb = SweepColour(run, runs);
    return {rgb.red, rgb.green, rgb.blue};
  }

  // The readout once it has settled at a marker of the plot area.
  QString ReadoutAt(const QPoint& at) {
    auto* plot_area = Find<PlotArea>("PictBox");
    QTest::mouseMove(plot_area, at);
    auto* readout = Find<QLabel>("PointReadout");
    (void)QTest::qWaitFor([&] { return readout->isVisible(); }, 5000);
    return readout->isVisible() ? readout->text() : QString();
  }

 private slots:
  void init() { QVERIFY(OpenWindow(Shown::kExposed)); }

  // Before any run there is nothing to save; then the table of the run drawn, after the kept
  // run's, as the core writes it, under the figure's name.
  void saveDataOfARunIsItsTidyTable() {
    QVERIFY(!PlotAction("Save data as CSV...")->isEnabled());
    QVERIFY(!PlotAction("Sweep a row...")->isEnabled());
    QVERIFY(!form_->SaveData(dir_.filePath("none.csv")).isEmpty());
    QVERIFY(!QFile::exists(dir_.filePath("none.csv")));

    Click("cmd0");
    form_->KeepRun();
    TypeIntoControl(*form_, "txt5", "0.05");
    Click("Execute");
    QVERIFY(PlotAction("Save data as CSV...")->isEnabled());
    QCOMPARE(PlotAction("Save data as CSV...")->shortcut().toString(), QString("Ctrl+Shift+S"));
    QCOMPARE(form_->ProposedDataPath(), QDir(dir_.path()).filePath("Fig-I-2-1.csv"));
    QCOMPARE(form_->SaveData(dir_.filePath("both.csv")), QString());
    const QByteArray table = FileBytes(dir_.filePath("both.csv"));
    QCOMPARE(table, QByteArray::fromStdString(TidyTableOf(*workbench_)));
    QVERIFY(table.contains("\r\nFig. I 2-1,kept,") && table.contains("\r\nFig. I 2-1,drawn,"));
    // A folder that does not exist: said, and nothing written.
    QVERIFY(!form_->SaveData(dir_.filePath("missing/run.csv")).isEmpty());
  }

  // The dialog's sweep of S over five values, with the sheet edited first: the table of the
  // same plan run on one thread, the sheet as it was, the runs in their colours with a legend
  // of their values, a picture of the family, and the pointer naming the run of a marker.
  void aSweepShowsItsRunsAndSavesTheirTable() {
    Click("cmd0");
    TypeIntoControl(*form_, "txt3", "1");  // one curve, left by the dialog's opening
    const QString answer = SweepARow({"S for curve 1", "0.01", "0.05", "5"});
    QCOMPARE(answer, QString());
    const SweepResult* shown = workbench_->ShownSweep();
    QVERIFY(shown != nullptr);

    // The sheet is as it was, the edit included: the sweep typed into workbenches of its own.
    QCOMPARE(Find<QLineEdit>("txt5")->text(), QString("0.025"));
    QCOMPARE(workbench_->State().Row(5).value, std::string("0.025"));
    QCOMPARE(workbench_->State().Row(3).value, std::string("1"));

    const SweepPlan plan = PlanOf({.row = 5,
                                   .from = 0.01,
                                   .to = 0.05,
                                   .count = 5,
                                   .spacing = Spacing::kLinear,
                                   .from_text = "0.01",
                                   .to_text = "0.05"});
    QCOMPARE(shown->plan, plan);
    SweepSettings alone;
    alone.jobs = 1;
    const auto again = RunSweep(plan, alone);
    QVERIFY(std::holds_alternative<SweepResult>(again));
    QCOMPARE(form_->SaveData(dir_.filePath("sweep.csv")), QString());
    QCOMPARE(FileBytes(dir_.filePath("sweep.csv")),
             QByteArray::fromStdString(SweepTable(std::get<SweepResult>(again))));
    // And cgene-batch's sweep of the same sheet, typed as its edits, gives the same bytes.
    QStringList batch{"--sweep", "5=0.01:0.05:5", "--csv", dir_.filePath("batch.csv"), "I 2-1"};
    for (const RowEdit& edit : plan.edits) {
      batch << QString::number(edit.row) + "=" + QString::fromStdString(edit.text);
    }
    QCOMPARE(QProcess::execute(CGENE_BATCH_PROGRAM, batch), 0);
    QCOMPARE(FileBytes(dir_.filePath("batch.csv")), FileBytes(dir_.filePath("sweep.csv")));

    auto* plot_area = Find<PlotArea>("PictBox");
    QCOMPARE(plot_area->Legend(),
             QStringList({"S for curve 1", "0.01", "0.02", "0.03", "0.04", "0.05"}));
    QImage family = plot_area->grab().toImage();
    QPainter(&family).fillRect(plot_area->LegendPlacement().box, Qt::white);  // its swatches
    for (std::size_t k : {0u, 4u})
      QVERIFY2(HasColour(family, ColourOf(k, 5)), qPrintable(QString::number(k)));
    QVERIFY(!PlotAction("Keep this run")->isEnabled());  // the last run is hidden
    QCOMPARE(form_->SavePicture(dir_.filePath("family.png")), QString());
    QVERIFY(HasColour(QImage(dir_.filePath("family.png")), ColourOf(4, 5)));

    // Generation 60 of the last run's one curve, far from the other runs' markers: its own
    // line, and its value of S.
    const LoggedPoint& point = shown->runs[4].points.log.Points()[6];
    QCOMPARE(point.a, 60.0);
    const QString line =
        QString::fromStdString(FormatGeneral(point.a) + " " + FormatGeneral(point.b));
    QCOMPARE(ReadoutAt(MarkerPixel(*plot_area, shown->runs[4].plot, 60.0 / 500, point.b)),
             line + "\nmarker \"+\", curve 1\nS for curve 1 = 0.05");

    Click("Execute");  // a run of the sheet takes the family's place
    QVERIFY(workbench_->ShownSweep() == nullptr);
    QVERIFY(!HasColour(plot_area->grab().toImage(), ColourOf(4, 5)));
    QVERIFY(plot_area->Legend().isEmpty());
  }

  // A sweep of the run length from 1000 down to 250 generations: one x-axis to 1000, its end
  // label saying so, each run to its own end. The last run drawn, of 250 generations, on top
  // at its own end, a quarter of the way along; at the axis's end, only the run of 1000.
  void aSweepOfTheRunLengthDrawsEachRunOnOneAxis() {
    Click("cmd0");
    TypeIntoControl(*form_, "txt3", "1");
    QCOMPARE(SweepARow({"Number of generations", "1000", "250", "4"}), QString());
    const SweepResult* shown = workbench_->ShownSweep();
    QVERIFY(shown != nullptr);
    QCOMPARE(Find<QLabel>("lab6")->text(), QString("1000"));
    QCOMPARE(workbench_->State().Label(6).caption, std::string("500"));  // the sheet's own

    auto* plot_area = Find<PlotArea>("PictBox");
    for (const auto& [run, generations] : {std::pair<std::size_t, double>{3, 250}, {0, 1000}}) {
      const LoggedPoint& point = shown->runs[run].points.log.Points().back();
      QCOMPARE(point.a, generations);
      const QString line =
          QString::fromStdString(FormatGeneral(point.a) + " " + FormatGeneral(point.b));
      const QPoint at = MarkerPixel(*plot_area, shown->runs[run].plot, generations / 1000, point.b);
      QCOMPARE(ReadoutAt(at), line + "\nmarker \"+\", curve 1\nNumber of generations = " +
                                  QString::number(generations));
    }

    Click("Execute");  // the sheet's own run, on its own axis
    QCOMPARE(Find<QLabel>("lab6")->text(), QString("500"));
  }

  // Replicates of each value from the dialog: cgene-batch's --replicates of the same sheet,
  // drawn faint under each value's mean and band in its colour, named by the legend.
  void replicatesRunEachValueWithEachSeedAndDrawTheirMeanAndBand() {
    Click("cmd11");  // II 3-4, the random figure
    // Two values of S' whose replicates part: each value's mean and band show in its colour.
    QCOMPARE(SweepARow({"Disadv. of C over C' (S')", "0.001", "0.5", "2", false, "3", "5"}),
             QString());
    const SweepResult* shown = workbench_->ShownSweep();
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->plan.seeds, (std::vector<std::uint32_t>{5, 6, 7}));
    QCOMPARE(shown->runs.size(), std::size_t{6});
    QCOMPARE(form_->SaveData(dir_.filePath("replicates.csv")), QString());
    QStringList batch{"--replicates", "3",
                      "--seed",       "5",
                      "--sweep",      "5=0.001:0.5:2",
                      "--csv",        dir_.filePath("batch.csv"),
                      "II 3-4"};
    for (const RowEdit& edit : shown->plan.edits) {
      batch << QString::number(edit.row) + "=" + QString::fromStdString(edit.text);
    }
    QCOMPARE(QProcess::execute(CGENE_BATCH_PROGRAM, batch), 0);
    QCOMPARE(FileBytes(dir_.filePath("batch.csv")), FileBytes(dir_.filePath("replicates.csv")));

    auto* plot_area = Find<PlotArea>("PictBox");
    QCOMPARE(plot_area->Legend(),
             QStringList(
                 {"Disadv. of C over C' (S'); mean \u00b1 1 sd of 3 replicates", "0.001", "0.5"}));
    // The replicates are faint; only the means and bands show each value's colour whole.
    QImage family = plot_area->grab().toImage();
    QPainter(&family).fillRect(plot_area->LegendPlacement().box, Qt::white);  // its swatches
    for (std::size_t group : {0u, 1u}) {
      QVERIFY2(HasColour(family, ColourOf(group, 2)), qPrintable(QString::number(group)));
    }
  }

  void aBadRangeIsRefusedAndNothingRuns_data() {
    QTest::addColumn<SweepAnswer>("answer");
    QTest::addColumn<QString>("refusal");
    QTest::addRow("no runs") << SweepAnswer{"S for curve 1", "0.01", "0.05", "0"}
                             << "A sweep's count must be from 1 to 10000, not 0.";
    QTest::addRow("a bound that is no number")
        << SweepAnswer{"Y(0)", "0.1", "half", "10"} << "To: \"half\" is not a number.";
    QTest::addRow("a count that is no whole number")
        << SweepAnswer{"Y(0)", "0.1", "0.5", "2.5"} << "Runs: \"2.5\" is not a whole number.";
    QTest::addRow("logarithmic through 0")
        << SweepAnswer{"S for curve 1", "0", "0.05", "10", true}
        << "A logarithmic sweep from 0 to 0.05 passes through 0.";
  }

  // The dialog says why and stays open, with what was typed; cancelled, it runs nothing.
  void aBadRangeIsRefusedAndNothingRuns() {
    QFETCH(SweepAnswer, answer);
    QFETCH(QString, refusal);
    Click("cmd0");
    const std::size_t generation = workbench_->Plot().Generation();
    QCOMPARE(SweepARow(answer), refusal);
    QVERIFY(workbench_->ShownSweep() == nullptr);
    QCOMPARE(workbench_->Plot().Generation(), generation);
  }

  // Cancel on the bar ("3 of 2000 runs done") keeps the runs finished by then, in the plot, its
  // legend and its table; the window takes no clicks while the sweep goes on.
  void cancelKeepsTheFinishedRuns() {
    Click("cmd0");
    TypeIntoControl(*form_, "txt1", "99999");
    TypeIntoControl(*form_, "txt2", "1000");
    const std::string title = workbench_->State().title;
    QString words;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [&] {
      if (qobject_cast<SweepDialog*>(QApplication::activeModalWidget()) != nullptr) return;
      // The bar shows while the sweep goes on, and only then.
      auto* bar = form_->findChild<QProgressDialog*>("RunProgress");
      if (bar == nullptr || !bar->isVisible() || bar->value() == 0) return;
      Click("cmd12");  // taken by no one while the sweep goes on
      words = bar->labelText();
      QCOMPARE(bar->windowTitle(), QString("Sweeping Fig. I 2-1"));
      QTest::mouseClick(bar->findChild<QPushButton*>(), Qt::LeftButton);
      cancel.stop();
    });
    cancel.start(20);
    QCOMPARE(SweepARow({"S for curve 1", "0.001", "0.1", "10000"}), QString());
    cancel.stop();
    QCOMPARE(workbench_->State().title, title);
    QVERIFY2(words.endsWith(" of 10000 runs done"), qPrintable(words));

    const SweepResult* shown = workbench_->ShownSweep();
    QVERIFY(shown != nullptr && shown->cancelled);
    std::size_t finished = 0;
    for (const SweepRun& run : shown->runs) finished += run.finished ? 1 : 0;
    QVERIFY(finished > 0 && finished < shown->runs.size());
    const QString legend_title = Find<PlotArea>("PictBox")->Legend().value(0);
    QCOMPARE(legend_title, QString("S for curve 1 (%1 of 10000 runs)").arg(finished));
    QCOMPARE(form_->SaveData(dir_.filePath("cancelled.csv")), QString());
    const QByteArray table = FileBytes(dir_.filePath("cancelled.csv"));
    QCOMPARE(table, QByteArray::fromStdString(SweepTable(*shown)));
    std::size_t points = 0;
    for (const SweepRun& run : shown->runs) points += run.points.log.Points().size();
    QCOMPARE(static_cast<std::size_t>(table.count("\r\n")), 1 + points);

    // Its picture records the runs finished, to be made again alone.
    QCOMPARE(form_->SavePicture(dir_.filePath("cancelled.png")), QString());
    const auto carried = RecordInPicture(FileBytes(dir_.filePath("cancelled.png")).toStdString());
    QVERIFY(std::holds_alternative<std::string>(carried));
    const auto record = ParseRecord(std::get<std::string>(carried));
    QVERIFY(std::holds_alternative<RunRecord>(record));
    const std::optional<RecordedSweep>& sweep = std::get<RunRecord>(record).sweep;
    QVERIFY(sweep && sweep->done);
    std::vector<std::size_t> done;
    for (std::size_t k = 0; k < shown->runs.size(); ++k) {
      if (shown->runs[k].finished) done.push_back(k);
    }
    QCOMPARE(*sweep->done, done);
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::SweepTest)
#include "sweep_test.moc"
