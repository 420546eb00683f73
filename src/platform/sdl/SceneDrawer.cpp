#include "platform/sdl/SceneDrawer.h"

#include <SDL.h>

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
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"

namespace eg {
namespace {

Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Text sizes are rounded to whole points, coarser when large, so that a
// growing label does not rasterise at every frame; the rest is scaling.
// Within a few percent of its rendered size a text is copied unscaled:
// the difference does not show, and scaling is slow in software.
float NativeOr(float k) { return std::fabs(k - 1) < 0.04f ? 1.0f : k; }

int QuantizedPoints(float points) {
  if (points < 1) return 0;
  if (points <= 40) return int(std::lround(points));
  if (points <= 96) return int(std::lround(points / 4)) * 4;
  return int(std::lround(points / 8)) * 8;
}

Rgba8 Bytes(Rgba c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& texts,
                         FontLibrary& fonts)
    : renderer_(renderer), atlas_(atlas), texts_(texts), fonts_(fonts) {}

SceneDrawer::~SceneDrawer() = default;

void SceneDrawer::Draw(const Engine& engine, const PixelRect& area) {
  area_ = area;
  atlas_.NextFrame();
  texts_.NextFrame();
  const Scene* scene = engine.ActiveScene();
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  const Rgba bg = camera ? camera->background : Rgba{0, 0, 0, 1};
  items_.clear();
  if (scene && camera && camera->viewSize > 0) {
    const Vec3 c = camera->Object().Position();
    const View v{c.x, c.y, float(area.h) / (2 * camera->viewSize), float(area.w) / 2,
                 float(area.h) / 2};
    CollectWorld(*scene, v);
    FillBackground(bg);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item& it = items_[i];
      if (it.kind == 0) DrawSprite(placed_[i]);
      else if (it.kind == 1)
        DrawLine(*static_cast<const WorldLine*>(it.what), v);
      else DrawWorldText(*static_cast<const WorldText*>(it.what), v);
    }
  } else {
    FillBackground(bg);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (scene) DrawUi(*scene);
}

void SceneDrawer::CollectWorld(const Scene& scene, const View& v) {
  // In creation order, as each object's behaviours are, so that the stable
  // sort keeps an object's drawables in the order they were added.
  for (const Behaviour* p : scene.WorldDrawables()) {
    const SceneObject& object = p->Object();
    if (object.IsDestroyed() || !object.ActiveInTree()) continue;
    const DrawnAs kind = p->Drawn();
    if (kind == DrawnAs::WorldLine) {
      // Line points are in world space; their depth is where they are drawn.
      const auto* line = static_cast<const WorldLine*>(p);
      items_.push_back({(line->points[0].z + line->points[1].z) / 2, object.Order(), 1, p});
    } else {
      items_.push_back({object.Position().z, object.Order(), kind == DrawnAs::WorldSprite ? 0 : 2, p});
    }
  }
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;  // far first
    return a.order < b.order;
  });
  placed_.assign(items_.size(), Placed{});
  covers_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].kind != 0) continue;
    Placed& p = placed_[i];
    if (!Place(*static_cast<const WorldSprite*>(items_[i].what), v, p))
      p.texture = nullptr;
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

bool SceneDrawer::Visible(float x, float y, float w, float h) const {
  const float r = std::max(std::fabs(w), std::fabs(h));  // generous for rotation
  return x + r >= 0 && y + r >= 0 && x - r <= float(area_.w) && y - r <= float(area_.h);
}

void SceneDrawer::Tint(SDL_Texture* t, Rgba c, bool opaqueArt) {
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
  // Opaque art is copied without blending, which would drop a see-through
  // tint (the blocker behind windows would hide the board).
  if (opaqueArt) SDL_SetTextureBlendMode(t, Byte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

bool SceneDrawer::Place(const WorldSprite& s, const View& v, Placed& out) {
  if (s.sprite.empty() || s.color.a <= 0) return false;
  const SceneObject& o = s.Object();
  const Vec3 p = o.Position(), scale = o.WorldScale();
  const float w = s.width * scale.x * v.ppu, h = s.height * scale.y * v.ppu;
  const float x = v.X(p.x), y = v.Y(p.y);
  if (w == 0 || h == 0 || !Visible(x, y, w, h)) return false;
  const float angle = -o.WorldRotation();
  const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
  Rgba c = s.color;
  c.r *= s.shade, c.g *= s.shade, c.b *= s.shade;
  // At rest (no tween scaling it, no rotation) a sprite is copied from a
  // texture of its exact size, its steady tint baked in: sharper, and far
  // cheaper in software.
  const bool atRest = angle == 0 && flip == 0 && std::fabs(std::fabs(scale.x) - 1) < 1e-3f &&
                      std::fabs(std::fabs(scale.y) - 1) < 1e-3f;
  // Whole pixels from rounded edges, so that neighbouring cells meet
  // without a seam whatever their fractional size.
  const float hw = std::fabs(w) / 2, hh = std::fabs(h) / 2;
  const int x0 = int(std::lround(x - hw)), y0 = int(std::lround(y - hh));
  const int iw = int(std::lround(x + hw)) - x0, ih = int(std::lround(y + hh)) - y0;
  const ExactTexture exact = atRest ? atlas_.Sized(s.sprite, iw, ih, Bytes(c)) : ExactTexture{};
  const bool glow = s.light.a > 0;
  if (exact.sprite) {
    const PixelRect& inner = exact.sprite->inner;
    out.texture = exact.sprite->texture;
    out.opaqueArt = exact.sprite->opaque;
    out.tint = exact.tinted ? Rgba::White() : c;
    out.opaque = out.opaqueArt && Byte(out.tint.a) == 255;
    out.x = float(x0 + inner.x), out.y = float(y0 + inner.y);
    out.w = float(inner.w), out.h = float(inner.h);
    out.exact = true;
    if (glow) out.glow = exact.tinted ? atlas_.Sized(s.sprite, iw, ih).sprite->texture : out.texture;
  } else {
    const SpriteTexture& tex = atlas_.Get(s.sprite);
    out.texture = tex.texture;
    out.opaqueArt = tex.opaque;
    out.tint = c;
    out.x = x - std::fabs(w) / 2, out.y = y - std::fabs(h) / 2, out.w = std::fabs(w), out.h = std::fabs(h);
    out.angle = angle;
    out.flip = flip;
    if (glow) out.glow = tex.texture;
  }
  if (out.glow) out.glowTint = s.light;
  return out.texture != nullptr;
}

void SceneDrawer::DrawSprite(const Placed& p) {
  if (!p.texture) return;
  Tint(p.texture, p.tint, p.opaqueArt);
  const SDL_FRect dst{p.x, p.y, p.w, p.h};
  if (p.angle == 0 && p.flip == 0)
    SDL_RenderCopyF(renderer_, p.texture, nullptr, &dst);
  else
    SDL_RenderCopyExF(renderer_, p.texture, nullptr, &dst, p.angle, nullptr, SDL_RendererFlip(p.flip));
  if (p.glow) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(p.glow, &mode);
    SDL_SetTextureBlendMode(p.glow, SDL_BLENDMODE_ADD);
    Tint(p.glow, p.glowTint);
    SDL_RenderCopyF(renderer_, p.glow, nullptr, &dst);
    SDL_SetTextureBlendMode(p.glow, mode);
  }
}

void SceneDrawer::DrawLine(const WorldLine& l, const View& v) {
  if (l.color.a <= 0 || l.width <= 0) return;
  const float ax = v.X(l.points[0].x), ay = v.Y(l.points[0].y);
  const float bx = v.X(l.points[1].x), by = v.Y(l.points[1].y);
  const float len = std::hypot(bx - ax, by - ay);
  if (len <= 0) return;
  const float half = l.width * v.ppu / 2;
  const float nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
  // The quad as runs of whole rows: a few fills instead of a triangle
  // rasterised over its whole bounding box.
  const Vec2 quad[4] = {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
  PixelRegions::ConvexRows(quad, 4, area_.w, area_.h, rects_);
  const Uint8 alpha = Byte(l.color.a);
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(l.color.r), Byte(l.color.g), Byte(l.color.b), alpha);
  FillRects(rects_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneDrawer::DrawWorldText(const WorldText& t, const View& v) {
  if (t.text.empty() || t.color.a <= 0) return;
  const SceneObject& o = t.Object();
  const Vec3 p = o.Position();
  const float linePx = t.size * std::fabs(o.WorldScale().y) * v.ppu;
  const float x = v.X(p.x), y = v.Y(p.y);
  if (!Visible(x, y, linePx * float(t.text.size()), linePx)) return;
  float points = linePx / fonts_.LineHeightRatio();
  SizedText sized = WorldTextAt(t, points);
  // Too wide: rendered again at the size that fits, sharper than squeezed.
  const float widest = t.maxWidth * v.ppu;
  if (sized.tex && t.maxWidth > 0 && float(sized.tex->width) * sized.k > widest) {
    points *= widest / (float(sized.tex->width) * sized.k);
    sized = WorldTextAt(t, points);
    if (sized.tex) sized.k = std::min(sized.k, widest / float(sized.tex->width));
  }
  if (!sized.tex) return;
  const float w = float(sized.tex->width) * sized.k, h = float(sized.tex->height) * sized.k;
  const SDL_FRect dst{std::round(x - w / 2), std::round(y - h / 2), w, h};
  Tint(sized.tex->texture, t.color);
  SDL_RenderCopyF(renderer_, sized.tex->texture, nullptr, &dst);
}

SceneDrawer::SizedText SceneDrawer::WorldTextAt(const WorldText& t, float points) {
  const int q = QuantizedPoints(points);
  if (q <= 0) return {};
  // A dark rim keeps the labels legible on any tile.
  const int rim = std::max(1, int(std::lround(float(q) * t.rim)));
  return {texts_.Get(t.text, q, t.bold, 0, 1, rim), NativeOr(points / float(q))};
}

void SceneDrawer::DrawUi(const Scene& scene) {
  for (SceneObject* o : UISystem::DrawOrder(scene)) {
    const LayoutRect* rt = o->FindBehaviour<LayoutRect>();
    if (!rt) continue;
    for (const auto& b : o->Behaviours()) {
      if (b->Drawn() == DrawnAs::UiImage) DrawImage(*static_cast<const UIImage*>(b.get()), *rt);
      else if (b->Drawn() == DrawnAs::UiText) DrawText(*static_cast<const UIText*>(b.get()), *rt);
    }
  }
}

void SceneDrawer::DrawSliced(const SpriteTexture& tex, float x, float y, float w, float h, float corner) {
  const float c = std::min({corner, w / 2, h / 2});
  const int s = tex.slice;
  const int sx[4] = {0, s, tex.width - s, tex.width};
  const int sy[4] = {0, s, tex.height - s, tex.height};
  const float dx[4] = {x, x + c, x + w - c, x + w};
  const float dy[4] = {y, y + c, y + h - c, y + h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      const SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (dst.w > 0 && dst.h > 0) SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
    }
}

void SceneDrawer::DrawImage(const UIImage& image, const LayoutRect& rt) {
  if (image.color.a <= 0) return;
  const Rect r = rt.ScreenRect();
  if (r.width <= 0 || r.height <= 0) return;
  const float x = r.x, y = float(area_.h) - (r.y + r.height);
  const float scale = rt.ScaleFactor();
  // In whole pixels, a composed or resampled texture of the exact size is a
  // single unscaled copy; nine scaled pieces cost far more in software.
  const int x0 = int(std::lround(x)), y0 = int(std::lround(y));
  const int iw = int(std::lround(x + r.width)) - x0, ih = int(std::lround(y + r.height)) - y0;
  const Rgba8 tint = Bytes(image.color);
  const SpriteTexture& info = image.sprite.empty() ? atlas_.RoundedFillInfo() : atlas_.Info(image.sprite);
  if (info.width <= 0) return;
  const float corner = image.sprite.empty() ? 0.5f * float(info.slice) * scale : float(info.slice) * scale;
  // A turned image (the prize wheel's disc) turns about its centre.
  const double angle = info.slice > 0 ? 0.0 : -double(rt.Object().WorldRotation());
  ExactTexture exact = info.slice > 0 ? atlas_.Panel(image.sprite, iw, ih, corner, tint)
                                      : atlas_.Sized(image.sprite, iw, ih, tint);
  // A plain shade (the blocker behind windows) as a tile, not stretched:
  // a stretched copy in software goes through a whole-screen scratch image.
  if (!exact.sprite && angle == 0 && !image.sprite.empty()) exact = atlas_.Plain(image.sprite, iw, ih, tint);
  if (exact.sprite && exact.sprite->tile.texture) {  // in parts: never turned
    SpriteAtlas::DrawParts(renderer_, *exact.sprite, x0, y0, exact.tinted ? Rgba8{} : tint);
    return;
  }
  if (exact.sprite) {
    const PixelRect& inner = exact.sprite->inner;
    Tint(exact.sprite->texture, exact.tinted ? Rgba::White() : image.color, exact.sprite->opaque);
    const SDL_Rect dst{x0 + inner.x, y0 + inner.y, inner.w, inner.h};
    if (angle != 0) {
      // About the whole image's centre, not its inked part's.
      const SDL_FRect at{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
      const SDL_FPoint centre{float(iw) / 2 - float(inner.x), float(ih) / 2 - float(inner.y)};
      SDL_RenderCopyExF(renderer_, exact.sprite->texture, nullptr, &at, angle, &centre, SDL_FLIP_NONE);
    } else {
      SDL_RenderCopy(renderer_, exact.sprite->texture, nullptr, &dst);
    }
    return;
  }
  const SpriteTexture& tex = image.sprite.empty() ? atlas_.RoundedFill() : atlas_.Get(image.sprite);
  if (!tex.texture) return;
  Tint(tex.texture, image.color, tex.opaque);
  if (tex.slice > 0) {
    DrawSliced(tex, x, y, r.width, r.height, corner);
  } else {
    const SDL_FRect dst{x, y, r.width, r.height};
    SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
  }
}

void SceneDrawer::DrawText(const UIText& text, const LayoutRect& rt) {
  if (text.text.empty() || text.color.a <= 0) return;
  const Rect r = rt.ScreenRect();
  const float points = text.fontSize * rt.ScaleFactor();
  const int q = QuantizedPoints(points);
  if (q <= 0) return;
  const float k = NativeOr(points / float(q));
  const int align = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? 2 : 1;
  const TextTexture* tex = texts_.Get(text.text, q, text.bold, 0, align);
  if (tex && r.width > 0 && float(tex->width) * k > r.width + 1)  // too wide: wrap in the rectangle
    tex = texts_.Get(text.text, q, text.bold, int(r.width / k), align);
  if (!tex) return;
  const float w = float(tex->width) * k, h = float(tex->height) * k;
  const float top = float(area_.h) - (r.y + r.height);
  float x = r.x + (r.width - w) / 2;
  if (align == 0) x = r.x;
  if (align == 2) x = r.x + r.width - w;
  const SDL_FRect dst{std::round(x), std::round(top + (r.height - h) / 2), w, h};
  Tint(tex->texture, text.color);
  SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
}

}  // namespace eg
