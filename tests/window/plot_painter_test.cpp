#include "window/plot_painter.h"

#include <QImage>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "run/display_list.h"
#include "sheet/layout.h"
#include "window/plot_area.h"
#include "window/whole_pixel_markers.h"

namespace cgene::view {
namespace {

constexpr double kPixelsPerTwip = 96.0 / 1440.0;
constexpr float kArm = 40;     // half the width of a "+" or "x", in twips
constexpr float kRadius = 20;  // of an "o"

// One marker as PlotPoint draws it, centred at (cx, cy) twips.
DisplayList Marker(const QString& marker, float cx, float cy) {
  DisplayList plot;
  if (marker == "+") {
    plot.Line(cx - kArm, cy, cx + kArm, cy);
    plot.Line(cx, cy - kArm, cx, cy + kArm);
  } else if (marker == "x") {
    plot.Line(cx - kArm, cy - kArm, cx + kArm, cy + kArm);
    plot.Line(cx + kArm, cy - kArm, cx - kArm, cy + kArm);
  } else {
    plot.Circle(cx, cy, kRadius);
  }
  return plot;
}

// The marker painted on white into 40 x 40 window pixels at the given device pixel ratio.
QImage Painted(const QString& marker, float cx, float cy, qreal ratio) {
  QImage image(QSize(40, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintShapes(painter, Marker(marker, cx, cy), 0, kPixelsPerTwip);
  return image;
}

// How much black a pixel holds, 0 to 1.
double Ink(const QImage& image, int x, int y) {
  return 1.0 - qGray(image.pixel(x, y)) / 255.0;
}

QRect InkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Ink(image, x, y) > 0) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The ink of the marker cut to its bounds, so that markers at different places compare.
QImage InkShape(const QImage& image) {
  return image.copy(InkBounds(image));
}

bool AllBlackOrWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(image.pixel(x, y));
      if (grey != 0 && grey != 255) return false;
    }
  }
  return true;
}

// A dense drawing as a long run makes it: the three markers of many curves, three times over the
// plot area, overlapping and crossing its edges, with captions among them.
DisplayList DenseDrawing() {
  DisplayList plot(1800, 1350);
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 3000; ++i) {
    const float x = -60 + 1920 * static_cast<float>(i % 1000) / 1000;
    const float y = -60 + 1470 * next();
    for (const char* marker : {"+", "x", "o"}) {
      const DisplayList one = Marker(marker, x, y + 40 * next());
      for (const Shape& shape : one.Shapes()) {
        if (shape.kind == Shape::Kind::kCircle) {
          plot.Circle(shape.x1, shape.y1, shape.x2);
        } else {
          plot.Line(shape.x1, shape.y1, shape.x2, shape.y2);
        }
      }
    }
    if (i % 500 == 0) plot.Print(x, y, "S=.025");
  }
  return plot;
}

// The marker painted alone in `colour` on the plot's ground at one device pixel per pixel, into
// the plot area's kind of image (stamped) or another (painted shape by shape).
QImage OnThePlotsGround(const QString& marker, const QColor& colour, QImage::Format format) {
  QImage image(40, 40, format);
  image.fill(QColor::fromRgb(layout::kPlotColour));
  QPainter painter(&image);
  PaintShapes(painter, Marker(marker, 300, 300), 0, kPixelsPerTwip, colour);
  painter.end();
  return image.convertToFormat(QImage::Format_RGB32);
}

// The pixels of the image in `colour`; false where another pixel is neither it nor the ground.
bool PixelsOf(const QImage& image, const QColor& colour, QList<QPoint>& marked) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel == colour.rgb()) {
        marked.append(QPoint(x, y));
      } else if (pixel != QColor::fromRgb(layout::kPlotColour).rgb()) {
        return false;
      }
    }
  }
  return true;
}

// Markers centred anywhere within a pixel of the window, in twips.
const float kPlaces[][2] = {{300, 300}, {304.7f, 301.3f}, {307.5f, 307.5f}, {311.9f, 309.2f}};

}  // namespace

class PlotPainterTest : public QObject {
  Q_OBJECT

 private slots:
  void markersHaveOneShapeEverywhereAndAtEveryScale_data() {
    QTest::addColumn<QString>("marker");
    QTest::addColumn<double>("side");  // of the marker's bounds, in pixels of the window
    QTest::addColumn<bool>("crisp");   // where a device pixel is smaller than a pixel of the window
    // 40 twips are 2.67 pixels: arms of 3 pixels either side of the middle one.
    QTest::addRow("+") << "+" << 7.0 << true;
    QTest::addRow("x") << "x" << 7.0 << true;
    // A radius of 20 twips, 1.33 pixels, drawn with a line of one pixel.
    QTest::addRow("o") << "o" << 2 * (20 * kPixelsPerTwip + 0.5) << false;
  }

  void markersHaveOneShapeEverywhereAndAtEveryScale() {
    QFETCH(QString, marker);
    QFETCH(double, side);
    QFETCH(bool, crisp);
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
      const QString where = QString("%1 at device pixel ratio %2").arg(marker).arg(ratio);
      const QImage first = InkShape(Painted(marker, kPlaces[0][0], kPlaces[0][1], ratio));
      // Within a device pixel either way, and the same across and down.
      QVERIFY2(std::abs(first.width() - side * ratio) <= 1.5, qPrintable(where));
      QVERIFY2(first.height() == first.width(), qPrintable(where));
      // In whole pixels at one device pixel per pixel, every marker.
      QVERIFY2(AllBlackOrWhite(first) == (crisp || ratio == 1), qPrintable(where));
      for (const auto& place : kPlaces) {
        QVERIFY2(
            InkShape(Painted(marker, place[0], place[1], ratio)) == first,
            qPrintable(where + QString(", centred at %1, %2 twips").arg(place[0]).arg(place[1])));
      }
    }
  }

  // Markers painted into the plot area's own kind of image are stamped into its pixels; into
  // an image of another format, the painter draws them. Both give the same pixels, at every
  // scale, for a drawing dense enough that antialiased circles overlap many times.
  void stampedMarkersGiveThePaintersPixels() {
    const DisplayList plot = DenseDrawing();
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
      QImage stamped(QSize(120, 90) * ratio, QImage::Format_ARGB32_Premultiplied);
      QImage painted(stamped.size(), QImage::Format_RGB32);
      for (QImage* image : {&stamped, &painted}) {
        image->setDevicePixelRatio(ratio);
        image->fill(QColor::fromRgb(0xfff8e8));
        QPainter painter(image);
        PaintShapes(painter, plot, 0, kPixelsPerTwip);
      }
      QVERIFY2(stamped.convertToFormat(QImage::Format_RGB32) == painted,
               qPrintable(QString("at device pixel ratio %1").arg(ratio)));
    }
  }

  // At one device pixel per pixel a marker is its colour or the ground, no shade between, in
  // the black of a run and the grey of a kept run, stamped or painted: the "o" a closed ring
  // one pixel wide, and the "x" as dark along its lines as the "+".
  void markersAreWholePixelsOfTheirColourAtOneDevicePixelPerPixel() {
    for (const QColor& colour : {QColor(Qt::black), QColor::fromRgba(PlotArea::kKeptColour)}) {
      for (const QImage::Format format :
           {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
        const QString where = QString("in %1, image format %2").arg(colour.name()).arg(format);
        QList<QPoint> plus, cross, ring;
        QVERIFY2(PixelsOf(OnThePlotsGround("+", colour, format), colour, plus), qPrintable(where));
        QVERIFY2(PixelsOf(OnThePlotsGround("x", colour, format), colour, cross), qPrintable(where));
        QVERIFY2(PixelsOf(OnThePlotsGround("o", colour, format), colour, ring), qPrintable(where));

        // 20 twips are 1.33 pixels: the eight pixels about the middle one, each beside two.
        QVERIFY2(ring.size() == 8, qPrintable(where + QString(": %1 pixels").arg(ring.size())));
        for (const QPoint& pixel : ring) {
          int beside = 0;
          for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            beside += ring.contains(pixel + step) ? 1 : 0;
          }
          QVERIFY2(beside == 2, qPrintable(where));
        }

        // Pixels per pixel of length: the "+" two lines of 7 pixels across and down, the "x"
        // two of 7 pixels at 45 degrees, each 7 times the diagonal of a pixel long.
        const double plus_density = plus.size() / (2 * 7.0);
        const double cross_density = cross.size() / (2 * 7 * std::sqrt(2.0));
        QVERIFY2(
            std::abs(cross_density / plus_density - 1) < 0.1,
            qPrintable(where + QString(": %1 against %2").arg(cross_density).arg(plus_density)));
      }
    }
  }

  // On other screens the marker's pixels differ: every ring of a pixel up to the largest is one
  // closed line of pixels each beside two, about its radius, and every diagonal about as dark along
  // its length as a line across, falling or rising.
  void wholePixelShapesHoldAtEverySize() {
    for (double radius = 1; radius <= kLargestWholePixelReach; radius += 0.25) {
      const std::vector<QPoint> ring = RingPixels(radius);
      const QString where = QString("ring of radius %1").arg(radius);
      const auto in_ring = [&ring](QPoint p) {
        return std::find(ring.begin(), ring.end(), p) != ring.end();
      };
      const QPoint steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      double distance = 0;
      for (const QPoint& pixel : ring) {
        int beside = 0;
        for (const QPoint& step : steps) beside += in_ring(pixel + step) ? 1 : 0;
        QVERIFY2(beside == 2, qPrintable(where));
        distance += std::hypot(pixel.x(), pixel.y());
      }
      QVERIFY2(std::abs(distance / ring.size() - radius) < 0.5, qPrintable(where));
      // One closed line: walking from pixel to neighbour reaches them all.
      std::vector<QPoint> reached{ring.front()};
      for (std::size_t i = 0; i < reached.size(); ++i) {
        for (const QPoint& step : steps) {
          const QPoint next = reached[i] + step;
          if (in_ring(next) && std::find(reached.begin(), reached.end(), next) == reached.end()) {
            reached.push_back(next);
          }
        }
      }
      QVERIFY2(reached.size() == ring.size(), qPrintable(where));
    }
    for (int half = 1; half <= kLargestWholePixelReach; ++half) {
      for (const int rise : {half, -half}) {
        const double per_length =
            DiagonalPixels(half, rise).size() / ((2 * half + 1) * std::sqrt(2.0));
        QVERIFY2(std::abs(per_length - 1) < 0.2,
                 qPrintable(QString("half %1, %2: %3 pixels per pixel of length")
                                .arg(half)
                                .arg(rise)
                                .arg(per_length)));
      }
    }
  }

  void aPlusIsTheSamePlusAtTwiceTheScale() {
    const QImage single = InkShape(Painted("+", 300, 300, 1));
    QImage twice = InkShape(Painted("+", 300, 300, 2));
    twice.setDevicePixelRatio(1);
    QCOMPARE(twice, single.scaled(single.size() * 2));
  }

  void aCircleIsRoundWithTheRadiusOfTheMarker_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addRow("1") << 1.0;
    QTest::addRow("2") << 2.0;
    QTest::addRow("4") << 4.0;
  }

  void aCircleIsRoundWithTheRadiusOfTheMarker() {
    QFETCH(qreal, ratio);
    const QImage image = Painted("o", 300, 300, ratio);
    const QRect bounds = InkBounds(image);
    const QPointF centre = QRectF(bounds).center();

    // The ink lies around the centre at the marker's radius, the same in every direction.
    double ink = 0, distance = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
      for (int x = bounds.left(); x <= bounds.right(); ++x) {
        const double here = Ink(image, x, y);
        ink += here;
        distance += here * std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
        const int mirrored_x = bounds.left() + bounds.right() - x;
        const int mirrored_y = bounds.top() + bounds.bottom() - y;
        QVERIFY(std::abs(here - Ink(image, mirrored_x, y)) < 0.1);
        QVERIFY(std::abs(here - Ink(image, x, mirrored_y)) < 0.1);
        QVERIFY(std::abs(here - Ink(image, bounds.left() + y - bounds.top(),
                                    bounds.top() + x - bounds.left())) < 0.1);
      }
    }
    const double radius = kRadius * kPixelsPerTwip * ratio;
    QVERIFY2(
        std::abs(distance / ink - radius) < 0.25 * ratio,
        qPrintable(QString("mean radius %1, marker radius %2").arg(distance / ink).arg(radius)));
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::PlotPainterTest)
#include "plot_painter_test.moc"
