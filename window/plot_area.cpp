#include "window/plot_area.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "sheet/control_ids.h"
#include "sheet/layout.h"
#include "window/control_id.h"
#include "window/plot_painter.h"

namespace cgene::view {
namespace {

// Tells the kept run's drawing apart from another: each run has its own generation.
std::size_t KeptIdentity(const DisplayList* kept) {
  return kept == nullptr ? static_cast<std::size_t>(-1) : kept->Generation();
}

// The words of one run in the legend, broken at spaces into lines of at most `width` pixels; a
// word wider than that stands on a line of its own.
QStringList WrappedWords(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(' ')) {
    const QString longer = line.isEmpty() ? word : line + ' ' + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      lines << line;
      line = word;
    } else {
      line = longer;
    }
  }
  lines << line;
  return lines;
}

QString ReadingText(const PointReading& reading) {
  QString curve = QString("marker \"%1\", curve %2").arg(QChar(reading.marker)).arg(reading.curve);
  if (!reading.caption.empty()) curve += ": " + QString::fromStdString(reading.caption);
  return QString::fromStdString(reading.line) + "\n" + curve;
}

}  // namespace

PlotArea::PlotArea(DisplayList& plot, double pixels_per_twip, QWidget* parent, char decimal_mark)
    : QFrame(parent), plot_(plot), decimal_mark_(decimal_mark), pixels_per_twip_(pixels_per_twip) {
  setObjectName(ControlId(kPlotAreaId));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kFrameWidth);
  // Moves of the pointer are seen without a button held; a still pointer costs nothing.
  setMouseTracking(true);
  readout_ = new QLabel(this);
  readout_->setObjectName("PointReadout");
  readout_->setAccessibleName("Point under the pointer");
  readout_->setFrameStyle(QFrame::Box | QFrame::Plain);
  readout_->setAutoFillBackground(true);
  readout_->setMargin(2);
  readout_->setTextInteractionFlags(Qt::NoTextInteraction);
  readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = readout_->palette();
  palette.setColor(QPalette::Window, QColor(255, 255, 240));
  readout_->setPalette(palette);
  readout_->hide();
}

// The display list outlives the plot area: it keeps its shapes again.
PlotArea::~PlotArea() {
  plot_.PassOnTo(nullptr);
}

void PlotArea::SizeDrawing(DisplayList& plot, QSize inner, double pixels_per_twip) {
  const auto width = static_cast<float>(inner.width() / pixels_per_twip);
  const auto height = static_cast<float>(inner.height() / pixels_per_twip);
  if (width != plot.Width() || height != plot.Height()) plot.SetSize(width, height);
}

void PlotArea::ShowKept(const DisplayList* kept, const QStringList& legend) {
  kept_ = kept;
  legend_ = legend;
}

void PlotArea::ResetImage() {
  image_size_ = contentsRect().size();
  SizeDrawing(plot_, image_size_, pixels_per_twip_);
  image_ = QImage();
  painted_ = 0;
}

// Made at its first use, so that the empty plot area of a window that has drawn nothing yet is
// filled by its first paint, once the window is on the screen. It starts as the ground with the
// kept run on it; the drawing grows on it as it is painted.
QImage& PlotArea::Image() {
  if (image_.isNull()) {
    const qreal ratio = devicePixelRatioF();
    image_ = QImage(image_size_ * ratio, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(QColor::fromRgb(layout::kPlotColour));
    if (kept_ != nullptr) {
      QPainter painter(&image_);
      PaintShapeLayers(painter, ShapeLayers::kKeptRun, {}, {});
    }
  }
  return image_;
}

void PlotArea::FollowDrawing(std::size_t generation) {
  if (generation_ != generation || kept_painted_ != KeptIdentity(kept_) ||
      image_size_ != contentsRect().size()) {
    ResetImage();
    generation_ = generation;
    kept_painted_ = KeptIdentity(kept_);
    readout_->hide();  // it read a drawing that is gone
  }
}

void PlotArea::PaintBatch(const ShapeBatch& batch) {
  FollowDrawing(batch.generation);
  PaintIntoImage(batch.shapes, batch.texts);
}

void PlotArea::Refresh() {
  plot_.PassOn();
  FollowDrawing(plot_.Generation());
  if (painted_ < plot_.Shapes().size()) {
    PaintIntoImage(plot_.Shapes().subspan(painted_), plot_.Texts());
    painted_ = plot_.Shapes().size();
  }
  PlaceLegend();
  update();
}

// The legend's words in the captions' font, each run's wrapped within half the plot area's
// width, a swatch of the run's colour before its first line, on the plot's colour in a thin
// frame.
void PlotArea::PlaceLegend() {
  legend_place_ = {};
  if (legend_.isEmpty()) return;
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  const int swatch = line;
  constexpr int kPadding = 3;
  const int widest = std::max(contentsRect().width() / 2 - swatch - 2 * kPadding, line);
  int width = 0;
  int lines = 0;
  for (const QString& text : legend_) {
    legend_place_.lines.push_back(WrappedWords(text, metrics, widest));
    for (const QString& shown : legend_place_.lines.back()) {
      width = std::max(width, metrics.horizontalAdvance(shown));
    }
    lines += static_cast<int>(legend_place_.lines.back().size());
  }
  // A pixel to spare: a picture at print resolution sets the words a little wider.
  const QSize words(width + 1, line * lines);
  const QSize size(swatch + words.width() + 2 * kPadding, words.height() + 2 * kPadding);
  const LegendRoom room{plot_.Width(), plot_.Height(),
                        static_cast<float>(size.width() / pixels_per_twip_),
                        static_cast<float>(size.height() / pixels_per_twip_)};
  const LegendBox box = LegendBoxAt(LegendCornerFor(room), room);
  const QPoint at = contentsRect().topLeft() +
                    QPointF(box.left * pixels_per_twip_, box.top * pixels_per_twip_).toPoint();
  legend_place_.box = QRect(at, size);
  legend_place_.words = QRect(at + QPoint(kPadding + swatch, kPadding), words);
}

// Counts only what the drawing added since the last count, unless the drawings, the plot
// area's size or the legend's changed.
Corner PlotArea::LegendCornerFor(const LegendRoom& room) {
  const std::size_t kept = KeptIdentity(kept_);
  if (!tally_ || tallied_generation_ != plot_.Generation() || tallied_kept_ != kept ||
      tallied_room_ != room || tallied_shapes_ > plot_.Shapes().size()) {
    tally_.emplace(room);
    if (kept_ != nullptr) tally_->Count(kept_->Shapes());
    tallied_generation_ = plot_.Generation();
    tallied_kept_ = kept;
    tallied_room_ = room;
    tallied_shapes_ = 0;
  }
  tally_->Count(plot_.Shapes().subspan(tallied_shapes_));
  tallied_shapes_ = plot_.Shapes().size();
  return tally_->Fewest();
}

void PlotArea::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  PaintLayers(painter);
}

void PlotArea::PaintLayers(QPainter& painter) {
  // A vector picture holds every kept shape, not the pixels of the backing image.
  if (from_shapes_ || painter.paintEngine()->type() == QPaintEngine::SVG) {
    painter.fillRect(contentsRect(), QColor::fromRgb(layout::kPlotColour));
    painter.setClipRect(contentsRect());
    painter.translate(contentsRect().topLeft());
    PaintShapeLayers(painter, ShapeLayers::kBoth, plot_.Shapes(), plot_.Texts());
    painter.translate(-contentsRect().topLeft());
  } else {
    painter.drawImage(contentsRect().topLeft(), Image());
  }
  PaintLegend(painter);
}

// Every shape that reaches the backing image comes this way: the kept drawing's at a Refresh,
// and a batch handed on, by a run on this thread or through the relay.
void PlotArea::PaintIntoImage(std::span<const cgene::Shape> shapes,
                              const std::vector<std::string>& texts) {
  QPainter painter(&Image());
  PaintShapeLayers(painter, ShapeLayers::kDrawing, shapes, texts);
}

// The kept run in grey, or `shapes` of the drawing, or both, in twips from the painter's origin
// at the drawing's top-left corner.
void PlotArea::PaintShapeLayers(QPainter& painter, ShapeLayers layers,
                                std::span<const cgene::Shape> shapes,
                                const std::vector<std::string>& texts) const {
  painter.setFont(font());
  if (layers != ShapeLayers::kDrawing && kept_ != nullptr) {
    PaintShapes(painter, *kept_, 0, pixels_per_twip_, QColor::fromRgba(kKeptColour));
  }
  if (layers != ShapeLayers::kKeptRun) PaintShapes(painter, shapes, texts, pixels_per_twip_);
}

void PlotArea::PaintLegend(QPainter& painter) const {
  if (legend_place_.box.isEmpty()) return;
  painter.save();
  painter.setClipRect(contentsRect());
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));  // a pixel of the window wide, as the markers
  painter.setBrush(QColor::fromRgb(layout::kPlotColour));
  painter.drawRect(legend_place_.box.adjusted(0, 0, -1, -1));
  painter.setFont(font());
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  const QRect& words = legend_place_.words;
  int top = words.top();
  for (std::size_t run = 0; run < legend_place_.lines.size(); ++run) {
    // The kept run's swatch in its grey, before the run drawn now.
    const bool kept = run == 0 && legend_place_.lines.size() > 1;
    const QColor colour = kept ? QColor::fromRgba(kKeptColour) : QColor(Qt::black);
    painter.setPen(QPen(colour, 2));
    painter.drawLine(legend_place_.box.left() + 4, top + line / 2, words.left() - 3,
                     top + line / 2);
    painter.setPen(Qt::black);
    for (const QString& shown : legend_place_.lines[run]) {
      painter.drawText(QPoint(words.left(), top + metrics.ascent()), shown);
      top += line;
    }
  }
  painter.restore();
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
  ShowReadout(event->position().toPoint());
  QFrame::mouseMoveEvent(event);
}

void PlotArea::leaveEvent(QEvent* event) {
  readout_->hide();
  QFrame::leaveEvent(event);
}

void PlotArea::ShowReadout(const QPoint& at) {
  if (index_generation_ != plot_.Generation() || index_markers_ != plot_.Markers().size()) {
    index_ = PointIndex(plot_, decimal_mark_);
    index_generation_ = plot_.Generation();
    index_markers_ = plot_.Markers().size();
  }
  const QPointF twips = QPointF(at - contentsRect().topLeft()) / pixels_per_twip_;
  const auto reading = index_.Nearest(static_cast<float>(twips.x()), static_cast<float>(twips.y()),
                                      static_cast<float>(kReadoutPixels / pixels_per_twip_));
  if (!reading) {
    readout_->hide();
    return;
  }
  readout_->setText(ReadingText(*reading));
  readout_->adjustSize();
  // Beside the pointer, turned back inside the plot area near its right and bottom edges.
  QPoint place = at + QPoint(12, 12);
  if (place.x() + readout_->width() > contentsRect().right()) {
    place.rx() = at.x() - 12 - readout_->width();
  }
  if (place.y() + readout_->height() > contentsRect().bottom()) {
    place.ry() = at.y() - 12 - readout_->height();
  }
  readout_->move(place);
  readout_->show();
  readout_->raise();
}

}  // namespace cgene::view
