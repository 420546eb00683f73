/*
 * Turns the active scene into canvas calls once per Draw. World drawables are first gathered and
 * sorted by depth, and sprites are placed before anything is painted, so the background fill can
 * leave out what opaque sprites will cover. The items are then painted in sorted order, with the
 * UI over them. Images come from the atlas and labels from the canvas; a copy at exact size is
 * preferred, with a scaled copy as the fallback. The member vectors carry one frame's state
 * between these steps, so the order of calls in Draw matters.
 */
#include "platform/web/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/LayoutRect.h"
#include "platform/SceneObject.h"
#include "platform/UIGraphic.h"
#include "platform/UISystem.h"
#include "platform/WorldLine.h"
#include "platform/WorldSprite.h"
#include "platform/WorldText.h"
#include "platform/image/PixelRegions.h"
#include "platform/web/CanvasAtlas.h"

namespace eg {
namespace {

// Clamps before rounding, so an overbright or negative channel cannot wrap in the byte: 0.5 gives
// 128, 1.7 gives 255.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
ByteColour Bytes(Rgba c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Text sizes are rounded to whole pixels, coarser when large, so that a
// growing label is not made again at every frame; the rest is scaling.
// Within a few percent of its made size a label is copied unscaled: the
// difference does not show, and scaling costs twice as much.
float NativeOr(float k) { return std::fabs(k - 1) < 0.04f ? 1.0f : k; }

// Halves round up: 50 becomes 13 * 4 = 52, and 100 becomes 13 * 8 = 104. Below one pixel the
// result is 0, which callers must test before dividing by it.
int QuantizedPixels(float pixels) {
  if (pixels < 1) return 0;
  if (pixels <= 40) return int(std::lround(pixels));
  if (pixels <= 96) return int(std::lround(pixels / 4)) * 4;
  return int(std::lround(pixels / 8)) * 8;
}

}  // namespace

void CanvasDrawer::Draw(const Engine& engine, const PixelRect& area) {
  area_ = area;
  // Zero means not yet asked; the ratio is kept for later frames, and DrawWorldText divides by it.
  if (lineHeightRatio_ == 0) lineHeightRatio_ = canvas_.LineHeightRatio();
  atlas_.NextFrame();
  canvas_.Begin(area);
  const Scene* scene = engine.ActiveScene();
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  const Rgba bg = camera ? camera->background : Rgba{0, 0, 0, 1};
  items_.clear();
  covers_.clear();
  if (scene && camera && camera->viewSize > 0) {
    const Vec3 c = camera->Object().Position();
    // viewSize is half the visible height in world units: an area 1900 pixels high with a viewSize
    // of 9.5 gives 100 pixels per unit. The width shown follows from the area's shape.
    const View v{c.x, c.y, float(area.h) / (2 * camera->viewSize), float(area.w) / 2, float(area.h) / 2};
    // Must run before FillBackground, which reads the covers_ gathered here.
    CollectWorld(*scene, v);
    FillBackground(bg);
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item& it = items_[i];
      if (it.kind == Kind::Sprite) DrawSprite(placed_[i]);
      else if (it.kind == Kind::Line) DrawLine(*static_cast<const WorldLine*>(it.what), v);
      else DrawWorldText(*static_cast<const WorldText*>(it.what), v);
    }
  } else {
    // With no world to draw covers_ is still empty, so no part of the area is left out of the
    // fill.
    FillBackground(bg);
  }
  if (scene) DrawUi(*scene);
  canvas_.End();
}

// Works in two passes: the first lists and sorts the drawables, the second places the sprites and
// notes which rectangles they hide. Lines and texts keep an empty Placed, so that items_ and
// placed_ share their indices.
void CanvasDrawer::CollectWorld(const Scene& scene, const View& v) {
  for (const auto& object : scene.Objects()) {
    if (object->IsDestroyed() || !object->ActiveInTree()) continue;
    for (const auto& b : object->Behaviours()) {
      const Behaviour* p = b.get();
      if (dynamic_cast<const WorldSprite*>(p)) {
        items_.push_back({object->Position().z, object->Order(), Kind::Sprite, p});
      } else if (auto* line = dynamic_cast<const WorldLine*>(p)) {
        // Line points are in world space; their depth is where they are drawn.
        items_.push_back({(line->points[0].z + line->points[1].z) / 2, object->Order(), Kind::Line, p});
      } else if (dynamic_cast<const WorldText*>(p)) {
        items_.push_back({object->Position().z, object->Order(), Kind::Text, p});
      }
    }
  }
  // Drawables equal in both depth and order, such as two on one object, keep the order they were
  // found in, so they do not swap between frames.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;  // far first
    return a.order < b.order;
  });
  // Sized only after the sort, since placed_ is matched to items_ by index; assigning also clears
  // last frame's placements.
  placed_.assign(items_.size(), Placed{});
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].kind != Kind::Sprite) continue;
    Placed& p = placed_[i];
    // Place can fail after filling part of p, so the image is reset to 0, which DrawSprite skips.
    // Such a sprite must not enter covers_ either, or a hole would stay in the background.
    if (!Place(*static_cast<const WorldSprite*>(items_[i].what), v, p)) p.image = 0;
    else if (p.exact && p.opaque)
      covers_.push_back({int(p.copy.x), int(p.copy.y), int(p.copy.w), int(p.copy.h)});
  }
}

void CanvasDrawer::FillBackground(Rgba bg) {
  // Only where no opaque tile will be copied: the board hides most of the
  // screen, and every pixel filled is one more to raster.
  PixelRegions::Uncovered(area_.w, area_.h, covers_, rects_);
  ByteColour c = Bytes(bg);
  // The fill is opaque whatever alpha the camera's colour has.
  c.a = 255;
  canvas_.FillRects(rects_, c);
}

// x and y are the centre. The longer full side serves as the reach in each direction, more than
// the half diagonal at any angle: a 100 by 100 square reaches about 71 and is given 100.
bool CanvasDrawer::Visible(float x, float y, float w, float h) const {
  const float r = std::max(std::fabs(w), std::fabs(h));  // generous for rotation
  return x + r >= 0 && y + r >= 0 && x - r <= float(area_.w) && y - r <= float(area_.h);
}

// Decides how a sprite is copied without drawing it. The exact image is tried first, then the
// whole art scaled, turned or mirrored; false means there is nothing to draw, and out may then be
// partly filled.
bool CanvasDrawer::Place(const WorldSprite& s, const View& v, Placed& out) {
  if (s.sprite.empty() || s.color.a <= 0) return false;
  const SceneObject& o = s.Object();
  const Vec3 p = o.Position(), scale = o.WorldScale();
  const float w = s.width * scale.x * v.ppu, h = s.height * scale.y * v.ppu;
  const float x = v.X(p.x), y = v.Y(p.y);
  if (w == 0 || h == 0 || !Visible(x, y, w, h)) return false;
  // The canvas's y runs down while the world's runs up, so the turn changes sign.
  const float angle = -o.WorldRotation();
  Rgba c = s.color;
  c.r *= s.shade, c.g *= s.shade, c.b *= s.shade;
  const ByteColour tint = Bytes(c);
  // At rest (no tween scaling it, no rotation) a sprite is copied from an
  // image of its exact size, its steady tint baked in.
  const bool atRest = angle == 0 && w > 0 && h > 0 && std::fabs(scale.x - 1) < 1e-3f && std::fabs(scale.y - 1) < 1e-3f;
  // Whole pixels from rounded edges, so that neighbouring cells meet
  // without a seam whatever their fractional size.
  const float hw = std::fabs(w) / 2, hh = std::fabs(h) / 2;
  // For cells 70.4 wide with edges at 0, 70.4 and 140.8, the copies span 0 to 70 and 70 to 141.
  // Rounding the width by itself would give 70 twice and drift from the edges.
  const int x0 = int(std::lround(x - hw)), y0 = int(std::lround(y - hh));
  const int iw = int(std::lround(x + hw)) - x0, ih = int(std::lround(y + hh)) - y0;
  ExactSprite exact = atRest ? atlas_.Sized(s.sprite, iw, ih, tint) : ExactSprite{};
  CanvasCopy& copy = out.copy;
  if (exact.sprite) {
    out.exact = true;
    copy.x = float(x0), copy.y = float(y0);
    copy.w = float(iw), copy.h = float(ih);
  } else {
    exact = atlas_.Whole(s.sprite, tint);
    if (!exact.sprite) return false;
    // A negative scale becomes a positive size plus a flip, and the centre becomes the upper left
    // corner.
    copy.x = x - std::fabs(w) / 2, copy.y = y - std::fabs(h) / 2, copy.w = std::fabs(w), copy.h = std::fabs(h);
    copy.angle = angle;
    copy.flipX = w < 0, copy.flipY = h < 0;
  }
  out.image = exact.sprite->image.id;
  // Opaque art under a see-through tint is blended like any other.
  out.opaque = exact.sprite->opaque && tint.a == 255;
  // An image with the tint baked in gets the default colour, or it would be tinted twice.
  copy.tint = exact.tinted ? ByteColour{} : tint;
  copy.alpha = c.a;
  if (s.light.a > 0) PlaceGlow(s, iw, ih, out);
  return out.image != 0;
}

// Looks the light up the same way as the sprite, so out.exact must be settled first and both share
// one rectangle. Without an image the glow stays 0 and DrawSprite leaves it out.
void CanvasDrawer::PlaceGlow(const WorldSprite& s, int w, int h, Placed& out) {
  const ByteColour light = Bytes(s.light);
  const ExactSprite glow = out.exact ? atlas_.Sized(s.sprite, w, h, light) : atlas_.Whole(s.sprite, light);
  if (!glow.sprite) return;
  out.glow = glow.sprite->image.id;
  out.glowTint = glow.tinted ? ByteColour{} : light;
  out.glowAlpha = s.light.a;
}

void CanvasDrawer::DrawSprite(const Placed& p) {
  if (!p.image) return;
  // CopyExact takes no tint, so an exact image whose tint is not baked in goes through Copy. The
  // casts lose nothing, as exact positions are whole pixels.
  if (p.exact && p.copy.tint.IsWhite()) canvas_.CopyExact(p.image, int(p.copy.x), int(p.copy.y), p.copy.alpha);
  else canvas_.Copy(p.image, p.copy);
  if (!p.glow) return;
  CanvasCopy glow = p.copy;
  glow.tint = p.glowTint;
  glow.alpha = p.glowAlpha;
  glow.additive = true;
  if (p.exact && glow.tint.IsWhite()) canvas_.CopyExact(p.glow, int(glow.x), int(glow.y), glow.alpha, true);
  else canvas_.Copy(p.glow, glow);
}

void CanvasDrawer::DrawLine(const WorldLine& l, const View& v) {
  if (l.color.a <= 0 || l.width <= 0) return;
  const float ax = v.X(l.points[0].x), ay = v.Y(l.points[0].y);
  const float bx = v.X(l.points[1].x), by = v.Y(l.points[1].y);
  const float len = std::hypot(bx - ax, by - ay);
  // Ends that coincide give no direction, and the division below would be by zero.
  if (len <= 0) return;
  const float half = l.width * v.ppu / 2;
  // The normal scaled to half the width: a line from (0, 0) to (10, 0) with half 2 gets corners at
  // y = 2 and y = -2.
  const float nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
  const Vec2 quad[4] = {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
  canvas_.FillPolygon(quad, 4, Bytes(l.color));
}

void CanvasDrawer::CopyText(const CanvasImage& image, float x, float y, float k, float alpha) {
  // Comparing exactly is sound because NativeOr returns 1 itself for near sizes.
  if (k == 1) {
    canvas_.CopyExact(image.id, int(std::round(x)), int(std::round(y)), alpha);
    return;
  }
  CanvasCopy copy;
  copy.x = std::round(x), copy.y = std::round(y);
  copy.w = float(image.width) * k, copy.h = float(image.height) * k;
  copy.alpha = alpha;
  canvas_.Copy(image.id, copy);
}

void CanvasDrawer::DrawWorldText(const WorldText& t, const View& v) {
  if (t.text.empty() || t.color.a <= 0) return;
  const SceneObject& o = t.Object();
  const Vec3 p = o.Position();
  const float linePx = t.size * std::fabs(o.WorldScale().y) * v.ppu;
  // The text's size is a line height, while the canvas wants font pixels: a 60 pixel line with a
  // ratio of 1.2 gives 50.
  const float pixels = linePx / lineHeightRatio_;
  const int q = QuantizedPixels(pixels);
  const float x = v.X(p.x), y = v.Y(p.y);
  // The width is a rough guess from the text's length, so that a label off the screen is dropped
  // before its image is made.
  if (q <= 0 || !Visible(x, y, linePx * float(t.text.size()), linePx)) return;
  // A black rim keeps small labels legible on any tile.
  const int rim = std::max(1, int(std::lround(float(q) * t.rim)));
  const CanvasImage image = canvas_.Text(t.text, q, t.bold, 0, 1, rim, Bytes(t.color));
  if (!image.id) return;
  // At 50 pixels the label is made at 52 and k = 0.96 becomes 1; at 42 it is made at 44 and k =
  // 0.95 stays, so it is scaled.
  float k = NativeOr(pixels / float(q));
  // Applied after NativeOr, so that snapping to 1 cannot push the label past its limit.
  if (t.maxWidth > 0 && image.width > 0) k = std::min(k, t.maxWidth * v.ppu / float(image.width));
  CopyText(image, x - float(image.width) * k / 2, y - float(image.height) * k / 2, k, t.color.a);
}

void CanvasDrawer::DrawUi(const Scene& scene) {
  for (SceneObject* o : UISystem::DrawOrder(scene)) {
    const LayoutRect* rt = o->FindBehaviour<LayoutRect>();
    if (!rt) continue;
    for (const auto& b : o->Behaviours()) {
      if (auto* image = dynamic_cast<const UIImage*>(b.get())) DrawImage(*image, *rt);
      else if (auto* text = dynamic_cast<const UIText*>(b.get())) DrawText(*text, *rt);
    }
  }
}

void CanvasDrawer::DrawSliced(const CanvasSprite& sprite, float x, float y, float w, float h, float corner,
                              Rgba tint) {
  // Corners shrink to fit a small box: a corner of 20 in a width of 30 becomes 15, leaving a
  // middle column of no width, which the loop skips.
  const float c = std::min({corner, w / 2, h / 2});
  const int s = sprite.slice, sw = sprite.image.width, sh = sprite.image.height;
  const int sx[4] = {0, s, sw - s, sw};
  const int sy[4] = {0, s, sh - s, sh};
  const float dx[4] = {x, x + c, x + w - c, x + w};
  const float dy[4] = {y, y + c, y + h - c, y + h};
  CanvasCopy copy;
  copy.tint = Bytes(tint);
  copy.alpha = tint.a;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      copy.sx = sx[i], copy.sy = sy[j], copy.sw = sx[i + 1] - sx[i], copy.sh = sy[j + 1] - sy[j];
      copy.x = dx[i], copy.y = dy[j], copy.w = dx[i + 1] - dx[i], copy.h = dy[j + 1] - dy[j];
      if (copy.w > 0 && copy.h > 0 && copy.sw > 0 && copy.sh > 0) canvas_.Copy(sprite.image.id, copy);
    }
}

void CanvasDrawer::DrawImage(const UIImage& image, const LayoutRect& rt) {
  if (image.color.a <= 0) return;
  const Rect r = rt.ScreenRect();
  if (r.width <= 0 || r.height <= 0) return;
  // Layout rectangles are measured from the bottom, the canvas from the top: in an area 1920 high,
  // y = 100 with height 200 starts at 1620.
  const float x = r.x, y = float(area_.h) - (r.y + r.height);
  const float scale = rt.ScaleFactor();
  // In whole pixels, an image composed or resampled at the exact size is
  // one unscaled copy, where nine scaled pieces cost far more.
  const int x0 = int(std::lround(x)), y0 = int(std::lround(y));
  const int iw = int(std::lround(x + r.width)) - x0, ih = int(std::lround(y + r.height)) - y0;
  const ByteColour tint = Bytes(image.color);
  // An image without a sprite name is a plain fill with rounded corners, drawn with half the
  // corner size of named art.
  const CanvasSprite& base = image.sprite.empty() ? atlas_.RoundedFill() : atlas_.Get(image.sprite);
  if (!base.image.id) return;
  const float corner = image.sprite.empty() ? 0.5f * float(base.slice) * scale : float(base.slice) * scale;
  const ExactSprite exact = base.slice > 0 ? atlas_.Panel(image.sprite, iw, ih, corner, tint)
                                           : atlas_.Sized(image.sprite, iw, ih, tint);
  // A turned image (the prize wheel's disc) turns about its centre.
  const float angle = base.slice > 0 ? 0.0f : -rt.Object().WorldRotation();
  if (exact.sprite) {
    const float alpha = image.color.a;  // the blocker's opaque art is see-through
    // Only an upright image with its tint baked in can take the unscaled copy; the others need
    // Copy for the angle or the colour.
    if (exact.tinted && angle == 0) {
      canvas_.CopyExact(exact.sprite->image.id, x0, y0, alpha);
      return;
    }
    CanvasCopy copy;
    copy.x = float(x0), copy.y = float(y0), copy.w = float(iw), copy.h = float(ih);
    copy.alpha = alpha;
    if (!exact.tinted) copy.tint = tint;
    copy.angle = angle;
    canvas_.Copy(exact.sprite->image.id, copy);
    return;
  }
  // Bigger than the art, or no exact image: the art itself, scaled.
  if (base.slice > 0) {
    DrawSliced(base, x, y, r.width, r.height, corner, image.color);
    return;
  }
  CanvasCopy copy;
  copy.x = x, copy.y = y, copy.w = r.width, copy.h = r.height;
  copy.alpha = image.color.a;
  copy.tint = tint;
  copy.angle = angle;
  canvas_.Copy(base.image.id, copy);
}

void CanvasDrawer::DrawText(const UIText& text, const LayoutRect& rt) {
  if (text.text.empty() || text.color.a <= 0) return;
  const Rect r = rt.ScreenRect();
  const float pixels = text.fontSize * rt.ScaleFactor();
  const int q = QuantizedPixels(pixels);
  if (q <= 0) return;
  const float k = NativeOr(pixels / float(q));
  const int align = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? 2 : 1;
  const ByteColour colour = Bytes(text.color);
  CanvasImage image = canvas_.Text(text.text, q, text.bold, 0, align, 0, colour);
  // The first image is made unwrapped to measure it, with a pixel of slack for rounding. The wrap
  // width is divided by k because the image is scaled afterwards: 300 at k = 0.95 wraps at 315.
  if (image.id && r.width > 0 && float(image.width) * k > r.width + 1)  // too wide: wrap in the rectangle
    image = canvas_.Text(text.text, q, text.bold, int(r.width / k), align, 0, colour);
  if (!image.id) return;
  const float w = float(image.width) * k, h = float(image.height) * k;
  const float top = float(area_.h) - (r.y + r.height);
  float x = r.x + (r.width - w) / 2;
  if (align == 0) x = r.x;
  if (align == 2) x = r.x + r.width - w;
  // Centred vertically, so text taller than its rectangle spills equally above and below.
  CopyText(image, x, top + (r.height - h) / 2, k, text.color.a);
}

}  // namespace eg
