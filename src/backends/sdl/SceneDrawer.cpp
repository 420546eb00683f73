#include "backends/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "image/ImageTurn.h"
#include "image/PixelRegions.h"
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

void SceneDrawer::Draw(const Engine& engine, const PixelRect& area, const Engine* under) {
  walk_.Draw(engine.ActiveScene(), area, under ? under->ActiveScene() : nullptr);
}

void SceneDrawer::Begin(const PixelRect& area) {
  area_ = area;
  canvas_.Begin(area);
  atlas_.NextFrame();
  texts_.NextFrame();
}

void SceneDrawer::FillBackground(Rgba colour, const std::vector<PixelRect>& rects) {
  // SDL fills rows of 64 bytes or more with streaming stores, which skip
  // the cache and cost several times more here, as the frame is read back
  // by the blending that follows. Narrower strips get plain stores.
  constexpr int kStrip = 15;
  if (canvas_.On()) {
    for (const PixelRect& r : rects) canvas_.Fill(r, Rgba8::Of(colour));
  } else {
    sdlRects_.clear();
    for (const PixelRect& r : rects)
      for (int x = r.x; x < r.x + r.w; x += kStrip)
        sdlRects_.push_back({x, r.y, std::min(kStrip, r.x + r.w - x), r.h});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: a plain fill
    SDL_SetRenderDrawColor(renderer_, Byte(colour.r), Byte(colour.g), Byte(colour.b), 255);
    if (!sdlRects_.empty()) SDL_RenderFillRects(renderer_, sdlRects_.data(), int(sdlRects_.size()));
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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

std::optional<PixelRect> SceneDrawer::PlaceSprite(size_t index, const WorldSprite& sprite, const SpritePlace& at) {
  Placed& p = placed_[index];
  if (!Place(sprite, at, p)) {
    p.texture = nullptr, p.pixels = nullptr;
    return std::nullopt;
  }
  if (p.exact && p.opaque) return PixelRect{int(p.x), int(p.y), int(p.w), int(p.h)};
  return std::nullopt;
}

bool SceneDrawer::Place(const WorldSprite& s, const SpritePlace& at, Placed& out) {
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

void SceneDrawer::DrawSprite(size_t index) {
  const Placed& p = placed_[index];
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

void SceneDrawer::FillQuad(const Vec2 (&quad)[4], Rgba colour) {
  // The quad as runs of whole rows: a few fills instead of a triangle
  // rasterised over its whole bounding box.
  PixelRegions::ConvexRows(quad, 4, area_.w, area_.h, rects_);
  const Uint8 alpha = Byte(colour.a);
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(colour.r), Byte(colour.g), Byte(colour.b), alpha);
  FillRects(rects_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

float SceneDrawer::LineHeightRatio() { return fonts_.LineHeightRatio(); }

std::optional<LabelSize> SceneDrawer::MakeLabel(const LabelSpec& spec) {
  // White, with its rim: the colour is the copy's.
  label_ = texts_.Get(spec.text, spec.size, spec.bold, spec.wrap, spec.align, spec.rim);
  if (!label_) return std::nullopt;
  return LabelSize{label_->width, label_->height};
}

void SceneDrawer::CopyLabel(float x, float y, float k, Rgba colour) {
  if (!label_) return;
  TextTexture& tex = *label_;
  const SDL_FRect dst{x, y, float(tex.width) * k, float(tex.height) * k};
  // Unscaled, in whole pixels: straight into the window's, tint and all.
  if (dst.w == float(tex.width) && dst.h == float(tex.height) &&
      canvas_.CopyTinted(tex.pixels.get(), int(x), int(y), Rgba8::Of(colour)))
    return;
  SDL_Texture* t = texts_.Texture(tex);
  if (!t) return;
  Tint(t, colour);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

std::optional<UiArt> SceneDrawer::UiArtOf(const std::string& sprite) {
  const SpriteTexture& info = sprite.empty() ? atlas_.RoundedFillInfo() : atlas_.Info(sprite);
  if (info.width <= 0) return std::nullopt;
  return UiArt{info.width, info.height, info.slice};
}

bool SceneDrawer::CopyUiExact(const UiImagePlace& image) {
  const PixelRect& box = image.at.box;
  const Rgba8 tint = Rgba8::Of(image.colour);
  ExactTexture exact = image.sliced ? atlas_.Panel(image.sprite, box.w, box.h, image.corner, tint)
                                    : atlas_.Sized(image.sprite, box.w, box.h, tint);
  // A plain shade (the blocker behind windows) as a tile, not stretched:
  // a stretched copy in software goes through a whole-screen scratch image.
  if (!exact.sprite && image.angle == 0 && !image.sprite.empty())
    exact = atlas_.Plain(image.sprite, box.w, box.h, tint);
  if (!exact.sprite) return false;
  const Rgba8 left = exact.tinted ? Rgba8{} : tint;  // what is not in its pixels yet
  if (exact.sprite->tile.texture || exact.sprite->tile.pixels)  // in parts: never turned
    SpriteAtlas::DrawParts(renderer_, canvas_, *exact.sprite, box.x, box.y, left);
  else
    DrawExact(*exact.sprite, box, double(image.angle), left);
  return true;
}

void SceneDrawer::CopyUiScaled(const UiImagePlace& image, std::span<const SlicePiece> pieces) {
  const SpriteTexture& tex = image.sprite.empty() ? atlas_.RoundedFill() : atlas_.Get(image.sprite);
  if (!tex.texture) return;
  Tint(tex.texture, image.colour, tex.opaque);
  if (image.sliced) {
    for (const SlicePiece& p : pieces) {
      const SDL_Rect src{p.from.x, p.from.y, p.from.w, p.from.h};
      const SDL_FRect dst{p.x, p.y, p.w, p.h};
      SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
    }
    return;
  }
  const UiPlace& at = image.at;
  const SDL_FRect dst{at.x, at.y, at.w, at.h};
  SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, double(image.angle), nullptr, SDL_FLIP_NONE);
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

}  // namespace eg
