#pragma once
#include <cstdint>

namespace eg {

class CompositeImage;

// Where a picture lands turned: its unturned upper left corner and the
// point it turns about, in the pixels it is drawn into, and the angle.
struct TurnPlace {
  double left = 0, top = 0;
  double centreX = 0, centreY = 0;
  double degrees = 0;  // clockwise on the screen
};

// A picture turned about a point, read back one row of the target at a
// time: each target pixel's centre is taken back into the picture and the
// four pixels round it are mixed (bilinear, on straight colours and alpha,
// as SDL's smooth rotation mixes them), so that no turned copy of the whole
// picture is ever made. Pixels past the picture's edges count as clear.
class ImageTurn {
 public:
  ImageTurn(const CompositeImage& image, const TurnPlace& place);

  // The target rows [top, bottom) narrowed to those the turned picture may touch.
  void Rows(int& top, int& bottom) const;
  // The stretch [from, to) of target row y within [left, right) that may
  // touch the picture; from >= to when none does. A little wide: the
  // pixels at its ends may come out clear.
  void Span(int y, int left, int right, int& from, int& to) const;
  // Target pixels [from, from + n) of row y, into out.
  void Sample(int y, int from, int n, uint32_t* out) const;

  // The mix of four neighbours, fx and fy the 256ths of the way from the
  // left and upper ones: each channel down each column, then across, both
  // truncated.
  static uint32_t Mix(uint32_t upperLeft, uint32_t upperRight, uint32_t lowerLeft,
                      uint32_t lowerRight, int fx, int fy);

 private:
  static constexpr int kFraction = 16;  // bits of a coordinate below the pixel
  // The picture's pixel at (x, y), clear outside it.
  uint32_t At(int64_t x, int64_t y) const;
  uint32_t SampleAt(int64_t u, int64_t v) const;

  const CompositeImage& image_;
  double cos_ = 1, sin_ = 0;
  // The picture's coordinates of the target's (0, 0) pixel centre, less half a pixel.
  double u0_ = 0, v0_ = 0;
};

}  // namespace eg
