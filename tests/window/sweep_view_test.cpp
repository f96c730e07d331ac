// "Sweep view..." in the window: a sweep shown as its summary by the statistic and level
// chosen, a level that is no number refused in the dialog, and back to its family.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "window/main_window.h"
#include "window/plot_area.h"
#include "window/sweep_view_dialog.h"
#include "window_fixture.h"
#include "workbench/sweep/sweep_summary.h"
#include "workbench/workbench.h"

namespace cgene::view {

class SweepViewTest : public QObject, WindowFixture {
  Q_OBJECT

 private:
  // "Sweep view...", the dialog answered from within its wait: summary or family, the
  // statistic chosen by its place, the level typed, Show clicked. Returns the refusal the
  // dialog then shows, after which it is cancelled; empty when it accepted.
  QString ChooseView(bool summary, int statistic, const QString& level) {
    QString refusal;
    bool answered = false;
    QTimer waiting;
    connect(&waiting, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<SweepViewDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || answered) return;
      answered = true;
      FindControl<QRadioButton>(*dialog, summary ? "SweepViewSummary" : "SweepViewFamily")
          ->setChecked(true);
      FindControl<QComboBox>(*dialog, "SweepViewStatistic")->setCurrentIndex(statistic);
      TypeIntoControl(*dialog, "SweepViewLevel", level);
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      if (!dialog->isVisible()) return;
      auto* said = FindControl<QLabel>(*dialog, "SweepViewRefusal");
      refusal = said->isVisible() ? said->text() : QString("no refusal shown");
      QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    waiting.start(10);
    PlotAction("Sweep view...")->trigger();
    if (!answered) return "no dialog";
    return refusal;
  }

 private slots:
  void init() { QVERIFY(OpenWindow(Shown::kExposed)); }

  void aSweepIsShownAsItsSummaryAndAsItsFamily() {
    Click("cmd0");
    QVERIFY(!PlotAction("Sweep view...")->isEnabled());  // no sweep shown
    QCOMPARE(form_->Sweep({0, {{1, "200"}, {3, "1"}}, {{5, {"0.01", "0.1", "0.5"}}}}), QString());
    QVERIFY(PlotAction("Sweep view...")->isEnabled());
    auto* plot_area = Find<PlotArea>("PictBox");
    const QStringList family = plot_area->Legend();

    QCOMPARE(ChooseView(true, 3, "half"),
             QString("The level \"half\" of first-above is not a number."));
    QVERIFY(!plot_area->ShowsSummary());
    QCOMPARE(ChooseView(true, 3, "0.5"), QString());
    QVERIFY(plot_area->ShowsSummary());
    QCOMPARE(plot_area->Legend(), QStringList({"series", "+ 1"}));

    QCOMPARE(ChooseView(false, 0, ""), QString());
    QVERIFY(!plot_area->ShowsSummary());
    QCOMPARE(plot_area->Legend(), family);
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::SweepViewTest)
#include "sweep_view_test.moc"
