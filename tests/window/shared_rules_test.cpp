// The rules that the window shares with the page, case by case from the tables that the page's
// test and the core's run too (tests/*_cases.json).
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <algorithm>

#include "case_table.h"
#include "find_controls.h"
#include "run/display_list.h"
#include "run/message_sink.h"
#include "window/plot_painter.h"
#include "window/plot_picture.h"
#include "window/sweep_dialog.h"
#include "window_fixture.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene::view {
namespace {

QJsonObject Table(const char* name) {
  return CaseTable(QString(CGENE_SHARED_CASES) + "/" + name);
}

// One test row per case of the table, named by `name`.
void AddCases(const char* table, const std::function<QString(const QJsonObject&)>& name) {
  QTest::addColumn<QJsonObject>("shared_case");
  for (const QJsonValue& c : Table(table)["cases"].toArray()) {
    QTest::addRow("%s", qPrintable(name(c.toObject()))) << c.toObject();
  }
}

// The bounds of the pixels that are not white.
QRect InkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The bounds of the pixels in rows [from, to) that are not the picture's ground, the colour of
// its corner.
QRect PartBounds(const QImage& image, int from, int to) {
  QRect bounds;
  for (int y = from; y < to; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != image.pixel(0, 0)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The first row from `from` on that is all ground: the gap beneath the title.
int GroundRow(const QImage& image, int from) {
  for (int y = from; y < image.height(); ++y) {
    if (PartBounds(image, y, y + 1).isNull()) return y;
  }
  return image.height();
}

QRect RectOf(const QJsonValue& value) {
  const QJsonArray r = value.toArray();
  return {r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()};
}

// The shapes of a case, in twips, as a drawing.
DisplayList Drawing(const QJsonArray& shapes) {
  DisplayList plot;
  for (const QJsonValue& value : shapes) {
    const QJsonArray shape = value.toArray();
    const auto at = [&shape](int n) { return static_cast<float>(shape[n].toDouble()); };
    if (shape[0] == "line") {
      plot.Line(at(1), at(2), at(3), at(4));
    } else {
      plot.Circle(at(1), at(2), at(3));
    }
  }
  return plot;
}

}  // namespace

class SharedRulesTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(OpenWindow(Shown::kActive)); }

  void rowsStandOnThePagesOfTheTable_data() {
    AddCases("page_split_cases.json",
             [](const QJsonObject& c) { return QString("row %1").arg(c["row"].toInt()); });
  }

  void rowsStandOnThePagesOfTheTable() {
    QFETCH(QJsonObject, shared_case);
    MainWindow& form = *form_;
    const int row = shared_case["row"].toInt();
    auto* value = FindControl<QLineEdit>(form, QString("txt%1").arg(row));
    for (const int shown : {2, 1}) {
      ClickControl(form, shown == 2 ? "Forward" : "Back");
      // What stands under the middle of the box: the box while its page is shown, else the
      // page that covers it or the window's face.
      const QPoint middle = value->mapTo(&form, value->rect().center());
      QCOMPARE(form.childAt(middle) == value, shared_case["page"].toInt() == shown);
    }
    for (const char* limit : {"MinVal", "MaxVal"}) {
      QCOMPARE(FindControl<QLineEdit>(form, QString("%1%2").arg(limit).arg(row))->isReadOnly(),
               !shared_case["limits_editable"].toBool());
    }
  }

  void controlsShowTheTextsOfTheTable_data() {
    AddCases("control_texts_cases.json", [](const QJsonObject& c) { return c["id"].toString(); });
  }

  void controlsShowTheTextsOfTheTable() {
    QFETCH(QJsonObject, shared_case);
    auto* control = Find<QWidget>(shared_case["id"].toString());
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      QCOMPARE(button->text(), shared_case["caption"].toString());
    } else {
      QCOMPARE(qobject_cast<QLabel*>(control)->text(),
               shared_case["caption"].toString().toHtmlEscaped());
    }
    if (shared_case.contains("name")) {
      QCOMPARE(control->accessibleName(), shared_case["name"].toString());
    }
  }

  // The dialog offered over the sheet of the case, its row chosen by name: its words and what
  // it proposes.
  void theSweepDialogProposesAndSaysWhatTheTableSays_data() {
    AddCases("sweep_dialog_cases.json", [](const QJsonObject& c) { return c["name"].toString(); });
  }

  void theSweepDialogProposesAndSaysWhatTheTableSays() {
    QFETCH(QJsonObject, shared_case);
    RecordingMessages messages;
    Workbench workbench(messages);
    workbench.TypeOutputFileName("");
    for (const QJsonValue& click : shared_case["clicks"].toArray()) {
      workbench.SelectFigure(static_cast<std::int16_t>(click.toString().mid(3).toInt()));
    }
    for (const QJsonValue& value : shared_case["edits"].toArray()) {
      const QJsonArray edit = value.toArray();
      workbench.TypeValue(edit[0].toInt(), edit[1].toString().toStdString());
      workbench.LeaveValueBox(edit[0].toInt());
    }
    SweepDialog dialog(nullptr, '.');
    const int figure = ParseFigureCode(workbench.State().title_tag);
    dialog.Offer(workbench.State(), QString::fromUtf8(FigureCaption(figure).data()));
    QCOMPARE(dialog.windowTitle(), shared_case["title"].toString());
    auto* row = FindControl<QComboBox>(dialog, "SweepRow");
    row->setCurrentIndex(row->findText(shared_case["row"].toString()));
    QCOMPARE(row->currentText(), shared_case["row"].toString());
    for (const char* field : {"From", "To", "Count"}) {
      const QString key = QString(field).toLower();
      QCOMPARE(FindControl<QLineEdit>(dialog, QString("Sweep") + field)->text(),
               shared_case[key].toString());
    }
    auto* spacing = FindControl<QComboBox>(dialog, "SweepSpacing");
    QCOMPARE(spacing->currentText(), shared_case["spacing"].toString());

    const QJsonObject texts = Table("sweep_dialog_cases.json")["texts"].toObject();
    auto* form = dialog.findChild<QFormLayout*>();
    for (const auto& [field, key] : {std::pair{"Row", "row"},
                                     {"From", "from"},
                                     {"To", "to"},
                                     {"Count", "count"},
                                     {"Spacing", "spacing"},
                                     {"Replicates", "replicates"},
                                     {"FirstSeed", "first_seed"}}) {
      auto* control = FindControl<QWidget>(dialog, QString("Sweep") + field);
      const QString words = texts[key].toString();
      QCOMPARE(control->accessibleName(), words);
      QCOMPARE(qobject_cast<QLabel*>(form->labelForField(control))->text().remove('&'),
               words + ":");
    }
    QCOMPARE(spacing->itemText(0), texts["even"].toString());
    QCOMPARE(spacing->itemText(1), texts["logarithmic"].toString());
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), texts["run"].toString());
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), texts["cancel"].toString());
    const auto labels = dialog.findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [&](QLabel* label) { return label->text() == texts["note"].toString(); }));
  }

  void tabVisitsTheChainOfTheTable_data() {
    AddCases("focus_chain_cases.json", [](const QJsonObject& c) { return c["name"].toString(); });
  }

  void tabVisitsTheChainOfTheTable() {
    QFETCH(QJsonObject, shared_case);
    for (const QJsonValue& control : shared_case["clicks"].toArray()) {
      Click(control.toString());
    }
    auto* end = Find<QWidget>("EndProgram");
    end->setFocus();
    // Round from "End" back to it, as far as twice the window's controls at most.
    QStringList visited{"EndProgram"};
    for (int i = 0; i < 300; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QApplication::focusWidget() == end) break;
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, shared_case["tab"].toVariant().toStringList());
    for (const QJsonValue& id : shared_case["click"].toArray()) {
      auto* box = Find<QLineEdit>(id.toString());
      QTest::mouseClick(box, Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), box);
      QTest::keyClick(box, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), end);
    }
  }

  void picturesAreLaidOutAsTheTableSays_data() {
    AddCases("picture_layout_cases.json",
             [](const QJsonObject& c) { return c["name"].toString(); });
  }

  // The title and the plot area as they stand in the picture: what is not the ground above the
  // gap beneath the title, and what is not beneath it.
  void picturesAreLaidOutAsTheTableSays() {
    QFETCH(QJsonObject, shared_case);
    for (const QJsonValue& control : shared_case["clicks"].toArray()) {
      Click(control.toString());
    }
    const QImage picture = PlotPictureImage(*form_, 1);
    const QJsonArray size = shared_case["size"].toArray();
    QCOMPARE(picture.size(), QSize(size[0].toInt(), size[1].toInt()));
    const int gap = GroundRow(picture, 0);
    QCOMPARE(PartBounds(picture, 0, gap), RectOf(shared_case["title"]));
    QCOMPARE(PartBounds(picture, gap, picture.height()), RectOf(shared_case["plot"]));
  }

  void shapesFallOnThePixelsOfTheTable_data() {
    AddCases("shape_pixels_cases.json", [](const QJsonObject& c) { return c["name"].toString(); });
  }

  // Painted as the plot area, its pictures and a scaled screen paint them, on white.
  void shapesFallOnThePixelsOfTheTable() {
    QFETCH(QJsonObject, shared_case);
    const DisplayList plot = Drawing(shared_case["shapes"].toArray());
    for (const int ratio : {1, 2, 4}) {
      QImage image(QSize(120, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::white);
      {
        QPainter painter(&image);
        PaintShapes(painter, plot, 0, 96.0 / 1440.0);
      }
      const QRect ink = InkBounds(image);
      const QString key = QString::number(ratio);
      const QString found = QString("at ratio %1 the ink lies in %2, %3 to %4, %5")
                                .arg(ratio)
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(ink.bottom());
      if (shared_case.contains("ink")) {
        const QJsonArray bounds = shared_case["ink"][key].toArray();
        QVERIFY2(ink == QRect(QPoint(bounds[0].toInt(), bounds[1].toInt()),
                              QPoint(bounds[2].toInt(), bounds[3].toInt())),
                 qPrintable(found));
      }
      if (shared_case.contains("centre")) {
        const QJsonArray centre = shared_case["centre"][key].toArray();
        QVERIFY2(QPointF(ink.left() + ink.right() + 1, ink.top() + ink.bottom() + 1) / 2 ==
                     QPointF(centre[0].toDouble(), centre[1].toDouble()),
                 qPrintable(found));
      }
    }
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::SharedRulesTest)
#include "shared_rules_test.moc"
