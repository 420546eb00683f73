#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vec2.h"
#include "image/AlphaMask.h"
#include "image/PixelRect.h"
#include "image/Rgba8.h"

namespace eg {

// An image the canvas keeps, by id (0: none), and its size in pixels.
struct CanvasImage {
  int id = 0;
  int width = 0;
  int height = 0;
};

// One copy of an image (or a part of it) into a box of the canvas.
struct CanvasCopy {
  int sx = 0, sy = 0, sw = 0, sh = 0;  // the part; sw = 0 copies it all
  float x = 0, y = 0, w = 0, h = 0;    // the box, in pixels of the game area
  float angle = 0;                     // degrees, clockwise, about the box's centre
  bool flipX = false, flipY = false;
  float alpha = 1;
  Rgba8 tint;  // multiplies the colour channels; white leaves them
  bool additive = false;
};

// The page's canvas through the page's 2D context (PageCanvas.js): images made
// once and copied, labels made once, the glyph masks of the fonts. The
// only code of the backend that talks to the canvas.
class PageCanvas {
 public:
  // The canvas of the CSS selector; false when the page has none.
  bool Open(const std::string& selector);
  // Sizes the canvas to its size on the page in device pixels; that size.
  PixelRect Fit();
  // Device pixels per CSS pixel.
  float Scale() const;

  // A frame in the game area: what is drawn goes inside it, at its origin,
  // scaled by SetScale's factor (1 but in a replay's viewer).
  void Begin(const PixelRect& area);
  void SetScale(float scale) { scale_ = scale; }
  void End();
  // Waits for the frame's pixels: a timing then covers the raster.
  void FinishRaster();
  void FrameDrawn(double drawMs, double rasterMs);

  void FillRects(const std::vector<PixelRect>& rects, Rgba8 colour);
  void FillPolygon(const Vec2* points, int count, Rgba8 colour);

  // An image from straight-alpha RGBA bytes.
  CanvasImage MakeImage(const uint8_t* rgba, int width, int height);
  void DropImage(int id);
  // The image unscaled at whole pixels: the fast path.
  void CopyExact(int id, int x, int y, float alpha, bool additive = false);
  void Copy(int id, const CanvasCopy& copy);

  // The image of a label in the colour, with a black rim of `rim` pixels;
  // align 0 left, 1 centre, 2 right; wrapWidth 0 breaks lines at "\n" only.
  // Made once and kept while it is used.
  CanvasImage Text(const std::string& utf8, int pixels, bool bold, int wrapWidth, int align, int rim,
                   Rgba8 colour);
  // Line height over the font size.
  float LineHeightRatio() const;

  // Whether the regular face has a glyph for the character.
  bool HasGlyph(char32_t codepoint) const;
  // The coverage of a line of text as the font draws it, not cropped.
  AlphaMask Coverage(const std::string& utf8, int pixels, bool bold) const;
 private:
  float scale_ = 1;
};

}  // namespace eg
