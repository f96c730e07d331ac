// The pictures of the window and of the figure alone: the text of an SVG, rendered, stands
// where it stands in the PNG of the same run, at its size; the legend of a kept run stands
// over the markers where it hides the fewest, whole and on the plot's colour; a sweep shown
// is painted in the colours of its runs.
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <cstdlib>
#include <string>

#include "find_controls.h"
#include "run/message_sink.h"
#include "sheet/layout.h"
#include "window/main_window.h"
#include "window/plot_area.h"
#include "window/plot_picture.h"
#include "window/svg_file.h"
#include "window/window_picture.h"
#include "workbench/sweep/sweep.h"
#include "workbench/sweep/sweep_colours.h"
#include "workbench/workbench.h"

namespace cgene::view {

class PictureTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  RecordingMessages messages_;

  // The SVG rendered by rsvg-convert to a PNG of `size`; null when it could not be.
  QImage Rendered(const std::string& svg, QSize size) {
    const QString in = dir_.filePath("picture.svg");
    const QString out = dir_.filePath("rendered.png");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(svg.data(), static_cast<qint64>(svg.size())) !=
            static_cast<qint64>(svg.size())) {
      return {};
    }
    file.close();
    QProcess render;
    render.start("rsvg-convert", {"-w", QString::number(size.width()), "-h",
                                  QString::number(size.height()), "-o", out, in});
    if (!render.waitForFinished(-1) || render.exitCode() != 0) return {};
    return QImage(out);
  }

  // The bounds of the dark pixels within `region`: the ink of the text that stands there.
  static QRect InkIn(const QImage& image, const QRect& region) {
    QRect bounds;
    for (int y = region.top(); y <= region.bottom(); ++y) {
      for (int x = region.left(); x <= region.right(); ++x) {
        if (qGray(image.pixel(x, y)) < 100) bounds |= QRect(x, y, 1, 1);
      }
    }
    return bounds;
  }

  static bool Near(const QRect& a, const QRect& b, int pixels) {
    return std::abs(a.left() - b.left()) <= pixels && std::abs(a.top() - b.top()) <= pixels &&
           std::abs(a.right() - b.right()) <= pixels && std::abs(a.bottom() - b.bottom()) <= pixels;
  }

  // The plot's colour, or the black of the words or the frame blended into it.
  static bool PlotColourOrInk(QRgb pixel) {
    const QColor plot = QColor::fromRgb(layout::kPlotColour);
    const double r = qRed(pixel) / double(plot.red());
    const double g = qGreen(pixel) / double(plot.green());
    const double b = qBlue(pixel) / double(plot.blue());
    return std::abs(r - g) < 0.03 && std::abs(g - b) < 0.03;
  }

  // The pixels of the legend's box within its frame, right of the runs' swatches, that are
  // neither the plot's colour nor ink: the markers seen through it.
  static int MarkerPixelsIn(const QImage& image, const PlotArea::LegendPlace& place) {
    int seen = 0;
    for (int y = place.box.top() + 1; y < place.box.bottom(); ++y) {
      for (int x = place.words.left(); x < place.box.right(); ++x) {
        if (!PlotColourOrInk(image.pixel(x, y))) ++seen;
      }
    }
    return seen;
  }

  // A kept drawing of "+" markers 300 twips apart over the whole plot area, but for the box
  // of `clear` twips, and the plot area that shows it beneath an empty drawing of its own.
  struct KeptGrid {
    DisplayList kept;
    DisplayList plot;
    PlotArea plot_area;
    explicit KeptGrid(const QRectF& clear)
        : kept(DisplayList::kDefaultWidth, DisplayList::kDefaultHeight),
          plot(DisplayList::kDefaultWidth, DisplayList::kDefaultHeight),
          plot_area(plot, 96.0 / 1440.0, nullptr) {
      for (float x = 60; x < kept.Width(); x += 300) {
        for (float y = 60; y < kept.Height(); y += 300) {
          if (clear.contains(x, y)) continue;
          kept.Line(x - 40, y, x + 40, y);
          kept.Line(x, y - 40, x, y + 40);
        }
      }
      const int frame = 2 * PlotArea::kFrameWidth;
      plot_area.resize(
          QSizeF(kept.Width() * 96 / 1440 + frame, kept.Height() * 96 / 1440 + frame).toSize());
    }
  };

 private slots:
  void init() { messages_.texts.clear(); }

  // A long legend over a kept run whose markers fill every corner: its box, in the top right,
  // hides the markers beneath it and shows every word of both runs, wrapped within the box,
  // in the plot area and in its SVG; with the markers of the bottom left away, it stands
  // there.
  void theLegendStandsOverTheMarkersWhereItHidesTheFewest() {
    const QStringList legend = {"Kept: Fig. I 2-1 (defaults)",
                                "Now: Fig. I 2-1: Number of generations = 600, Step = 20, Y(0) = "
                                "0.1, S for curve 1 = 0.05, S for curve 2 = 0.02, S for curve 3 = "
                                "0.03"};
    KeptGrid everywhere{QRectF()};
    PlotArea& plot_area = everywhere.plot_area;
    plot_area.ShowKept(&everywhere.kept, {});
    plot_area.Refresh();
    const QImage without_legend = plot_area.grab().toImage();
    plot_area.ShowKept(&everywhere.kept, legend);
    plot_area.Refresh();
    const PlotArea::LegendPlace& place = plot_area.LegendPlacement();
    QVERIFY(plot_area.contentsRect().contains(place.box));
    QCOMPARE(place.box.right(), plot_area.contentsRect().right() - 2);
    QCOMPARE(place.box.top(), plot_area.contentsRect().top() + 2);
    QVERIFY(MarkerPixelsIn(without_legend, place) > 0);
    QCOMPARE(MarkerPixelsIn(plot_area.grab().toImage(), place), 0);

    QCOMPARE(place.lines.size(), std::size_t{2});
    QVERIFY(place.lines[1].size() > 1);  // the long one is wrapped
    const QFontMetrics metrics(plot_area.font());
    for (std::size_t run = 0; run < place.lines.size(); ++run) {
      QCOMPARE(place.lines[run].join(' '), legend[static_cast<int>(run)]);
      for (const QString& line : place.lines[run]) {
        QVERIFY(metrics.horizontalAdvance(line) <= place.words.width());
      }
    }
    const std::string svg = SvgFile(plot_area, plot_area.size(), "legend",
                                    [&](QPainter& painter) { plot_area.render(&painter); });
    QStringList texts;
    const QRegularExpression text_element(">([^<]*)</text>");
    for (const auto& match : text_element.globalMatch(QString::fromStdString(svg))) {
      texts << match.captured(1);
    }
    QCOMPARE(texts.join(' '), legend.join(' '));

    const QRectF bottom_left(0, DisplayList::kDefaultHeight / 2, DisplayList::kDefaultWidth / 2,
                             DisplayList::kDefaultHeight / 2);
    KeptGrid but_bottom_left(bottom_left);
    but_bottom_left.plot_area.ShowKept(&but_bottom_left.kept, legend);
    but_bottom_left.plot_area.Refresh();
    const QRect box = but_bottom_left.plot_area.LegendPlacement().box;
    const QRect inner = but_bottom_left.plot_area.contentsRect();
    QCOMPARE(box.left(), inner.left() + 2);
    QCOMPARE(box.bottom(), inner.bottom() - 2);
  }

  // The plot area shows from its backing image what a picture paints anew from the shapes: the
  // kept run beneath, the drawing as it grew over several refreshes, texts among its markers,
  // and the legend over them.
  void theBackingImageShowsWhatTheShapesPaint() {
    KeptGrid grid{QRectF()};
    PlotArea& plot_area = grid.plot_area;
    plot_area.ShowKept(&grid.kept, {"Kept: Fig. I 2-1 (defaults)", "Now: Fig. I 2-1: Step = 20"});
    for (int part = 0; part < 3; ++part) {
      for (int k = 0; k < 20; ++k) {
        const float x = 150.0f + 350.0f * static_cast<float>(k) + 37.0f * static_cast<float>(part);
        const float y = 500.0f + 1700.0f * static_cast<float>(part) + 13.0f * static_cast<float>(k);
        grid.plot.Line(x - 40, y - 40, x + 40, y + 40);
        grid.plot.Line(x + 40, y - 40, x - 40, y + 40);
        grid.plot.Circle(x, y + 300, 20);
      }
      grid.plot.Print(100, 400 + 1700 * static_cast<float>(part), "S=.0125");
      plot_area.Refresh();
    }
    QVERIFY(!plot_area.LegendPlacement().box.isEmpty());
    const QImage from_image = plot_area.grab().toImage();
    plot_area.PaintFromShapes(true);
    const QImage from_shapes = plot_area.grab().toImage();
    plot_area.PaintFromShapes(false);
    QCOMPARE(from_image, from_shapes);
  }

  // How many pixels of the image are of the colour.
  static int PixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        count += (image.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF) ? 1 : 0;
      }
    }
    return count;
  }

  void aShownSweepIsPaintedInTheColoursOfItsRuns_data() {
    QTest::addColumn<int>("runs");
    QTest::newRow("a line of the legend for each run") << 3;
    QTest::newRow("a colour bar") << static_cast<int>(kMaxLegendLines + 1);
  }

  // A sweep shown on the workbench, as cgene-batch shows one: the plot area paints each run in
  // its colour, from its backing image as from its shapes, its legend where it hides the fewest
  // of the runs' markers; and so does every picture of the window and of the figure alone, PNG
  // and SVG.
  void aShownSweepIsPaintedInTheColoursOfItsRuns() {
    QFETCH(int, runs);
    Workbench workbench(messages_);
    workbench.SelectFigure(0);
    SweepPlan plan;
    plan.figure = 0;
    plan.edits = {{3, "1"}};
    plan.rows.push_back(std::get<SweptRow>(ParseSweptRow("5=0.01:0.05:" + std::to_string(runs))));
    SweepSettings settings;
    settings.drawing = Drawing::kKept;
    auto sweep = RunSweep(plan, settings);
    QVERIFY(std::holds_alternative<SweepResult>(sweep));
    workbench.ShowSweep(
        std::make_shared<const SweepResult>(std::move(std::get<SweepResult>(sweep))));
    const auto colour = [runs](int k) {
      const Rgb rgb = SweepColour(static_cast<std::size_t>(k), static_cast<std::size_t>(runs));
      return QColor(rgb.red, rgb.green, rgb.blue);
    };

    const auto form = MainWindow::ForPicture(workbench);
    form->Refresh();
    auto* plot_area = FindControl<PlotArea>(*form, "PictBox");
    const QImage from_image = plot_area->grab().toImage();
    plot_area->PaintFromShapes(true);
    QCOMPARE(plot_area->grab().toImage(), from_image);
    plot_area->PaintFromShapes(false);
    // The runs reach 1 at the top right, where the legend stood before any was counted: it
    // stands at the top left, where they leave room.
    const QRect legend = plot_area->LegendPlacement().box;
    QCOMPARE(legend.topLeft(), plot_area->contentsRect().topLeft() + QPoint(2, 2));
    QImage drawing = from_image;
    QPainter(&drawing).fillRect(legend, Qt::white);
    for (int k = 0; k < runs; ++k) {
      QVERIFY2(PixelsOf(drawing, colour(k)) > 0, qPrintable(QString("run %1").arg(k)));
    }

    WindowForPictures pictures(workbench);
    for (const PictureScope scope : {PictureScope::kWindow, PictureScope::kFigure}) {
      const QImage png =
          QImage::fromData(QByteArray::fromStdString(pictures.Picture(scope, PictureFormat::kPng)));
      const std::string svg = pictures.Picture(scope, PictureFormat::kSvg);
      for (const int k : {0, runs - 1}) {
        QVERIFY2(PixelsOf(png, colour(k)) > 0, qPrintable(QString("run %1 in the PNG").arg(k)));
        QVERIFY2(svg.find(colour(k).name().toStdString()) != std::string::npos,
                 qPrintable(QString("run %1 in the SVG").arg(k)));
      }
    }
  }

  // "Fig. I 2-1" drawn: its title and its last curve's caption ("S=.003333") in the SVG,
  // rendered at the PNG's size, cover the pixels they cover in the PNG, to two pixels: in the
  // whole window and in the figure alone (its title centred over the plot area and its labels,
  // which fill the picture's bottom, at print resolution).
  void theSvgsTextStandsWhereThePngsDoes_data() {
    QTest::addColumn<int>("scope");
    QTest::newRow("whole window") << static_cast<int>(PictureScope::kWindow);
    QTest::newRow("figure alone") << static_cast<int>(PictureScope::kFigure);
  }
  void theSvgsTextStandsWhereThePngsDoes() {
    QFETCH(int, scope);
    if (QStandardPaths::findExecutable("rsvg-convert").isEmpty()) {
      QSKIP("rsvg-convert (package librsvg2-bin) is not installed");
    }
    Workbench workbench(messages_);
    workbench.SelectFigure(0);
    WindowForPictures pictures(workbench);
    const auto picture_scope = static_cast<PictureScope>(scope);
    const QImage png = QImage::fromData(
        QByteArray::fromStdString(pictures.Picture(picture_scope, PictureFormat::kPng)));
    QVERIFY(!png.isNull());
    const QImage svg = Rendered(pictures.Picture(picture_scope, PictureFormat::kSvg), png.size());
    QVERIFY2(!svg.isNull(), "rsvg-convert could not render the SVG");

    // Where the title and the caption stand in the window.
    const auto form = MainWindow::ForPicture(workbench);
    form->Refresh();
    const QRect title = FindControl<QWidget>(*form, "FigTitle")->geometry();
    auto* plot_area = FindControl<PlotArea>(*form, "PictBox");
    const DisplayList& plot = workbench.Plot();
    const Shape* caption = nullptr;
    for (const Shape& shape : plot.Shapes()) {
      if (shape.kind == Shape::Kind::kText) caption = &shape;
    }
    QVERIFY(caption != nullptr);
    const QString caption_text = QString::fromStdString(plot.Texts()[caption->text]);
    QCOMPARE(caption_text, QString("S=.003333"));
    const QPoint caption_at =
        plot_area->geometry().topLeft() + plot_area->contentsRect().topLeft() +
        QPointF(caption->x1 * plot_area->PixelsPerTwip(), caption->y1 * plot_area->PixelsPerTwip())
            .toPoint();
    const QFontMetrics metrics(plot_area->font());
    const QRect caption_box =
        QRect(caption_at, metrics.size(0, caption_text)).adjusted(-3, -3, 3, 3);

    // Where they stand in the picture, and at what scale.
    QRect title_region = title.adjusted(3, 3, -3, -3);  // inside its frame
    QRect caption_region = caption_box;
    if (picture_scope == PictureScope::kFigure) {
      QRect labelled_plot = plot_area->geometry();
      for (int n = 1; n <= kAxisLabelCount; ++n) {
        const auto* label = form->findChild<QLabel*>(QString("lab%1").arg(n));
        if (label != nullptr && label->isVisibleTo(form.get())) labelled_plot |= label->geometry();
      }
      const QSize size = png.size() / kPrintScale;
      title_region.moveTopLeft(QPoint((size.width() - title.width()) / 2 + 3, 3));
      caption_region.translate(-labelled_plot.left(),
                               size.height() - labelled_plot.height() - labelled_plot.top());
      const auto scaled = [](const QRect& r) {
        return QRect(r.topLeft() * kPrintScale, r.size() * kPrintScale);
      };
      title_region = scaled(title_region);
      caption_region = scaled(caption_region);
    }
    for (const QRect& region : {title_region, caption_region}) {
      const QRect in_png = InkIn(png, region);
      const QRect in_svg = InkIn(svg, region);
      QVERIFY(!in_png.isEmpty());
      QVERIFY2(Near(in_png, in_svg, 2),
               qPrintable(QString("ink at (%1,%2) %3x%4 in the PNG, (%5,%6) %7x%8 in the SVG")
                              .arg(in_png.x())
                              .arg(in_png.y())
                              .arg(in_png.width())
                              .arg(in_png.height())
                              .arg(in_svg.x())
                              .arg(in_svg.y())
                              .arg(in_svg.width())
                              .arg(in_svg.height())));
    }
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::PictureTest)
#include "picture_test.moc"
