#pragma once
#include <cstdint>

#include "image/PixelRect.h"
#include "image/Rgba8.h"

namespace eg {

class CompositeImage;
struct TurnPlace;

// Someone else's 32-bit pixels (a window's, alpha or unused byte on top)
// drawn into within a clip: pictures copied unscaled and blended, and
// opaque fills. The blend is the one SDL's software blitter uses for
// per-pixel alpha, to the bit, so that what is drawn here and what SDL
// draws look the same: each channel (s·a >> 8) + (d·(255−a) >> 8), the top
// byte with 255 for a; a pixel of alpha 255 is copied and one of 0 leaves
// the pixel under it.
class PixelCanvas {
 public:
  PixelCanvas() = default;
  // pitch in pixels; clip in the pixels' own coordinates.
  PixelCanvas(uint32_t* pixels, int pitch, PixelRect clip) : pixels_(pixels), pitch_(pitch), clip_(clip) {}

  bool Valid() const { return pixels_ != nullptr; }
  const PixelRect& Clip() const { return clip_; }
  void SetClip(const PixelRect& clip) { clip_ = clip; }
  // The upper left w × h of the picture with its corner at (x, y).
  void Draw(const CompositeImage& image, int x, int y, int w, int h);
  void Draw(const CompositeImage& image, int x, int y);
  // Tinted (white: the same as Draw), the upper left w × h of it by default.
  // Art opaque as a whole is blended under a see-through white tint as SDL
  // blends a picture without alpha of its own (see BlendFaded).
  void Draw(const CompositeImage& image, int x, int y, Rgba8 tint, bool opaqueArt = false, int w = 1 << 30,
            int h = 1 << 30);
  // Turned about a point and tinted, each pixel mixed from the four of the
  // picture nearest where it comes from (see ImageTurn), then blended as
  // an unturned copy is.
  void DrawTurned(const CompositeImage& image, const TurnPlace& place, Rgba8 tint);
  void Fill(const PixelRect& r, uint32_t pixel);
  // The rectangle blended with one pixel, tinted (white: untinted): the
  // same as copying a picture of that pixel over it, a row buffer at a time.
  void BlendSolid(const PixelRect& r, uint32_t pixel, Rgba8 tint);

  static uint32_t Over(uint32_t src, uint32_t dst);
  // The same for n pixels in a row.
  static void Blend(const uint32_t* src, uint32_t* dst, int n);
  // The tinted blend, pixel by pixel and for n in a row.
  static uint32_t OverTinted(uint32_t src, uint32_t dst, Rgba8 tint);
  static void BlendTinted(const uint32_t* src, uint32_t* dst, int n, Rgba8 tint);
  // Opaque pixels at a fixed alpha, as SDL's blitter for a surface's own
  // alpha does it: red and blue together in 32 bits, then green, each
  // d + ((s − d)·alpha >> 8) with the borrows it makes; 128 is an average.
  static uint32_t OverFaded(uint32_t src, uint32_t dst, uint8_t alpha);
  static void BlendFaded(const uint32_t* src, uint32_t* dst, int n, uint8_t alpha);

 private:
  void DrawRuns(const CompositeImage& image, int x, int y, int w, int h, const Rgba8* tint,
                bool opaqueArt = false);
  // Some pixels of a row, each blended or tinted as a soft run is.
  static void BlendRow(const uint32_t* src, uint32_t* dst, int n, const Rgba8* tint);

  uint32_t* pixels_ = nullptr;
  int pitch_ = 0;
  PixelRect clip_;
};

}  // namespace eg
