// Paints a display list, drawn in twips, onto any painter: the plot area's backing image, a
// PNG or an SVG picture.
#pragma once

#include <QPainter>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "run/display_list.h"

namespace cgene::view {

// Paints the shapes from index `from` on, scaling twips by `pixels_per_twip`, in `colour`
// (black unless a kept run is painted beneath) with lines one pixel of the window wide and the
// painter's font, text with a transparent background; "+" and "x" crisp, circles antialiased,
// except where a device pixel is a pixel of the window: there an "o" is a ring of whole pixels
// and the lines of an "x" as dark as those of a "+" (window/whole_pixel_markers.h).
void PaintShapes(QPainter& painter, const DisplayList& plot, std::size_t from,
                 double pixels_per_twip, const QColor& colour = Qt::black);
// The same for shapes handed on from a display list, their texts in `texts`.
void PaintShapes(QPainter& painter, std::span<const Shape> shapes,
                 const std::vector<std::string>& texts, double pixels_per_twip,
                 const QColor& colour = Qt::black);

}  // namespace cgene::view
