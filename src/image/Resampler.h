#pragma once
#include <cstdint>
#include <vector>

namespace eg {

// A rectangle of an RGBA8 image, in pixels.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where the nine slices of a nine-sliced image come from and go: edges 0 … 3
// along each axis, in source and in target pixels.
struct NineSlice {
  int sx[4], sy[4];
  int dx[4], dy[4];
  // Target box of slices i0 … i1 across and j0 … j1 down (inclusive).
  PixelBox Target(int i0, int i1, int j0, int j1) const {
    return {dx[i0], dy[j0], dx[i1 + 1] - dx[i0], dy[j1 + 1] - dy[j0]};
  }
  PixelBox Source(int i, int j) const { return {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}; }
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
  static NineSlice Slices(int sw, int sh, int slice, int dw, int dh, float corner);
  // Slices i0 … i1 across and j0 … j1 down as one image of the box they
  // cover, the same pixels as there in the whole.
  static std::vector<uint8_t> Composed(const std::vector<uint8_t>& src, int sw, const NineSlice& n, int i0, int i1,
                                       int j0, int j1);
  // Every pixel of the box the same; that pixel, as four bytes in memory order.
  static bool Uniform(const std::vector<uint8_t>& src, int sw, PixelBox box, uint32_t& pixel);
};

}  // namespace eg
