#include "window/plot_area.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "sheet/control_ids.h"
#include "sheet/layout.h"
#include "window/control_id.h"
#include "window/plot_painter.h"
#include "window/summary_painter.h"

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

// The kept run's words first, its swatch in its grey, before the run drawn now in black.
PlotLegend KeptLegend(const QStringList& words) {
  PlotLegend legend;
  for (const QString& text : words) {
    const bool kept = legend.lines.empty() && words.size() > 1;
    legend.lines.push_back({text, kept ? QColor::fromRgba(PlotArea::kKeptColour) : Qt::black});
  }
  return legend;
}

constexpr int kLegendPadding = 3;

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
  kept_legend_ = KeptLegend(legend);
}

void PlotArea::ShowSweep(const SweepResult* sweep) {
  if (sweep == (family_ ? &family_->Sweep() : nullptr)) return;
  family_.reset();
  family_legend_ = {};
  summary_.reset();
  summary_legend_ = {};
  ++family_identity_;
  if (sweep == nullptr) return;
  family_.emplace(*sweep, decimal_mark_);
  family_legend_ = family_->Legend();
}

void PlotArea::ShowSummary(const SweepSummary* summary) {
  if (!family_ || (summary == nullptr && !summary_)) return;
  ++family_identity_;  // the family's picture gives way to the summary's, or comes back
  summary_legend_ = {};
  if (summary == nullptr) {
    summary_.reset();
    return;
  }
  summary_ = *summary;
  summary_legend_ = LegendOfSummary(LayOutSummary(*summary_, plot_.Width(), plot_.Height()));
}

const PlotLegend& PlotArea::ShownLegend() const {
  if (summary_) return summary_legend_;
  return family_ ? family_legend_ : kept_legend_;
}

QStringList PlotArea::Legend() const {
  QStringList texts;
  for (const LegendLine& line : ShownLegend().lines) texts << line.text;
  return texts;
}

void PlotArea::ResetImage() {
  image_size_ = contentsRect().size();
  SizeDrawing(plot_, image_size_, pixels_per_twip_);
  image_ = QImage();
  painted_ = 0;
}

// Made at its first use, so that the empty plot area of a window that has drawn nothing yet is
// filled by its first paint, once the window is on the screen. It starts as the ground with the
// kept run on it, and the drawing grows on it as it is painted; or it is the ground with the
// sweep shown on it.
QImage& PlotArea::Image() {
  if (image_.isNull()) {
    const qreal ratio = devicePixelRatioF();
    image_ = QImage(image_size_ * ratio, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(QColor::fromRgb(layout::kPlotColour));
    if (kept_ != nullptr || family_) {
      QPainter painter(&image_);
      PaintShapeLayers(painter, ShapeLayers::kBeneath, {}, {});
    }
  }
  return image_;
}

void PlotArea::FollowDrawing(std::size_t generation) {
  if (generation_ != generation || kept_painted_ != KeptIdentity(kept_) ||
      family_painted_ != family_identity_ || image_size_ != contentsRect().size()) {
    ResetImage();
    generation_ = generation;
    kept_painted_ = KeptIdentity(kept_);
    family_painted_ = family_identity_;
    readout_->hide();  // it read a drawing that is gone
  }
}

void PlotArea::PaintBatch(const ShapeBatch& batch) {
  FollowDrawing(batch.generation);
  if (!family_) PaintIntoImage(batch.shapes, batch.texts);
}

void PlotArea::Refresh() {
  plot_.PassOn();
  FollowDrawing(plot_.Generation());
  if (!family_ && painted_ < plot_.Shapes().size()) {
    PaintIntoImage(plot_.Shapes().subspan(painted_), plot_.Texts());
    painted_ = plot_.Shapes().size();
  }
  PlaceLegend();
  update();
}

// The legend's words in the captions' font, each line's wrapped within half the plot area's
// width, a swatch of its run's colour before its first line, on the plot's colour in a thin
// frame; a sweep's colour bar below them, its two end values under its two ends.
void PlotArea::PlaceLegend() {
  legend_place_ = {};
  const PlotLegend& legend = ShownLegend();
  if (legend.empty()) return;
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  const int swatch = line;
  const int widest = std::max(contentsRect().width() / 2 - swatch - 2 * kLegendPadding, line);
  int width = 0;
  int lines = 0;
  for (const LegendLine& shown : legend.lines) {
    // A title has no swatch: its words may take the swatch's room too.
    const int indent = shown.colour.isValid() ? 0 : swatch;
    legend_place_.lines.push_back(WrappedWords(shown.text, metrics, widest + indent));
    for (const QString& words : legend_place_.lines.back()) {
      width = std::max(width, metrics.horizontalAdvance(words) - indent);
    }
    lines += static_cast<int>(legend_place_.lines.back().size());
  }
  QSize bar;
  if (legend.bar) {
    const int ends = metrics.horizontalAdvance(legend.bar->first) +
                     metrics.horizontalAdvance(legend.bar->last) + line;
    bar = QSize(std::max({width + swatch, ends, 8 * line}), line);
    width = std::max(width, bar.width() - swatch);
  }
  // A pixel to spare: a picture at print resolution sets the words a little wider.
  const QSize words(width + 1, line * lines);
  const int bar_height = legend.bar ? bar.height() + line + kLegendPadding : 0;
  const QSize size(swatch + words.width() + 2 * kLegendPadding,
                   words.height() + bar_height + 2 * kLegendPadding);
  const LegendRoom room{plot_.Width(), plot_.Height(),
                        static_cast<float>(size.width() / pixels_per_twip_),
                        static_cast<float>(size.height() / pixels_per_twip_)};
  const LegendBox box = LegendBoxAt(LegendCornerFor(room), room);
  const QPoint at = contentsRect().topLeft() +
                    QPointF(box.left * pixels_per_twip_, box.top * pixels_per_twip_).toPoint();
  legend_place_.box = QRect(at, size);
  legend_place_.words = QRect(at + QPoint(kLegendPadding + swatch, kLegendPadding), words);
  if (legend.bar) {
    legend_place_.bar =
        QRect(at + QPoint(kLegendPadding, kLegendPadding + words.height() + kLegendPadding), bar);
  }
}

// Counts only what the drawing added since the last count, unless the drawings, the sweep
// shown, the plot area's size or the legend's changed.
Corner PlotArea::LegendCornerFor(const LegendRoom& room) {
  const std::size_t kept = KeptIdentity(kept_);
  if (!tally_ || tallied_generation_ != plot_.Generation() || tallied_kept_ != kept ||
      tallied_family_ != family_identity_ || tallied_room_ != room ||
      tallied_shapes_ > plot_.Shapes().size()) {
    tally_.emplace(room);
    if (summary_) {
      tally_->Count(ShapesOfSummary(LayOutSummary(*summary_, plot_.Width(), plot_.Height())));
    } else if (family_) {
      family_->Count(*tally_);
    } else if (kept_ != nullptr) {
      tally_->Count(kept_->Shapes());
    }
    tallied_generation_ = plot_.Generation();
    tallied_kept_ = kept;
    tallied_family_ = family_identity_;
    tallied_room_ = room;
    tallied_shapes_ = 0;
  }
  // A sweep shown hides the drawing, whose shapes are then no one's.
  if (!family_) tally_->Count(plot_.Shapes().subspan(tallied_shapes_));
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

// What lies beneath (the kept run in grey, or the sweep shown in its colours), or `shapes` of
// the drawing, or both, in twips from the painter's origin at the drawing's top-left corner.
// A sweep shown takes the place of the drawing.
void PlotArea::PaintShapeLayers(QPainter& painter, ShapeLayers layers,
                                std::span<const cgene::Shape> shapes,
                                const std::vector<std::string>& texts) const {
  painter.setFont(font());
  if (family_) {
    if (layers == ShapeLayers::kDrawing) return;
    if (summary_) {
      PaintSummary(painter, LayOutSummary(*summary_, plot_.Width(), plot_.Height()),
                   pixels_per_twip_);
    } else {
      family_->Paint(painter, pixels_per_twip_);
    }
    return;
  }
  if (layers != ShapeLayers::kDrawing && kept_ != nullptr) {
    PaintShapes(painter, *kept_, 0, pixels_per_twip_, QColor::fromRgba(kKeptColour));
  }
  if (layers != ShapeLayers::kBeneath) PaintShapes(painter, shapes, texts, pixels_per_twip_);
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
  const PlotLegend& legend = ShownLegend();
  int top = words.top();
  for (std::size_t n = 0; n < legend_place_.lines.size(); ++n) {
    const QColor& colour = legend.lines[n].colour;
    int left = legend_place_.box.left() + kLegendPadding;
    if (colour.isValid()) {
      painter.setPen(QPen(colour, 2));
      painter.drawLine(legend_place_.box.left() + 4, top + line / 2, words.left() - 3,
                       top + line / 2);
      left = words.left();
    }
    painter.setPen(Qt::black);
    for (const QString& shown : legend_place_.lines[n]) {
      painter.drawText(QPoint(left, top + metrics.ascent()), shown);
      top += line;
    }
  }
  if (legend.bar) PaintColourBar(painter, *legend.bar);
  painter.restore();
}

// The bar in the colours of the runs from the first to the last, framed, with the first run's
// values under its left end and the last run's under its right end.
void PlotArea::PaintColourBar(QPainter& painter, const ColourBar& bar) const {
  const QRect& place = legend_place_.bar;
  QLinearGradient colours(place.topLeft(), place.topRight());
  for (std::size_t stop = 0; stop < bar.colours.size(); ++stop) {
    colours.setColorAt(static_cast<double>(stop) / static_cast<double>(bar.colours.size() - 1),
                       bar.colours[stop]);
  }
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(colours);
  painter.drawRect(place.adjusted(0, 0, -1, -1));
  const QFontMetrics metrics(font());
  const int baseline = place.bottom() + 1 + metrics.ascent();
  painter.drawText(QPoint(place.left(), baseline), bar.first);
  painter.drawText(QPoint(place.right() + 1 - metrics.horizontalAdvance(bar.last), baseline),
                   bar.last);
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
  ShowReadout(event->position().toPoint());
  QFrame::mouseMoveEvent(event);
}

void PlotArea::leaveEvent(QEvent* event) {
  readout_->hide();
  QFrame::leaveEvent(event);
}

QString PlotArea::ReadingNear(const QPointF& twips) {
  const auto x = static_cast<float>(twips.x());
  const auto y = static_cast<float>(twips.y());
  const auto radius = static_cast<float>(kReadoutPixels / pixels_per_twip_);
  if (summary_) return {};  // the summary's points are read in its table
  if (family_) {
    const auto reading = family_->Nearest(x, y, radius);
    return reading ? ReadingText(reading->point) + "\n" + reading->run : QString();
  }
  if (index_generation_ != plot_.Generation() || index_markers_ != plot_.Markers().size()) {
    index_ = PointIndex(plot_, decimal_mark_);
    index_generation_ = plot_.Generation();
    index_markers_ = plot_.Markers().size();
  }
  const auto reading = index_.Nearest(x, y, radius);
  return reading ? ReadingText(*reading) : QString();
}

void PlotArea::ShowReadout(const QPoint& at) {
  const QString text = ReadingNear(QPointF(at - contentsRect().topLeft()) / pixels_per_twip_);
  if (text.isEmpty()) {
    readout_->hide();
    return;
  }
  readout_->setText(text);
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
