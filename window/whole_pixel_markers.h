// Markers in whole pixels of their colour, for a device of one pixel per pixel of the window.
// There an antialiased "o" of a radius of little more than a pixel is a faint grey blur and a
// diagonal line one pixel wide touches its next pixel only at a corner, lighter than a "+";
// drawn pixel by pixel, the "o" is a crisp ring and the "x" as dark as the "+".
#pragma once

#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <cmath>
#include <vector>

namespace cgene::view {

// Whether the painter sets whole pixels of a raster device at one device pixel per pixel of the
// window, unscaled: there the markers are drawn pixel by pixel. An SVG, a print picture of
// several device pixels per pixel or a scaled screen keeps the painter's own shapes.
bool PaintsWholePixels(const QPainter& painter);

// The largest radius and half line drawn pixel by pixel: a marker's reach, with room to spare.
constexpr double kLargestWholePixelReach = 16;

// The ring of `radius` pixels about the centre of the anchor's pixel, as offsets from the
// anchor: one pixel wide and closed, each of its pixels beside two others across or down.
std::vector<QPoint> RingPixels(double radius);  // 0 <= radius <= the reach

// Whether the line from -half to +half, in whole pixels, runs at 45 degrees within the reach.
inline bool IsDiagonal(double hx, double hy) {
  return hx != 0 && (hx == hy || hx == -hy) && std::abs(hx) <= kLargestWholePixelReach;
}

// The diagonal line from -half to +half about the anchor: its pixels one to a column, and on
// every other pair of steps the same distance from the middle a pixel beside the step, so that
// the line holds as many pixels per unit of its length as a line across, and keeps its shape
// turned half round and mirrored.
std::vector<QPoint> DiagonalPixels(int hx, int hy);  // IsDiagonal(hx, hy)

// Adds the points of the pixels at the offsets from the anchor's pixel: an unantialiased
// painter's point at a pixel's whole coordinates sets that very pixel in its pen's colour.
void AddPixels(std::vector<QPointF>& points, QPointF anchor, const std::vector<QPoint>& offsets);

}  // namespace cgene::view
