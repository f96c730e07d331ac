// The plot area: shows the workbench's display list from a backing image, so that its drawing
// survives covering, uncovering and minimising, and paints only what a run added. A run kept
// to compare with lies beneath in grey, named in a legend; a sweep shown takes the drawing's
// place, its runs in their colours with a legend of their values, or its summary. The pointer
// reads the marker under it.
#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "run/display_list.h"
#include "run/point_index.h"
#include "run/shape_relay.h"
#include "window/plot_legend.h"
#include "window/sweep_family.h"
#include "workbench/sweep/sweep_summary.h"
#include "workbench/view/legend_corner.h"

namespace cgene::view {

class PlotArea final : public QFrame, private ShapeSink {
  Q_OBJECT

 public:
  // A kept run's drawing beneath the runs that follow it.
  static constexpr QRgb kKeptColour = 0xFFA8A8A8;
  // How near the pointer a marker must lie to be read.
  static constexpr double kReadoutPixels = 6;

  // The sunken frame about the drawing, in pixels.
  static constexpr int kFrameWidth = 2;

  // The pointer reads a point's line with decimal_mark, as the run's data file writes it.
  PlotArea(DisplayList& plot, double pixels_per_twip, QWidget* parent, char decimal_mark = '.');
  ~PlotArea() override;

  // Sizes the drawing for an inner area of `inner` pixels: the models draw in its twips,
  // whatever the screen's resolution. A size that is already right is not set again, so that
  // a run on another thread may read it meanwhile.
  static void SizeDrawing(DisplayList& plot, QSize inner, double pixels_per_twip);

  // Brings the backing image up to date with the display list.
  void Refresh();
  double PixelsPerTwip() const { return pixels_per_twip_; }
  // While set, the plot area paints from its shapes rather than from its backing image, so a
  // picture at any resolution is drawn at that resolution.
  void PaintFromShapes(bool from_shapes) { from_shapes_ = from_shapes; }
  // From now on the backing image takes each shape as the run draws it and the display list
  // keeps none: for a window whose only picture is its own, the pixels it shows. The pointer
  // then reads nothing, and a picture painted from shapes holds none of them.
  void PaintAsDrawn() { plot_.PassOnTo(this); }
  // Paints into the backing image a batch of shapes handed on as drawn, by a run on another
  // thread through the relay or by one on this thread, reading nothing of the display list,
  // which the run goes on changing.
  void PaintBatch(const ShapeBatch& batch);
  // The kept run to paint beneath (none when null) and the legend's lines, the kept run's
  // first: shown from the next Refresh on.
  void ShowKept(const DisplayList* kept, const QStringList& legend);
  // The sweep to show in place of the drawing and the kept run (none when null), from the next
  // Refresh on; it must stay until another is shown.
  void ShowSweep(const SweepResult* sweep);
  // The summary of the sweep shown to draw in place of its family (none when null), from the
  // next Refresh on; showing another sweep, or none, takes it away.
  void ShowSummary(const SweepSummary* summary);
  bool ShowsSummary() const { return summary_.has_value(); }
  // The words of the legend shown, a line each.
  QStringList Legend() const;
  // The legend as it stands since the last Refresh, in the plot area's pixels: its framed box,
  // in the corner where it hides the fewest shapes of the runs shown, and each line's words
  // wrapped into lines within the box's words (a title without a swatch may reach left of
  // them); a sweep's colour bar below them; an empty box when there is no legend.
  struct LegendPlace {
    QRect box;
    QRect words;
    std::vector<QStringList> lines;
    QRect bar;
  };
  const LegendPlace& LegendPlacement() const { return legend_place_; }
  // Takes the reading of a point away, before a menu or a picture.
  void HideReadout() { readout_->hide(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Starts the backing image afresh, for the inner area's size; it is made at its first use.
  void ResetImage();
  QImage& Image();
  // Brings the backing image up to the drawing of that generation before painting on it.
  void FollowDrawing(std::size_t generation);
  void Take(const ShapeBatch& batch) override { PaintBatch(batch); }
  // The plot area's layers from the bottom up: the ground, the kept run in grey (or the sweep
  // shown in its colours, in place of the drawing), the drawing, the legend, and over them all the
  // point readout, a label of its own so that it is read out as text. PaintLayers paints the first
  // four, onto the screen or a picture: the first three as the backing image holds them, or anew
  // from their shapes for a picture at its own resolution. PaintIntoImage adds the drawing's shapes
  // to the backing image as they come.
  void PaintLayers(QPainter& painter);
  void PaintIntoImage(std::span<const cgene::Shape> shapes, const std::vector<std::string>& texts);
  enum class ShapeLayers { kBeneath, kDrawing, kBoth };
  void PaintShapeLayers(QPainter& painter, ShapeLayers layers, std::span<const cgene::Shape> shapes,
                        const std::vector<std::string>& texts) const;
  const PlotLegend& ShownLegend() const;
  void PlaceLegend();
  Corner LegendCornerFor(const LegendRoom& room);
  void PaintLegend(QPainter& painter) const;
  void PaintColourBar(QPainter& painter, const ColourBar& bar) const;
  // The text of the reading nearest the pointer at `twips`, empty when none is near.
  QString ReadingNear(const QPointF& twips);
  void ShowReadout(const QPoint& at);

  DisplayList& plot_;
  char decimal_mark_;
  double pixels_per_twip_;
  QImage image_;
  QSize image_size_;
  std::size_t painted_ = 0;
  bool from_shapes_ = false;
  std::size_t generation_ = static_cast<std::size_t>(-1);
  const DisplayList* kept_ = nullptr;
  // What the backing image holds of the kept run: its drawing's generation and size.
  std::size_t kept_painted_ = static_cast<std::size_t>(-1);
  PlotLegend kept_legend_;
  // The sweep shown, and a number that tells it from the one before.
  std::optional<SweepFamily> family_;
  PlotLegend family_legend_;
  std::size_t family_identity_ = 0;
  std::size_t family_painted_ = 0;
  // The summary shown in place of the family, and its legend.
  std::optional<SweepSummary> summary_;
  PlotLegend summary_legend_;
  LegendPlace legend_place_;
  // The shapes under the legend's four places, counted for the drawings and the room named
  // here, up to the shape `tallied_shapes_` of the drawing.
  std::optional<LegendCornerTally> tally_;
  std::size_t tallied_generation_ = 0;
  std::size_t tallied_kept_ = 0;
  std::size_t tallied_family_ = 0;
  LegendRoom tallied_room_{};
  std::size_t tallied_shapes_ = 0;
  // Built at the first reading after a run, from the markers the run kept.
  PointIndex index_;
  std::size_t index_generation_ = static_cast<std::size_t>(-1);
  std::size_t index_markers_ = 0;
  QLabel* readout_ = nullptr;
};

}  // namespace cgene::view
