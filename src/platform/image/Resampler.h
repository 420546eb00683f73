#pragma once
#include <cstdint>
#include <vector>

namespace eg {

// A rectangle of an RGBA8 image, in pixels.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// Resampling of straight-alpha RGBA8 images, weighted by alpha so that
// transparent pixels do not darken the edges.
class Resampler {
 public:
  // Area average to a smaller size.
  static std::vector<uint8_t> Downscaled(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh);
  // Downscaled where both sides shrink, else stretched as a renderer's
  // linear scaling would draw it.
  static std::vector<uint8_t> Resized(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh);
  // The source box drawn into the target box of dst (dw wide): bilinear,
  // with several taps a pixel where it shrinks.
  static void Stretch(const std::vector<uint8_t>& src, int sw, PixelBox from, std::vector<uint8_t>& dst,
                      int dw, PixelBox to);
  // A nine-sliced image at an exact size: corners of `slice` source pixels
  // become `corner` target pixels, edges and the middle stretch.
  static std::vector<uint8_t> NineSliced(const std::vector<uint8_t>& src, int sw, int sh, int slice,
                                         int dw, int dh, float corner);
};

}  // namespace eg
