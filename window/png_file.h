// A picture as the bytes of a PNG file, written straight with zlib. A picture of the window is
// flat colours and thin lines, which deflate packs well as they stand: no per-row choice of
// filters as the toolkit's general image writer makes, which costs it most of its time.
#pragma once

#include <QImage>
#include <string>

namespace cgene::view {

// RGB, or RGBA when the image has an alpha channel, 8 bits a channel, with the image's
// resolution; empty when it cannot be made.
std::string PngFile(const QImage& image);

}  // namespace cgene::view
