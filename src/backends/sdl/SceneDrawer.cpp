#include "backends/sdl/SceneDrawer.h"

#include <SDL.h>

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
#include "image/ImageTurn.h"
#include "image/PixelRegions.h"
#include "draw/PixelView.h"
#include "draw/ScreenPlacement.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/SpriteAtlas.h"
#include "backends/sdl/TextCache.h"

namespace eg {
namespace {

Uint8 Byte(float v) { return Rgba8::Byte(v); }

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& texts,
                         FontLibrary& fonts)
    : renderer_(renderer), canvas_(renderer), atlas_(atlas), texts_(texts), fonts_(fonts) {}

SceneDrawer::~SceneDrawer() = default;

void SceneDrawer::Draw(const Engine& engine, const PixelRect& area) {
  area_ = area;
  canvas_.Begin(area);
  atlas_.NextFrame();
  texts_.NextFrame();
  const Scene* scene = engine.ActiveScene();
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  const Rgba bg = camera ? camera->background : Rgba{0, 0, 0, 1};
  if (scene && camera && camera->viewSize > 0) {
    const PixelView v(*camera, area.w, area.h);
    const std::vector<WorldDrawList::Item>& items = world_.Collect(*scene);
    PlaceWorld(items, v);
    FillBackground(bg);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < items.size(); ++i) {
      const WorldDrawList::Item& it = items[i];
      if (it.kind == WorldDrawList::Kind::Sprite) DrawSprite(placed_[i]);
      else if (it.kind == WorldDrawList::Kind::Line) DrawLine(*static_cast<const WorldLine*>(it.what), v);
      else DrawWorldText(*static_cast<const WorldText*>(it.what), v);
    }
  } else {
    FillBackground(bg);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (scene) DrawUi(*scene);
}

void SceneDrawer::PlaceWorld(const std::vector<WorldDrawList::Item>& items, const PixelView& v) {
  placed_.assign(items.size(), Placed{});
  covers_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != WorldDrawList::Kind::Sprite) continue;
    Placed& p = placed_[i];
    if (!Place(*static_cast<const WorldSprite*>(items[i].what), v, p))
      p.texture = nullptr, p.pixels = nullptr;
    else if (p.exact && p.opaque) covers_.push_back({int(p.x), int(p.y), int(p.w), int(p.h)});
  }
}

void SceneDrawer::FillBackground(Rgba bg) {
  // Only where no opaque tile will be copied: filling is not free in
  // software, and the board hides most of the screen.
  PixelRegions::Uncovered(area_.w, area_.h, covers_, rects_);
  covers_.clear();
  // SDL fills rows of 64 bytes or more with streaming stores, which skip
  // the cache and cost several times more here, as the frame is read back
  // by the blending that follows. Narrower strips get plain stores.
  constexpr int kStrip = 15;
  if (canvas_.On()) {
    for (const PixelRect& r : rects_) canvas_.Fill(r, Rgba8::Of(bg));
    return;
  }
  sdlRects_.clear();
  for (const PixelRect& r : rects_)
    for (int x = r.x; x < r.x + r.w; x += kStrip) sdlRects_.push_back({x, r.y, std::min(kStrip, r.x + r.w - x), r.h});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: a plain fill
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  if (!sdlRects_.empty()) SDL_RenderFillRects(renderer_, sdlRects_.data(), int(sdlRects_.size()));
}

void SceneDrawer::FillRects(const std::vector<PixelRect>& rects) {
  sdlRects_.clear();
  for (const PixelRect& r : rects) sdlRects_.push_back({r.x, r.y, r.w, r.h});
  if (!sdlRects_.empty()) SDL_RenderFillRects(renderer_, sdlRects_.data(), int(sdlRects_.size()));
}

void SceneDrawer::Tint(SDL_Texture* t, Rgba c, bool opaqueArt) { Tint(t, Rgba8::Of(c), opaqueArt); }

void SceneDrawer::Tint(SDL_Texture* t, Rgba8 c, bool opaqueArt) {
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  // Opaque art is copied without blending, which would drop a see-through
  // tint (the blocker behind windows would hide the board).
  if (opaqueArt) SDL_SetTextureBlendMode(t, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

bool SceneDrawer::Place(const WorldSprite& s, const PixelView& v, Placed& out) {
  SpritePlace at;
  if (!ScreenPlacement::Sprite(s, v, at)) return false;
  const Rgba c = at.tint;
  const PixelRect& box = at.box;
  const ExactTexture exact = at.atRest ? atlas_.Sized(s.sprite, box.w, box.h, Rgba8::Of(c)) : ExactTexture{};
  const bool glow = s.light.a > 0;
  if (exact.sprite) {
    const PixelRect& inner = exact.sprite->inner;
    out.pixels = exact.sprite->pixels.get();
    out.opaqueArt = exact.sprite->opaque;
    out.tint = exact.tinted ? Rgba::White() : c;
    // The atlas may move its entries by the next lookup: the texture SDL
    // will need is made now, and only then.
    if (!out.pixels || !canvas_.On())
      out.texture = SpriteAtlas::TextureOf(renderer_, *exact.sprite);
    out.opaque = out.opaqueArt && Byte(out.tint.a) == 255;
    out.x = float(box.x + inner.x), out.y = float(box.y + inner.y);
    out.w = float(inner.w), out.h = float(inner.h);
    out.exact = true;
    if (glow) out.glow = SpriteAtlas::TextureOf(renderer_, *(exact.tinted ? atlas_.Sized(s.sprite, box.w, box.h).sprite : exact.sprite));
  } else {
    const SpriteTexture& tex = atlas_.Get(s.sprite);
    out.texture = tex.texture;
    out.opaqueArt = tex.opaque;
    out.tint = c;
    out.x = at.Left(), out.y = at.Top(), out.w = std::fabs(at.w), out.h = std::fabs(at.h);
    out.angle = at.angle;
    out.flip = (at.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (at.h < 0 ? SDL_FLIP_VERTICAL : 0);
    if (glow) out.glow = tex.texture;
  }
  if (out.glow) out.glowTint = s.light;
  return out.texture || out.pixels;
}

void SceneDrawer::DrawSprite(const Placed& p) {
  if (!p.texture && !p.pixels) return;
  const SDL_FRect dst{p.x, p.y, p.w, p.h};
  // Exact: straight into the window's pixels where it can, tint and all.
  const bool direct =
      p.exact && canvas_.CopyTinted(p.pixels, int(p.x), int(p.y), Rgba8::Of(p.tint), p.opaqueArt);
  if (!direct) {
    if (SDL_Texture* t = p.texture) {
      Tint(t, p.tint, p.opaqueArt);
      if (p.angle == 0 && p.flip == 0)
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
      else
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, p.angle, nullptr, SDL_RendererFlip(p.flip));
    }
  }
  if (SDL_Texture* glow = p.glow) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(glow, &mode);
    SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_ADD);
    Tint(glow, p.glowTint);
    SDL_RenderCopyF(renderer_, glow, nullptr, &dst);
    SDL_SetTextureBlendMode(glow, mode);
  }
}

void SceneDrawer::DrawLine(const WorldLine& l, const PixelView& v) {
  Vec2 quad[4];
  if (!ScreenPlacement::LineQuad(l, v, quad)) return;
  // The quad as runs of whole rows: a few fills instead of a triangle
  // rasterised over its whole bounding box.
  PixelRegions::ConvexRows(quad, 4, area_.w, area_.h, rects_);
  const Uint8 alpha = Byte(l.color.a);
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(l.color.r), Byte(l.color.g), Byte(l.color.b), alpha);
  FillRects(rects_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneDrawer::DrawWorldText(const WorldText& t, const PixelView& v) {
  if (t.text.empty() || t.color.a <= 0) return;
  const SceneObject& o = t.Object();
  const Vec3 p = o.Position();
  const float linePx = t.size * std::fabs(o.WorldScale().y) * v.PixelsPerUnit();
  const float x = v.X(p.x), y = v.Y(p.y);
  if (!v.Visible(x, y, linePx * float(t.text.size()), linePx)) return;
  float points = linePx / fonts_.LineHeightRatio();
  SizedText sized = WorldTextAt(t, points);
  // Too wide: rendered again at the size that fits, sharper than squeezed.
  const float widest = t.maxWidth * v.PixelsPerUnit();
  if (sized.tex && t.maxWidth > 0 && float(sized.tex->width) * sized.k > widest) {
    points *= widest / (float(sized.tex->width) * sized.k);
    sized = WorldTextAt(t, points);
    if (sized.tex) sized.k = std::min(sized.k, widest / float(sized.tex->width));
  }
  if (!sized.tex) return;
  const float w = float(sized.tex->width) * sized.k, h = float(sized.tex->height) * sized.k;
  CopyText(*sized.tex, {std::round(x - w / 2), std::round(y - h / 2), w, h}, t.color);
}

SceneDrawer::SizedText SceneDrawer::WorldTextAt(const WorldText& t, float points) {
  const TextScale scale = ScreenPlacement::TextAt(points);
  if (scale.size <= 0) return {};
  // A dark rim keeps the labels legible on any tile.
  const int rim = std::max(1, int(std::lround(float(scale.size) * t.rim)));
  return {texts_.Get(t.text, scale.size, t.bold, 0, 1, rim), scale.k};
}

void SceneDrawer::DrawUi(const Scene& scene) {
  ScreenPlacement::EachUi(
      scene, [this](const UIImage& image, const LayoutRect& rt) { DrawImage(image, rt); },
      [this](const UIText& text, const LayoutRect& rt) { DrawText(text, rt); });
}

void SceneDrawer::DrawSliced(const SpriteTexture& tex, const UiPlace& at, float corner) {
  SlicePiece pieces[9];
  const int count = ScreenPlacement::NineSlices(tex.width, tex.height, tex.slice, at, corner, pieces);
  for (int i = 0; i < count; ++i) {
    const SlicePiece& p = pieces[i];
    const SDL_Rect src{p.from.x, p.from.y, p.from.w, p.from.h};
    const SDL_FRect dst{p.x, p.y, p.w, p.h};
    SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
  }
}

void SceneDrawer::DrawImage(const UIImage& image, const LayoutRect& rt) {
  if (image.color.a <= 0) return;
  UiPlace at;
  if (!ScreenPlacement::Ui(rt, area_.h, at)) return;
  // In whole pixels, a composed or resampled texture of the exact size is a
  // single unscaled copy; nine scaled pieces cost far more in software.
  const int x0 = at.box.x, y0 = at.box.y, iw = at.box.w, ih = at.box.h;
  const Rgba8 tint = Rgba8::Of(image.color);
  const SpriteTexture& info = image.sprite.empty() ? atlas_.RoundedFillInfo() : atlas_.Info(image.sprite);
  if (info.width <= 0) return;
  const float corner = ScreenPlacement::PanelCorner(info.slice, rt.ScaleFactor(), image.sprite.empty());
  // A turned image (the prize wheel's disc) turns about its centre.
  const double angle = info.slice > 0 ? 0.0 : -double(rt.Object().WorldRotation());
  ExactTexture exact = info.slice > 0 ? atlas_.Panel(image.sprite, iw, ih, corner, tint)
                                      : atlas_.Sized(image.sprite, iw, ih, tint);
  // A plain shade (the blocker behind windows) as a tile, not stretched:
  // a stretched copy in software goes through a whole-screen scratch image.
  if (!exact.sprite && angle == 0 && !image.sprite.empty()) exact = atlas_.Plain(image.sprite, iw, ih, tint);
  if (exact.sprite && (exact.sprite->tile.texture || exact.sprite->tile.pixels)) {  // in parts: never turned
    SpriteAtlas::DrawParts(renderer_, canvas_, *exact.sprite, x0, y0, exact.tinted ? Rgba8{} : tint);
    return;
  }
  if (exact.sprite) {
    DrawExact(*exact.sprite, at.box, angle, exact.tinted ? Rgba8{} : tint);
    return;
  }
  const SpriteTexture& tex = image.sprite.empty() ? atlas_.RoundedFill() : atlas_.Get(image.sprite);
  if (!tex.texture) return;
  Tint(tex.texture, image.color, tex.opaque);
  if (tex.slice > 0) {
    DrawSliced(tex, at, corner);
  } else {
    const SDL_FRect dst{at.x, at.y, at.w, at.h};
    SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
  }
}

void SceneDrawer::DrawExact(const SpriteTexture& exact, const PixelRect& box, double angle, Rgba8 tint) {
  const PixelRect& inner = exact.inner;
  const int x = box.x + inner.x, y = box.y + inner.y;
  // About the whole image's centre, not its inked part's.
  const double cx = box.x + double(box.w) / 2, cy = box.y + double(box.h) / 2;
  const CompositeImage* pixels = exact.pixels.get();
  const bool direct = angle == 0 ? canvas_.CopyTinted(pixels, x, y, tint, exact.opaque)
                                 : canvas_.CopyTurned(pixels, {double(x), double(y), cx, cy, angle}, tint);
  if (direct) return;
  SDL_Texture* t = SpriteAtlas::TextureOf(renderer_, exact);
  if (!t) return;
  Tint(t, tint, exact.opaque);
  const SDL_Rect dst{x, y, inner.w, inner.h};
  if (angle == 0) {
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
    return;
  }
  const SDL_FRect turned{float(x), float(y), float(inner.w), float(inner.h)};
  const SDL_FPoint centre{float(cx - x), float(cy - y)};
  SDL_RenderCopyExF(renderer_, t, nullptr, &turned, angle, &centre, SDL_FLIP_NONE);
}

void SceneDrawer::DrawText(const UIText& text, const LayoutRect& rt) {
  if (text.text.empty() || text.color.a <= 0) return;
  UiPlace at;
  ScreenPlacement::Ui(rt, area_.h, at);
  const auto [q, k] = ScreenPlacement::TextAt(text.fontSize * rt.ScaleFactor());
  if (q <= 0) return;
  const int align = ScreenPlacement::AlignIndex(text.align);
  TextTexture* tex = texts_.Get(text.text, q, text.bold, 0, align);
  // Too wide: wrapped in the rectangle.
  if (const int wrap = tex ? ScreenPlacement::WrapWidth(at.w, tex->width, k) : 0)
    tex = texts_.Get(text.text, q, text.bold, wrap, align);
  if (!tex) return;
  const float w = float(tex->width) * k, h = float(tex->height) * k;
  const Vec2 corner = ScreenPlacement::UiTextAt(at, w, h, align);
  CopyText(*tex, {corner.x, corner.y, w, h}, text.color);
}

void SceneDrawer::CopyText(TextTexture& tex, const SDL_FRect& dst, Rgba color) {
  // Unscaled, in whole pixels: straight into the window's, tint and all.
  if (dst.w == float(tex.width) && dst.h == float(tex.height) && dst.x == std::round(dst.x) &&
      dst.y == std::round(dst.y) && canvas_.CopyTinted(tex.pixels.get(), int(dst.x), int(dst.y), Rgba8::Of(color)))
    return;
  SDL_Texture* t = texts_.Texture(tex);
  if (!t) return;
  Tint(t, color);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

}  // namespace eg
