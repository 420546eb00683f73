#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "image/PixelRect.h"

namespace eg {

// One thing a frame draws: what it draws (a key made of everything its
// pixels depend on, its place included), the pixels it may change, and
// whether it can be drawn clipped to any rectangle with the same pixels
// inside it. A scaled copy through a renderer may sample differently once
// clipped: such a part is only ever redrawn whole.
struct DrawnPart {
  uint64_t key = 0;
  PixelRect bounds;
  bool clips = true;
};

// The pixels of a frame that may differ from the last one's, given both
// frames' parts in drawing order. A pixel is left alone when the same parts
// cover it, in the same order: every part that came, went or changed (a
// piece that moved is one that went and one that came), and every one that
// now lies before one it was drawn after, is damage. The damage comes as a
// few disjoint rectangles, each holding whole every part that does not
// clip and touches it; redrawing those rectangles, every part that touches
// one in order and clipped to it, gives the whole frame's pixels.
class FrameDamage {
 public:
  // More rectangles than this are drawn as one round them all.
  static constexpr size_t kMostRects = 24;
  // Two rectangles are drawn as one when the pixels between them are fewer.
  static constexpr int kJoinSlack = 48 * 48;

  // The damage of `now` over `last` inside the area (origin at 0, 0).
  void Compare(const std::vector<DrawnPart>& last, const std::vector<DrawnPart>& now, int width,
               int height, std::vector<PixelRect>& out);
  // Rectangles made disjoint and few, and grown to hold whole every part
  // of `parts` that does not clip and touches one; all inside the area.
  static void Settle(std::vector<PixelRect>& rects, const std::vector<DrawnPart>& parts, int width,
                     int height);

  static bool Meet(const PixelRect& a, const PixelRect& b);
  static bool Holds(const PixelRect& outer, const PixelRect& inner);
  static PixelRect Union(const PixelRect& a, const PixelRect& b);
  static PixelRect Within(const PixelRect& r, int width, int height);

 private:
  // Kept between frames to spare allocations.
  std::vector<std::pair<uint64_t, uint32_t>> byKey_;
  std::vector<bool> taken_;
};

}  // namespace eg
