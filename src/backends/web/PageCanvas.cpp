/*
 * Carries the backend's drawing calls over to the page's script as plain numbers and addresses in
 * wasm memory. The images live on the script's side and are known here by id. A call that also
 * yields a size leaves it in EgCanvas.out, which Fit, Text and Coverage read straight afterwards,
 * before another call can replace it. Several methods stop empty input here, so the script is not
 * asked to draw or make nothing.
 */
#include "backends/web/PageCanvas.h"

#include <emscripten.h>

// FillPolygon passes the address of the first x and a count of points. Padding or a further field
// in Vec2 would shift each point after the first; the same holds for PixelRect in FillRects.
static_assert(sizeof(eg::Vec2) == 2 * sizeof(float), "points go to the canvas as pairs of floats");
static_assert(sizeof(eg::PixelRect) == 4 * sizeof(int), "rectangles go to the canvas as four ints");

// The calls into PageCanvas.js. Pointers are offsets into the wasm memory,
// which the script reads through the heap views of the moment.
EM_JS(int, eg_canvas_open, (const char* selector), { return EgCanvas.open(UTF8ToString(selector)); });
EM_JS(void, eg_canvas_fit, (), { EgCanvas.fit(); });
EM_JS(float, eg_canvas_scale, (), { return EgCanvas.scale(); });
EM_JS(int, eg_canvas_out_width, (), { return EgCanvas.out.w; });
EM_JS(int, eg_canvas_out_height, (), { return EgCanvas.out.h; });
EM_JS(void, eg_canvas_begin, (int x, int y, int w, int h, float s), { EgCanvas.begin(x, y, w, h, s); });
EM_JS(void, eg_canvas_end, (), { EgCanvas.end(); });
EM_JS(void, eg_canvas_finish_raster, (), { EgCanvas.finishRaster(); });
EM_JS(void, eg_canvas_frame_drawn, (double drawMs, double rasterMs), { EgCanvas.frameDrawn(drawMs, rasterMs); });
EM_JS(void, eg_canvas_fill_rects, (const int* rects, int count, int r, int g, int b, int a),
      { EgCanvas.fillRects(rects, count, r, g, b, a); });
EM_JS(void, eg_canvas_fill_polygon, (const float* points, int count, int r, int g, int b, int a),
      { EgCanvas.fillPolygon(points, count, r, g, b, a); });
EM_JS(int, eg_canvas_make_image, (const uint8_t* rgba, int w, int h), { return EgCanvas.makeImage(rgba, w, h); });
EM_JS(void, eg_canvas_drop_image, (int id), { EgCanvas.dropImage(id); });
EM_JS(void, eg_canvas_draw_exact, (int id, int x, int y, float alpha, int additive),
      { EgCanvas.drawExact(id, x, y, alpha, additive); });
EM_JS(void, eg_canvas_draw,
      (int id, int sx, int sy, int sw, int sh, float x, float y, float w, float h, float angle, int flipX,
       int flipY, float alpha, int r, int g, int b, int additive),
      { EgCanvas.draw(id, sx, sy, sw, sh, x, y, w, h, angle, flipX, flipY, alpha, r, g, b, additive); });
// The text crosses as an address, unlike the selector in eg_canvas_open, which is made a string on
// the way; the script has to decode it itself.
EM_JS(int, eg_canvas_text,
      (const char* utf8, int px, int bold, int wrap, int align, int rim, int r, int g, int b),
      { return EgCanvas.text(utf8, px, bold, wrap, align, rim, r, g, b); });
EM_JS(float, eg_canvas_line_height_ratio, (), { return EgCanvas.lineHeightRatio(); });
EM_JS(int, eg_canvas_has_glyph, (int codepoint), { return EgCanvas.hasGlyph(codepoint); });
EM_JS(void, eg_canvas_rasterize, (const char* utf8, int px, int bold), { EgCanvas.rasterize(utf8, px, bold); });
EM_JS(void, eg_canvas_copy_mask, (uint8_t* bytes), { EgCanvas.copyMask(bytes); });

namespace eg {

bool PageCanvas::Open(const std::string& selector) { return eg_canvas_open(selector.c_str()) != 0; }

PixelRect PageCanvas::Fit() {
  // Has to run first: the size read below is the one this call leaves behind.
  eg_canvas_fit();
  return {0, 0, eg_canvas_out_width(), eg_canvas_out_height()};
}

float PageCanvas::Scale() const { return eg_canvas_scale(); }

// The scale is handed over only here, so a SetScale in the middle of a frame takes effect at the
// next Begin.
void PageCanvas::Begin(const PixelRect& area) { eg_canvas_begin(area.x, area.y, area.w, area.h, scale_); }
void PageCanvas::End() { eg_canvas_end(); }
void PageCanvas::FinishRaster() { eg_canvas_finish_raster(); }
void PageCanvas::FrameDrawn(double drawMs, double rasterMs) { eg_canvas_frame_drawn(drawMs, rasterMs); }

void PageCanvas::FillRects(const std::vector<PixelRect>& rects, Rgba8 c) {
  // An empty vector has no front to take the address of.
  if (rects.empty()) return;
  eg_canvas_fill_rects(&rects.front().x, int(rects.size()), c.r, c.g, c.b, c.a);
}

void PageCanvas::FillPolygon(const Vec2* points, int count, Rgba8 c) {
  // Fewer than three points enclose no area.
  if (count >= 3) eg_canvas_fill_polygon(&points->x, count, c.r, c.g, c.b, c.a);
}

CanvasImage PageCanvas::MakeImage(const uint8_t* rgba, int width, int height) {
  // The empty image has id 0, which DropImage passes over.
  if (width <= 0 || height <= 0) return {};
  return {eg_canvas_make_image(rgba, width, height), width, height};
}

void PageCanvas::DropImage(int id) {
  // Lets an image that was never made be dropped like any other.
  if (id > 0) eg_canvas_drop_image(id);
}

void PageCanvas::CopyExact(int id, int x, int y, float alpha, bool additive) {
  eg_canvas_draw_exact(id, x, y, alpha, additive);
}

void PageCanvas::Copy(int id, const CanvasCopy& c) {
  // The tint's own alpha is not sent: how see-through the copy is comes from c.alpha alone. The
  // flags cross as 0 or 1.
  eg_canvas_draw(id, c.sx, c.sy, c.sw, c.sh, c.x, c.y, c.w, c.h, c.angle, c.flipX, c.flipY, c.alpha, c.tint.r,
                 c.tint.g, c.tint.b, c.additive);
}

CanvasImage PageCanvas::Text(const std::string& utf8, int pixels, bool bold, int wrapWidth, int align, int rim,
                         Rgba8 colour) {
  if (utf8.empty() || pixels <= 0) return {};
  // The id is fetched before the size, since making the label is what sets the size read in the
  // next line.
  const int id = eg_canvas_text(utf8.c_str(), pixels, bold, wrapWidth, align, rim, colour.r, colour.g, colour.b);
  return {id, eg_canvas_out_width(), eg_canvas_out_height()};
}

float PageCanvas::LineHeightRatio() const { return eg_canvas_line_height_ratio(); }

bool PageCanvas::HasGlyph(char32_t codepoint) const { return eg_canvas_has_glyph(int(codepoint)) != 0; }

// Works in three steps because the buffer belongs to this side: the script draws the text, its
// size is read to allocate the bytes, and only then are they copied in.
AlphaMask PageCanvas::Coverage(const std::string& utf8, int pixels, bool bold) const {
  if (utf8.empty() || pixels <= 0) return {};
  eg_canvas_rasterize(utf8.c_str(), pixels, bold);
  const int w = eg_canvas_out_width(), h = eg_canvas_out_height();
  // One byte a pixel, row after row without gaps; the script gets no length, so this size must
  // match what it drew.
  std::vector<uint8_t> bytes(size_t(w) * size_t(h));
  eg_canvas_copy_mask(bytes.data());
  AlphaMask mask(w, h);
  // Bytes of 0 to 255 become coverage of 0 to 1: a byte of 51 gives 0.2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mask.Ref(x, y) = float(bytes[size_t(y * w + x)]) / 255.0f;
  return mask;
}

}  // namespace eg
