// The window writes and shows its numbers with the decimal mark of the user's number settings:
// a comma locale gives a comma in the data file, the axis label of the run length and the
// point readout, while the sheet keeps the point that the normalisation writes.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>

#include "window/decimal_mark.h"
#include "window/main_window.h"
#include "window_fixture.h"
#include "workbench/workbench.h"

namespace cgene::view {

class DecimalMarkTest : public QObject, WindowFixture {
  Q_OBJECT

 private:
  QList<QByteArray> Lines(const QString& name) {
    QList<QByteArray> lines = FileBytes(dir_.filePath(name)).split('\n');
    for (QByteArray& line : lines) line.chop(1);  // the CR
    lines.removeLast();
    return lines;
  }

  // Moves the pointer to the marker of a data-file line "a b" of a run of row 1 = n, and
  // returns the readout's first line.
  QString ReadoutAt(QByteArray line, double n) {
    auto* plot_area = Find<PlotArea>("PictBox");
    const QList<QByteArray> fields = line.replace(',', '.').split(' ');
    QTest::mouseMove(plot_area, MarkerPixel(*plot_area, workbench_->Plot(),
                                            fields[0].toDouble() / n, fields[1].toDouble()));
    auto* readout = Find<QLabel>("PointReadout");
    if (!QTest::qWaitFor([&] { return readout->isVisible(); }, 5000)) return {};
    return readout->text().section('\n', 0, 0);
  }

 private slots:
  void cleanup() {
    form_.reset();
    workbench_.reset();
    QLocale::setDefault(QLocale::c());
  }

  void takesTheMarkOfTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char>("mark");
    QTest::addRow("German") << QLocale(QLocale::German, QLocale::Germany) << ',';
    QTest::addRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland) << '.';
    QTest::addRow("French") << QLocale(QLocale::French, QLocale::France) << ',';
    QTest::addRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << '.';
    QTest::addRow("C") << QLocale::c() << '.';
    // A mark beyond ASCII: the data file keeps the point.
    QTest::addRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << '.';
  }
  void takesTheMarkOfTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(char, mark);
    QCOMPARE(DecimalMarkOf(locale), mark);
  }

  // Figure I 2-5 runs over advantages up to 0.01: its run length and every point have a
  // decimal mark.
  void theWindowOfACommaLocaleShowsAndWritesCommas() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // As the window program makes its workbench.
    QVERIFY(OpenWindow(Shown::kExposed, DecimalMarkOf(QLocale())));
    TypeInto("OutputFileName", dir_.filePath("points.txt"));
    Click("cmd4");

    QCOMPARE(Find<QLabel>("lab6")->text(), QString("0,01"));
    QList<QByteArray> lines = Lines("points.txt");
    QCOMPARE(lines.size(), 150);
    QCOMPARE(lines[24], QByteArray("0,0049999995343387 0,799999976903197"));
    QCOMPARE(ReadoutAt(lines[24], 0.01), QString::fromLatin1(lines[24]));

    // The sheet keeps the point: a decimal comma typed into a box becomes one.
    TypeInto("txt4", " 0,0005");
    Click("Execute");
    QCOMPARE(Find<QLineEdit>("txt4")->text(), QString("0.0005"));
    lines = Lines("points.txt");
    QCOMPARE(lines.size(), 150);
    QVERIFY(lines[24].contains(','));
    QVERIFY(!lines[24].contains('.'));
    QVERIFY(messages_.texts.empty());
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::DecimalMarkTest)
#include "decimal_mark_test.moc"
