#include "backends/web/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "engine/WorldLine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"
#include "image/PixelRegions.h"
#include "draw/PixelView.h"
#include "draw/ScreenPlacement.h"
#include "backends/web/CanvasAtlas.h"

namespace eg {

void CanvasDrawer::Draw(const Engine& engine, const PixelRect& area) {
  area_ = area;
  if (lineHeightRatio_ == 0) lineHeightRatio_ = canvas_.LineHeightRatio();
  atlas_.NextFrame();
  canvas_.Begin(area);
  const Scene* scene = engine.ActiveScene();
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  const Rgba bg = camera ? camera->background : Rgba{0, 0, 0, 1};
  covers_.clear();
  if (scene && camera && camera->viewSize > 0) {
    const PixelView v(*camera, area.w, area.h);
    const std::vector<WorldDrawList::Item>& items = world_.Collect(*scene);
    PlaceWorld(items, v);
    FillBackground(bg);
    for (size_t i = 0; i < items.size(); ++i) {
      const WorldDrawList::Item& it = items[i];
      if (it.kind == WorldDrawList::Kind::Sprite) DrawSprite(placed_[i]);
      else if (it.kind == WorldDrawList::Kind::Line) DrawLine(*static_cast<const WorldLine*>(it.what), v);
      else DrawWorldText(*static_cast<const WorldText*>(it.what), v);
    }
  } else {
    FillBackground(bg);
  }
  if (scene) DrawUi(*scene);
  canvas_.End();
}

void CanvasDrawer::PlaceWorld(const std::vector<WorldDrawList::Item>& items, const PixelView& v) {
  placed_.assign(items.size(), Placed{});
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != WorldDrawList::Kind::Sprite) continue;
    Placed& p = placed_[i];
    if (!Place(*static_cast<const WorldSprite*>(items[i].what), v, p)) p.image = 0;
    else if (p.exact && p.opaque)
      covers_.push_back({int(p.copy.x), int(p.copy.y), int(p.copy.w), int(p.copy.h)});
  }
}

void CanvasDrawer::FillBackground(Rgba bg) {
  // Only where no opaque tile will be copied: the board hides most of the
  // screen, and every pixel filled is one more to raster.
  PixelRegions::Uncovered(area_.w, area_.h, covers_, rects_);
  Rgba8 c = Rgba8::Of(bg);
  c.a = 255;
  canvas_.FillRects(rects_, c);
}

bool CanvasDrawer::Place(const WorldSprite& s, const PixelView& v, Placed& out) {
  SpritePlace at;
  if (!ScreenPlacement::Sprite(s, v, at)) return false;
  const Rgba8 tint = Rgba8::Of(at.tint);
  const PixelRect& box = at.box;
  ExactSprite exact = at.atRest ? atlas_.Sized(s.sprite, box.w, box.h, tint) : ExactSprite{};
  CanvasCopy& copy = out.copy;
  if (exact.sprite) {
    out.exact = true;
    copy.x = float(box.x), copy.y = float(box.y);
    copy.w = float(box.w), copy.h = float(box.h);
  } else {
    exact = atlas_.Whole(s.sprite, tint);
    if (!exact.sprite) return false;
    copy.x = at.Left(), copy.y = at.Top(), copy.w = std::fabs(at.w), copy.h = std::fabs(at.h);
    copy.angle = at.angle;
    copy.flipX = at.w < 0, copy.flipY = at.h < 0;
  }
  out.image = exact.sprite->image.id;
  // Opaque art under a see-through tint is blended like any other.
  out.opaque = exact.sprite->opaque && tint.a == 255;
  copy.tint = exact.tinted ? Rgba8{} : tint;
  copy.alpha = at.tint.a;
  if (s.light.a > 0) PlaceGlow(s, box.w, box.h, out);
  return out.image != 0;
}

void CanvasDrawer::PlaceGlow(const WorldSprite& s, int w, int h, Placed& out) {
  const Rgba8 light = Rgba8::Of(s.light);
  const ExactSprite glow = out.exact ? atlas_.Sized(s.sprite, w, h, light) : atlas_.Whole(s.sprite, light);
  if (!glow.sprite) return;
  out.glow = glow.sprite->image.id;
  out.glowTint = glow.tinted ? Rgba8{} : light;
  out.glowAlpha = s.light.a;
}

void CanvasDrawer::DrawSprite(const Placed& p) {
  if (!p.image) return;
  if (p.exact && p.copy.tint.ColourIsWhite()) canvas_.CopyExact(p.image, int(p.copy.x), int(p.copy.y), p.copy.alpha);
  else canvas_.Copy(p.image, p.copy);
  if (!p.glow) return;
  CanvasCopy glow = p.copy;
  glow.tint = p.glowTint;
  glow.alpha = p.glowAlpha;
  glow.additive = true;
  if (p.exact && glow.tint.ColourIsWhite()) canvas_.CopyExact(p.glow, int(glow.x), int(glow.y), glow.alpha, true);
  else canvas_.Copy(p.glow, glow);
}

void CanvasDrawer::DrawLine(const WorldLine& l, const PixelView& v) {
  Vec2 quad[4];
  if (ScreenPlacement::LineQuad(l, v, quad)) canvas_.FillPolygon(quad, 4, Rgba8::Of(l.color));
}

void CanvasDrawer::CopyText(const CanvasImage& image, float x, float y, float k, float alpha) {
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

void CanvasDrawer::DrawWorldText(const WorldText& t, const PixelView& v) {
  if (t.text.empty() || t.color.a <= 0) return;
  const SceneObject& o = t.Object();
  const Vec3 p = o.Position();
  const float linePx = t.size * std::fabs(o.WorldScale().y) * v.PixelsPerUnit();
  const TextScale scale = ScreenPlacement::TextAt(linePx / lineHeightRatio_);
  const int q = scale.size;
  const float x = v.X(p.x), y = v.Y(p.y);
  if (q <= 0 || !v.Visible(x, y, linePx * float(t.text.size()), linePx)) return;
  // A black rim keeps small labels legible on any tile.
  const int rim = std::max(1, int(std::lround(float(q) * t.rim)));
  const CanvasImage image = canvas_.Text(t.text, q, t.bold, 0, 1, rim, Rgba8::Of(t.color));
  if (!image.id) return;
  float k = scale.k;
  if (t.maxWidth > 0 && image.width > 0) k = std::min(k, t.maxWidth * v.PixelsPerUnit() / float(image.width));
  CopyText(image, x - float(image.width) * k / 2, y - float(image.height) * k / 2, k, t.color.a);
}

void CanvasDrawer::DrawUi(const Scene& scene) {
  ScreenPlacement::EachUi(
      scene, [this](const UIImage& image, const LayoutRect& rt) { DrawImage(image, rt); },
      [this](const UIText& text, const LayoutRect& rt) { DrawText(text, rt); });
}

void CanvasDrawer::DrawSliced(const CanvasSprite& sprite, const UiPlace& at, float corner, Rgba tint) {
  SlicePiece pieces[9];
  const int count =
      ScreenPlacement::NineSlices(sprite.image.width, sprite.image.height, sprite.slice, at, corner, pieces);
  CanvasCopy copy;
  copy.tint = Rgba8::Of(tint);
  copy.alpha = tint.a;
  for (int i = 0; i < count; ++i) {
    const SlicePiece& p = pieces[i];
    copy.sx = p.from.x, copy.sy = p.from.y, copy.sw = p.from.w, copy.sh = p.from.h;
    copy.x = p.x, copy.y = p.y, copy.w = p.w, copy.h = p.h;
    canvas_.Copy(sprite.image.id, copy);
  }
}

void CanvasDrawer::DrawImage(const UIImage& image, const LayoutRect& rt) {
  if (image.color.a <= 0) return;
  UiPlace at;
  if (!ScreenPlacement::Ui(rt, area_.h, at)) return;
  // In whole pixels, an image composed or resampled at the exact size is
  // one unscaled copy, where nine scaled pieces cost far more.
  const int x0 = at.box.x, y0 = at.box.y, iw = at.box.w, ih = at.box.h;
  const Rgba8 tint = Rgba8::Of(image.color);
  const CanvasSprite& base = image.sprite.empty() ? atlas_.RoundedFill() : atlas_.Get(image.sprite);
  if (!base.image.id) return;
  const float corner = ScreenPlacement::PanelCorner(base.slice, rt.ScaleFactor(), image.sprite.empty());
  const ExactSprite exact = base.slice > 0 ? atlas_.Panel(image.sprite, iw, ih, corner, tint)
                                           : atlas_.Sized(image.sprite, iw, ih, tint);
  // A turned image (the prize wheel's disc) turns about its centre.
  const float angle = base.slice > 0 ? 0.0f : -rt.Object().WorldRotation();
  if (exact.sprite) {
    const float alpha = image.color.a;  // the blocker's opaque art is see-through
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
    DrawSliced(base, at, corner, image.color);
    return;
  }
  CanvasCopy copy;
  copy.x = at.x, copy.y = at.y, copy.w = at.w, copy.h = at.h;
  copy.alpha = image.color.a;
  copy.tint = tint;
  copy.angle = angle;
  canvas_.Copy(base.image.id, copy);
}

void CanvasDrawer::DrawText(const UIText& text, const LayoutRect& rt) {
  if (text.text.empty() || text.color.a <= 0) return;
  UiPlace at;
  ScreenPlacement::Ui(rt, area_.h, at);
  const auto [q, k] = ScreenPlacement::TextAt(text.fontSize * rt.ScaleFactor());
  if (q <= 0) return;
  const int align = ScreenPlacement::AlignIndex(text.align);
  const Rgba8 colour = Rgba8::Of(text.color);
  CanvasImage image = canvas_.Text(text.text, q, text.bold, 0, align, 0, colour);
  // Too wide: wrapped in the rectangle.
  if (const int wrap = image.id ? ScreenPlacement::WrapWidth(at.w, image.width, k) : 0)
    image = canvas_.Text(text.text, q, text.bold, wrap, align, 0, colour);
  if (!image.id) return;
  const float w = float(image.width) * k, h = float(image.height) * k;
  const Vec2 corner = ScreenPlacement::UiTextAt(at, w, h, align);
  CopyText(image, corner.x, corner.y, k, text.color.a);
}

}  // namespace eg
