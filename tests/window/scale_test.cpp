// Pictures of the window at two scales of the screen: at twice the scale every control, text
// and marker has twice the size.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace cgene::view {
namespace {

// The window after figure IV 2-1, whose plot has all three markers and no captions, saved by
// cgene-batch with the screen scaled by `scale`.
QImage WindowPicture(const QTemporaryDir& dir, int scale) {
  const QString path = dir.filePath(QString("window-%1.png").arg(scale));
  QProcess batch;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_SCALE_FACTOR", QString::number(scale));
  batch.setProcessEnvironment(environment);
  batch.start(CGENE_BATCH_PROGRAM, {"--png", path, "IV 2-1"});
  if (!batch.waitForFinished(60000) || batch.exitCode() != 0) return {};
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QRect Bounds(const QImage& image, const QRect& within, const std::function<bool(QRgb)>& is) {
  QRect bounds;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      if (is(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

int Count(const QImage& image, const QRect& within, const std::function<bool(QRgb)>& is) {
  int count = 0;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) count += is(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

std::function<bool(QRgb)> Colour(QRgb colour) {
  return [colour](QRgb pixel) { return (pixel & 0xFFFFFF) == (colour & 0xFFFFFF); };
}

bool Dark(QRgb pixel) {
  return qGray(pixel) < 128;
}

QRect Doubled(const QRect& r) {
  return {r.left() * 2, r.top() * 2, r.width() * 2, r.height() * 2};
}

// Each edge of `twice` within `pixels` of the doubled edge of `single`.
bool CloseTo(const QRect& twice, const QRect& single, int pixels) {
  const QRect doubled = Doubled(single);
  return std::abs(twice.left() - doubled.left()) <= pixels &&
         std::abs(twice.top() - doubled.top()) <= pixels &&
         std::abs(twice.right() - doubled.right()) <= pixels &&
         std::abs(twice.bottom() - doubled.bottom()) <= pixels;
}

QString Text(const QRect& r) {
  return QString("(%1, %2) %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

}  // namespace

class ScaleTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QImage single_, twice_;

 private slots:
  void initTestCase() {
    single_ = WindowPicture(dir_, 1);
    twice_ = WindowPicture(dir_, 2);
    QVERIFY(!single_.isNull());
    QVERIFY(!twice_.isNull());
  }

  void theWindowHasTwiceTheSize() { QCOMPARE(twice_.size(), single_.size() * 2); }

  void controlsStandAtTwiceTheirPlaces_data() {
    QTest::addColumn<QRgb>("colour");
    QTest::addRow("plot area") << qRgb(0xE0, 0xFF, 0xE0);
    QTest::addRow("value boxes of rows 1-15") << qRgb(0x00, 0xFF, 0xFF);
    QTest::addRow("name labels") << qRgb(0xFF, 0xFF, 0xC0);
    QTest::addRow("title, axis labels, output-file box") << qRgb(0xC0, 0xFF, 0xFF);
  }

  void controlsStandAtTwiceTheirPlaces() {
    QFETCH(QRgb, colour);
    const QRect single = Bounds(single_, single_.rect(), Colour(colour));
    const QRect twice = Bounds(twice_, twice_.rect(), Colour(colour));
    QVERIFY(!single.isEmpty());
    QVERIFY2(CloseTo(twice, single, 2), qPrintable(Text(twice) + " from " + Text(single)));
  }

  void theTitleIsWrittenAtTwiceTheSize() {
    // The title label is the part of the title colour left of the sheet's right edge.
    const QRect left_half(0, 0, single_.width() * 5775 / 14385, single_.height() / 10);
    const QRect title = Bounds(single_, left_half, Colour(qRgb(0xC0, 0xFF, 0xFF)));
    const QRect title_twice = Doubled(title);
    const QRect text = Bounds(single_, title.adjusted(2, 2, -2, -2), Dark);
    const QRect text_twice = Bounds(twice_, title_twice.adjusted(4, 4, -4, -4), Dark);
    QVERIFY(!text.isEmpty());
    // Glyphs are fitted to the pixels of each size: a few pixels either way.
    QVERIFY2(CloseTo(text_twice, text, 4), qPrintable(Text(text_twice) + " from " + Text(text)));
  }

  void markersHaveTwiceTheSizeAndLineWidth() {
    const QRect plot = Bounds(single_, single_.rect(), Colour(qRgb(0xE0, 0xFF, 0xE0)));
    const QRect plot_twice = Doubled(plot);
    const QRect ink = Bounds(single_, plot, Dark);
    const QRect ink_twice = Bounds(twice_, plot_twice, Dark);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(CloseTo(ink_twice, ink, 3), qPrintable(Text(ink_twice) + " from " + Text(ink)));
    // Twice as long and twice as wide: four times the ink, a little more where the small
    // circles of the single scale are too grey to count as dark. Lines one device pixel wide
    // at both scales would give about twice the ink.
    const double ratio = double(Count(twice_, plot_twice, Dark)) / Count(single_, plot, Dark);
    QVERIFY2(ratio > 3.5 && ratio < 5, qPrintable(QString("ink ratio %1").arg(ratio)));
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::ScaleTest)
#include "scale_test.moc"
