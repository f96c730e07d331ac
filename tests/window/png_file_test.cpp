#include "window/png_file.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <string>

namespace cgene::view {
namespace {

constexpr int kDotsPerMetre = 11811;  // 300 dots an inch
// The signature, IHDR's length and type, the width, the height and the bit depth come first.
constexpr std::size_t kColourTypeAt = 25;

// Flat areas, a line and a gradient, as a window's picture has them, in every shade a channel
// holds.
QImage Picture(QImage::Format format) {
  QImage image(259, 30, format);
  image.fill(QColor(240, 240, 240));
  QPainter painter(&image);
  painter.fillRect(2, 2, 39, 26, QColor(0, 0, 128));
  painter.fillRect(0, 20, 43, 1, Qt::red);
  for (int x = 0; x < 256; ++x) painter.fillRect(x, 25, 1, 5, QColor(x, 255 - x, x / 2));
  return image;
}

QImage WithPixel(QImage image, int x, int y, QRgb pixel) {
  image.setPixel(x, y, pixel);
  return image;
}

}  // namespace

class PngFileTest : public QObject {
  Q_OBJECT

 private slots:
  void PixelsComeBackExactly_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("colour_type");
    QTest::newRow("opaque 32-bit pixels, as pictures of the window are")
        << Picture(QImage::Format_RGB32) << 2;
    QTest::newRow("three bytes a pixel") << Picture(QImage::Format_RGB888) << 2;
    QTest::newRow("an alpha channel, all opaque") << Picture(QImage::Format_ARGB32) << 6;
    QTest::newRow("premultiplied, a pixel half transparent")
        << WithPixel(Picture(QImage::Format_ARGB32_Premultiplied), 30, 25, qRgba(0, 0, 128, 128))
        << 6;
  }

  // Every picture reads back with its pixels and its resolution.
  void PixelsComeBackExactly() {
    QFETCH(QImage, image);
    QFETCH(int, colour_type);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    const std::string png = PngFile(image);
    QVERIFY(png.size() > kColourTypeAt);
    QCOMPARE(static_cast<int>(png[kColourTypeAt]), colour_type);

    QImage loaded;
    QVERIFY(loaded.loadFromData(QByteArray::fromStdString(png), "PNG"));
    QCOMPARE(loaded.convertToFormat(QImage::Format_ARGB32),
             image.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(loaded.dotsPerMeterX(), kDotsPerMetre);
    QCOMPARE(loaded.dotsPerMeterY(), kDotsPerMetre);
  }

  void AnEmptyImageHasNoFile() { QVERIFY(PngFile(QImage()).empty()); }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::PngFileTest)
#include "png_file_test.moc"
