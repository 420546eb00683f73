#pragma once
#include <vector>

#include "engine/Vec2.h"
#include "image/PixelRect.h"

namespace eg {

// Regions of whole pixels as lists of rectangles, for drawing with plain
// fills: the software renderer fills rectangles far faster than it
// rasterises triangles.
class PixelRegions {
 public:
  // The parts of the w × h area that none of `covers` hides.
  static void Uncovered(int w, int h, const std::vector<PixelRect>& covers, std::vector<PixelRect>& out);
  // The pixels of the w × h area whose centres lie in the convex polygon,
  // one rectangle per run of rows with the same span.
  static void ConvexRows(const Vec2* points, int count, int w, int h, std::vector<PixelRect>& out);
};

}  // namespace eg
