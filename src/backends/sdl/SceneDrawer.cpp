/*
 * Collects a frame as a list of parts, then repaints only where that list differs from the last
 * frame's. Between Begin and End the drawing methods just append to parts_, whose order is the
 * order of painting; sdlRects_ holds the rectangles of SDL fills. Pictures ready at their exact
 * size go straight into the window's pixels when the canvas is on, others through SDL textures.
 * End gives each part a key and bounds, compares them with lastDrawn_ and paints the damage. Parts
 * do not own their images and textures, which must live until then.
 */
#include "backends/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <numbers>
#include <cmath>

#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "image/CompositeImage.h"
#include "image/PixelRegions.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/SpriteAtlas.h"
#include "backends/sdl/TextCache.h"

namespace eg {
namespace {

Uint8 Byte(float v) { return Rgba8::Byte(v); }

// A key of everything a part's pixels depend on.
class Key {
 public:
  // Each value is mixed into the hash of those before it, so their order counts too. Equal keys
  // stand for equal pixels: a value that changes a part's look but is not added here would leave
  // old pixels on the screen.
  Key& Add(uint64_t v) {
    h_ ^= v + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2);
    h_ *= 0xff51afd7ed558ccdULL;
    h_ ^= h_ >> 33;
    return *this;
  }
  Key& Add(const PixelRect& r) {
    // Through uint32_t first, or a negative y would spread its sign over the half that holds x: -1
    // has to become 0x00000000FFFFFFFF, not 64 set bits.
    return Add(uint64_t(uint32_t(r.x)) << 32 | uint32_t(r.y))
        .Add(uint64_t(uint32_t(r.w)) << 32 | uint32_t(r.h));
  }
  Key& Add(Rgba8 c) {
    return Add(uint64_t(c.r) << 24 | uint64_t(c.g) << 16 | uint64_t(c.b) << 8 | c.a);
  }
  // By bit pattern, so the smallest change counts. 0 and -0 get different keys, which costs no
  // more than a repaint.
  Key& Add(float v) { return Add(uint64_t(std::bit_cast<uint32_t>(v))); }
  Key& Add(double v) { return Add(std::bit_cast<uint64_t>(v)); }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0x84222325cbf29ce4ULL;
};

// The whole pixels a box turned about a point may touch, with a margin
// for the filtering at its edges.
PixelRect TurnedBounds(double left, double top, double w, double h, double cx, double cy,
                       double degrees) {
  // All four corners are turned and the extremes kept. A 10 × 10 box at 0, 0 turned by 45 degrees
  // about 5, 5 reaches from -2.07 to 12.07 both ways; rounded outward and widened by two pixels
  // that is {-5, -5, 20, 20}.
  const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (const double px : {left, left + w})
    for (const double py : {top, top + h}) {
      const double dx = px - cx, dy = py - cy;
      const double x = cx + dx * c - dy * s, y = cy + dx * s + dy * c;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return {};
  const int ix = int(std::floor(x0)) - 2, iy = int(std::floor(y0)) - 2;
  return {ix, iy, int(std::ceil(x1)) + 2 - ix, int(std::ceil(y1)) + 2 - iy};
}

PixelRect Bounding(const SDL_Rect* rects, uint32_t count) {
  if (count == 0) return {};
  int x0 = rects[0].x, y0 = rects[0].y, x1 = x0 + rects[0].w, y1 = y0 + rects[0].h;
  for (uint32_t i = 1; i < count; ++i) {
    x0 = std::min(x0, rects[i].x), y0 = std::min(y0, rects[i].y);
    x1 = std::max(x1, rects[i].x + rects[i].w), y1 = std::max(y1, rects[i].y + rects[i].h);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& texts,
                         FontLibrary& fonts)
    : renderer_(renderer), canvas_(renderer), atlas_(atlas), texts_(texts), fonts_(fonts) {}

SceneDrawer::~SceneDrawer() = default;

void SceneDrawer::Draw(const Engine& engine, const PixelRect& area, const Engine* under) {
  // A replay's scene changes under its viewer's steady one.
  const long loads = long(engine.SceneLoadCount()) + (under ? under->SceneLoadCount() : 0);
  // Any difference counts, not just a rise: the sum can also fall when the scene underneath goes
  // away.
  if (loads != sceneLoads_) {
    atlas_.SceneChanged();
    sceneCame_ = std::chrono::steady_clock::now();
  }
  sceneLoads_ = loads;
  // Settled before the walk, so one choice holds for the whole frame: texts may be put off only
  // while the scene is new and the atlas does not wait.
  texts_.SetDefers(!atlas_.Waits() && SceneIsNew());
  walk_.Draw(engine.ActiveScene(), area, under ? under->ActiveScene() : nullptr);
}

void SceneDrawer::Begin(const PixelRect& area) {
  area_ = area;
  canvas_.Begin(area);
  atlas_.NextFrame();
  texts_.NextFrame();
  parts_.clear();
  sdlRects_.clear();
  fallbackPixels_ = 0;
}

void SceneDrawer::FillBackground(Rgba colour, const std::vector<PixelRect>& rects) {
  // SDL fills rows of 64 bytes or more with streaming stores, which skip
  // the cache and cost several times more here, as the frame is read back
  // by the blending that follows. Narrower strips get plain stores.
  constexpr int kStrip = 15;
  const Rgba8 c = Rgba8::Of(colour);
  if (canvas_.On()) {
    // Alpha is forced to 255 here and below, so the background replaces what was there whatever
    // alpha its colour has.
    for (const PixelRect& r : rects)
      AddPart({.kind = Part::Kind::Fill, .at = r, .colour = {c.r, c.g, c.b, 255}});
    return;
  }
  Part fill{
      .kind = Part::Kind::SdlFill, .colour = {c.r, c.g, c.b, 255}, .blend = SDL_BLENDMODE_NONE};
  // A range by index, not by pointer, because sdlRects_ may move in memory as later fills are
  // added.
  fill.first = uint32_t(sdlRects_.size());
  for (const PixelRect& r : rects)
    for (int x = r.x; x < r.x + r.w; x += kStrip)
      sdlRects_.push_back({x, r.y, std::min(kStrip, r.x + r.w - x), r.h});
  // One part covers all the strips: a rectangle 40 wide becomes strips of 15, 15 and 10, at most
  // 60 bytes a row.
  fill.count = uint32_t(sdlRects_.size()) - fill.first;
  if (fill.count) AddPart(fill);
}

// Opaque art under a full tint can simply overwrite. Other art keeps the blend mode set on its
// texture, which is why Paint puts that mode back after each copy.
int SceneDrawer::BlendFor(SDL_Texture* t, Rgba8 tint, bool opaqueArt) {
  if (opaqueArt) return tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(t, &mode);
  return mode;
}

// Gives back the area the sprite is sure to hide completely: only opaque art at its exact size,
// under a full tint, counts. No value can mean a sprite that is drawn but lets something show, or
// one that is not drawn at all; for the latter both pointers are cleared, so DrawSprite skips it.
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
  // Only a sprite at rest asks for a picture of its exact size. One in motion goes the scaled way
  // below, and does not count toward the share, as nothing is pending for it.
  const ExactTexture exact = at.atRest ? atlas_.Sized(s.sprite, box.w, box.h, Rgba8::Of(c)) : ExactTexture{};
  const bool glow = s.light.a > 0;
  if (exact.sprite) {
    const PixelRect& inner = exact.sprite->inner;
    out.pixels = exact.sprite->pixels.get();
    out.opaqueArt = exact.sprite->opaque;
    // A tint already in the pixels must not be applied again, so such a picture is copied in
    // white.
    out.tint = exact.tinted ? Rgba::White() : c;
    // The atlas may move its entries by the next lookup: the texture SDL
    // will need is made now, and only then.
    if (!out.pixels || !canvas_.On())
      out.texture = atlas_.TextureOf(*exact.sprite);
    out.opaque = out.opaqueArt && Byte(out.tint.a) == 255;
    out.x = float(box.x + inner.x), out.y = float(box.y + inner.y);
    out.w = float(inner.w), out.h = float(inner.h);
    out.exact = true;
    // Its light from the untinted picture (none while that is being made).
    if (glow)
      if (const SpriteTexture* white =
              exact.tinted ? atlas_.Sized(s.sprite, box.w, box.h).sprite : exact.sprite)
        out.glow = atlas_.TextureOf(*white);
  } else {
    // Scaled meanwhile while its exact size is being made, up to a share
    // of the screen a frame (a scene's first frames would ask for all of it).
    const int64_t pixels = int64_t(std::fabs(at.w) * std::fabs(at.h));
    // The sum grows even for a sprite that is refused, so once the share is passed, later pending
    // sprites are refused too until the next frame.
    if (exact.pending && (fallbackPixels_ += pixels) > int64_t(area_.w) * area_.h / kFallbackShare)
      return false;
    const SpriteTexture& tex = atlas_.Get(s.sprite);
    out.texture = tex.texture;
    out.opaqueArt = tex.opaque;
    out.tint = c;
    out.x = at.Left(), out.y = at.Top(), out.w = std::fabs(at.w), out.h = std::fabs(at.h);
    out.angle = at.angle;
    // A negative size means mirrored: a width of -64 is drawn 64 wide with a horizontal flip.
    out.flip = (at.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (at.h < 0 ? SDL_FLIP_VERTICAL : 0);
    if (glow) out.glow = tex.texture;
  }
  if (out.glow) out.glowTint = s.light;
  return out.texture || out.pixels;
}

// Reads what PlaceSprite stored under the same index, so placing has to come first.
void SceneDrawer::DrawSprite(size_t index) {
  const Placed& p = placed_[index];
  if (!p.texture && !p.pixels) return;
  const Rgba8 tint = Rgba8::Of(p.tint);
  // Exact: straight into the window's pixels where it can, tint and all.
  if (p.exact && p.pixels && canvas_.On())
    AddCopy(*p.pixels, int(p.x), int(p.y), tint, p.opaqueArt);
  else if (SDL_Texture* t = p.texture)
    AddSdlCopy(t, nullptr, p.x, p.y, p.w, p.h, tint, BlendFor(t, tint, p.opaqueArt), p.angle,
               nullptr, p.flip);
  // Added to what is there, so the light can brighten the picture but never darken it.
  if (SDL_Texture* glow = p.glow)
    AddSdlCopy(glow, nullptr, p.x, p.y, p.w, p.h, Rgba8::Of(p.glowTint), SDL_BLENDMODE_ADD);
}

void SceneDrawer::FillQuad(const Vec2 (&quad)[4], Rgba colour) {
  // The quad as runs of whole rows: a few fills instead of a triangle
  // rasterised over its whole bounding box.
  PixelRegions::ConvexRows(quad, 4, area_.w, area_.h, rects_);
  const Rgba8 c = Rgba8::Of(colour);
  // Goes through SDL even when the canvas is on. An opaque colour skips blending, and a quad that
  // yields no rows adds no part.
  Part fill{.kind = Part::Kind::SdlFill,
            .colour = c,
            .blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND};
  fill.first = uint32_t(sdlRects_.size());
  for (const PixelRect& r : rects_) sdlRects_.push_back({r.x, r.y, r.w, r.h});
  fill.count = uint32_t(sdlRects_.size()) - fill.first;
  if (fill.count) AddPart(fill);
}

float SceneDrawer::LineHeightRatio() { return fonts_.LineHeightRatio(); }

std::optional<LabelSize> SceneDrawer::MakeLabel(const LabelRequest& request) {
  // White, with its rim: the colour is the copy's.
  label_ = texts_.Get(request.text, request.size, request.bold, request.wrap, request.align, request.rim);
  if (!label_) return std::nullopt;
  return LabelSize{label_->width, label_->height};
}

// Draws the label of the latest MakeLabel, so the two calls belong together; after one that gave
// no label this does nothing.
void SceneDrawer::CopyLabel(float x, float y, float k, Rgba colour) {
  if (!label_) return;
  TextTexture& tex = *label_;
  // A k of 1 leaves the size as it was and allows the direct copy; a k of 0.5 makes a label of 120
  // pixels 60 wide and sends it through SDL.
  const float w = float(tex.width) * k, h = float(tex.height) * k;
  const Rgba8 tint = Rgba8::Of(colour);
  // Unscaled, in whole pixels: straight into the window's, tint and all.
  if (w == float(tex.width) && h == float(tex.height) && tex.pixels && canvas_.On()) {
    AddCopy(*tex.pixels, int(x), int(y), tint, false);
    return;
  }
  if (SDL_Texture* t = texts_.Texture(tex))
    AddSdlCopy(t, nullptr, x, y, w, h, tint, BlendFor(t, tint, false));
}

// An empty name means the rounded fill here as in CopyUiScaled. Both must choose the same picture,
// or slices measured from this size would not fit the texture they are cut from.
std::optional<UiArt> SceneDrawer::UiArtOf(const std::string& sprite) {
  const SpriteTexture& info = sprite.empty() ? atlas_.RoundedFillInfo() : atlas_.Info(sprite);
  if (info.width <= 0) return std::nullopt;
  return UiArt{info.width, info.height, info.slice};
}

// True means the image is dealt with for this frame, drawn or deliberately left out; false leaves
// it to be drawn scaled.
bool SceneDrawer::CopyUiExact(const UiImagePlace& image) {
  const PixelRect& box = image.at.box;
  const Rgba8 tint = Rgba8::Of(image.colour);
  ExactTexture exact = image.sliced ? atlas_.Panel(image.sprite, box.w, box.h, image.corner, tint)
                                    : atlas_.Sized(image.sprite, box.w, box.h, tint);
  // A plain shade (the blocker behind windows) as a tile, not stretched:
  // a stretched copy in software goes through a whole-screen scratch image.
  const bool pending = exact.pending;
  // A turned image gets no plain tile, and the pending state was saved above because this call
  // overwrites it.
  if (!exact.sprite && image.angle == 0 && !image.sprite.empty())
    exact = atlas_.Plain(image.sprite, box.w, box.h, tint);
  if (!exact.sprite) {
    // Scaled meanwhile as a sprite is, within the same share; beyond it,
    // nothing this frame (as if drawn).
    const int64_t pixels = int64_t(box.w) * box.h;
    // The sum is touched only when something is pending. An image with no exact picture on the way
    // always returns false, whatever the share.
    return (pending || exact.pending) &&
           (fallbackPixels_ += pixels) > int64_t(area_.w) * area_.h / kFallbackShare;
  }
  // The tint is applied once: either it is in the pixels already and white is left, or it goes
  // along with the copy.
  const Rgba8 left = exact.tinted ? Rgba8{} : tint;  // what is not in its pixels yet
  if (exact.sprite->tile.texture || exact.sprite->tile.pixels)  // in parts: never turned
    DrawParts(*exact.sprite, box.x, box.y, left);
  else
    DrawExact(*exact.sprite, box, double(image.angle), left);
  return true;
}

void SceneDrawer::CopyUiScaled(const UiImagePlace& image, std::span<const SlicePiece> pieces) {
  const SpriteTexture& tex = image.sprite.empty() ? atlas_.RoundedFill() : atlas_.Get(image.sprite);
  SDL_Texture* t = tex.texture;
  if (!t) return;
  const Rgba8 tint = Rgba8::Of(image.colour);
  const int blend = BlendFor(t, tint, tex.opaque);
  if (image.sliced) {
    // The pieces share one texture, tint and blend mode and differ only in where they are cut from
    // and where they go.
    for (const SlicePiece& p : pieces) AddSdlCopy(t, &p.from, p.x, p.y, p.w, p.h, tint, blend);
    return;
  }
  const UiPlace& at = image.at;
  // Through SDL's turned copy even unturned, as it always was.
  Part part{.kind = Part::Kind::SdlCopy, .colour = tint, .blend = blend, .texture = t};
  part.x = at.x, part.y = at.y, part.w = at.w, part.h = at.h;
  part.angle = double(image.angle);
  // Not a flip SDL knows: it makes Paint choose the turned copy even at an angle of 0, and Paint
  // raises it to 0 before the call.
  part.flip = -1;
  AddPart(part);
}

void SceneDrawer::DrawExact(const SpriteTexture& exact, const PixelRect& box, double angle, Rgba8 tint) {
  const PixelRect& inner = exact.inner;
  // The picture holds only the inner part of the box, so it starts at that part's offset.
  const int x = box.x + inner.x, y = box.y + inner.y;
  // About the whole image's centre, not its inked part's.
  const double cx = box.x + double(box.w) / 2, cy = box.y + double(box.h) / 2;
  if (const CompositeImage* pixels = exact.pixels.get(); pixels && canvas_.On()) {
    if (angle == 0) {
      AddCopy(*pixels, x, y, tint, exact.opaque);
      return;
    }
    AddPart({.kind = Part::Kind::Turn,
             .colour = tint,
             .image = pixels,
             .turn = {double(x), double(y), cx, cy, angle}});
    return;
  }
  SDL_Texture* t = atlas_.TextureOf(exact);
  if (!t) return;
  const int blend = BlendFor(t, tint, exact.opaque);
  if (angle == 0) {
    AddSdlCopy(t, nullptr, float(x), float(y), float(inner.w), float(inner.h), tint, blend);
    return;
  }
  // SDL wants the point relative to the copy's own corner. For a box of 100 × 40 at 10, 20 whose
  // inner part starts at 30, 5, the copy lies at 40, 25, the centre at 60, 40, and the point is
  // 20, 15.
  const SDL_FPoint centre{float(cx - x), float(cy - y)};
  AddSdlCopy(t, nullptr, float(x), float(y), float(inner.w), float(inner.h), tint, blend, angle,
             &centre);
}

void SceneDrawer::DrawParts(const SpriteTexture& panel, int x, int y, Rgba8 tint) {
  auto copy = [&](const PanelPart& p, int w, int h, int toX, int toY) {
    if (p.pixels && canvas_.On()) {
      // Width and height cut the part from its top left corner, which the last tiles of a row or
      // column need.
      AddCopy(*p.pixels, toX, toY, tint, false, w, h);
      return;
    }
    SDL_Texture* t = SpriteAtlas::TextureOf(renderer_, p);
    if (!t) return;
    const PixelRect from{0, 0, w, h};
    AddSdlCopy(t, &from, float(toX), float(toY), float(w), float(h), tint,
               BlendFor(t, tint, false));
  };
  for (const PanelPart& part : panel.parts)
    copy(part, part.at.w, part.at.h, x + part.at.x, y + part.at.y);
  // Modulated as the renderer modulates the middle it copies.
  auto mul = [](uint8_t v, uint8_t k) { return Uint8(v * k / 255); };
  const Rgba8 c = panel.solidColor;
  // A middle of alpha 128 under a tint of alpha 200 gives 25600 / 255, cut to 100, and so takes
  // the see-through way; only 255 on both sides stays opaque.
  const Uint8 alpha = mul(c.a, tint.a);
  if (alpha == 0) return;  // a clear middle
  const PixelRect middle{x + panel.solid.x, y + panel.solid.y, panel.solid.w, panel.solid.h};
  // An opaque middle is one plain fill, with no need to read what lies under it.
  if (alpha == 255) {
    const Rgba8 fill{mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), 255};
    if (canvas_.On()) {
      AddPart({.kind = Part::Kind::Fill, .at = middle, .colour = fill});
      return;
    }
    Part part{.kind = Part::Kind::SdlFill, .colour = fill, .blend = SDL_BLENDMODE_NONE};
    part.first = uint32_t(sdlRects_.size()), part.count = 1;
    sdlRects_.push_back({middle.x, middle.y, middle.w, middle.h});
    AddPart(part);
    return;
  }
  // A see-through middle (the shade behind windows): one pixel blended
  // over it, as the tile of that pixel copied over it would be.
  if (const CompositeImage* tile = panel.tile.pixels.get();
      tile && tile->Width() > 0 && canvas_.On()) {
    AddPart({.kind = Part::Kind::Solid, .at = middle, .colour = tint, .pixel = tile->Row(0)[0]});
    return;
  }
  // Tiles are cut at the right and bottom edges: a middle 150 wide with tiles of 64 takes 64, 64
  // and 22. Both sides of a tile have to be above zero, since the loops step by them.
  const int tw = panel.tile.at.w, th = panel.tile.at.h;
  for (int ty = 0; ty < middle.h; ty += th)
    for (int tx = 0; tx < middle.w; tx += tw)
      copy(panel.tile, std::min(tw, middle.w - tx), std::min(th, middle.h - ty), middle.x + tx,
           middle.y + ty);
}

void SceneDrawer::AddCopy(const CompositeImage& image, int x, int y, Rgba8 tint, bool opaqueArt,
                          int w, int h) {
  // The size asked for can cut the image but not exceed it, so the recorded rectangle never claims
  // pixels the image does not have.
  Part part{.kind = Part::Kind::Copy,
            .at = {x, y, std::min(w, image.Width()), std::min(h, image.Height())},
            .colour = tint,
            .opaqueArt = opaqueArt,
            .image = &image};
  AddPart(part);
}

void SceneDrawer::AddSdlCopy(SDL_Texture* t, const PixelRect* from, float x, float y, float w,
                             float h, Rgba8 tint, int blend, double angle, const SDL_FPoint* centre,
                             int flip) {
  Part part{.kind = Part::Kind::SdlCopy, .colour = tint, .blend = blend, .texture = t};
  if (from) part.from = *from;
  part.x = x, part.y = y, part.w = w, part.h = h;
  part.angle = angle;
  part.flip = flip;
  // A given centre is kept relative to x and y, as SDL takes it; Describe adds them back to find
  // the bounds.
  if (centre) part.centred = false, part.cx = centre->x, part.cy = centre->y;
  AddPart(part);
}

void SceneDrawer::AddPart(Part part) { parts_.push_back(part); }

DrawnPart SceneDrawer::Describe(const Part& p) const {
  // Kind and colour go in first for every part, so a fill and a copy over the same rectangle do
  // not share a key.
  Key key;
  key.Add(uint64_t(p.kind)).Add(p.colour);
  switch (p.kind) {
    case Part::Kind::Fill:
      return {key.Add(p.at).Value(), p.at, true};
    case Part::Kind::Copy:
      return {key.Add(p.image->Serial()).Add(p.at).Add(uint64_t(p.opaqueArt)).Value(), p.at, true};
    case Part::Kind::Solid:
      return {key.Add(p.at).Add(uint64_t(p.pixel)).Value(), p.at, true};
    case Part::Kind::Turn: {
      const TurnPlace& t = p.turn;
      key.Add(p.image->Serial())
          .Add(t.left)
          .Add(t.top)
          .Add(t.centreX)
          .Add(t.centreY)
          .Add(t.degrees);
      return {key.Value(),
              TurnedBounds(t.left, t.top, p.image->Width(), p.image->Height(), t.centreX, t.centreY,
                           t.degrees),
              true};
    }
    case Part::Kind::SdlFill: {
      key.Add(uint64_t(p.blend));
      // The rectangles themselves go into the key, not their place in the list. An extra fill
      // earlier in the frame shifts the indices of later ones without marking them as changed.
      for (uint32_t i = p.first; i < p.first + p.count; ++i) {
        const SDL_Rect& r = sdlRects_[i];
        key.Add(PixelRect{r.x, r.y, r.w, r.h});
      }
      return {key.Value(), Bounding(sdlRects_.data() + p.first, p.count), true};
    }
    case Part::Kind::SdlCopy: {
      // A texture freed since may have left its address to another.
      key.Add(uint64_t(reinterpret_cast<uintptr_t>(p.texture)))
          .Add(SdlCanvas::TexturesFreed())
          .Add(p.from);
      key.Add(p.x)
          .Add(p.y)
          .Add(p.w)
          .Add(p.h)
          .Add(p.angle)
          .Add(uint64_t(p.centred))
          .Add(p.cx)
          .Add(p.cy);
      key.Add(uint64_t(int64_t(p.flip))).Add(uint64_t(p.blend));
      // Bounds need the turning point in the frame's own coordinates, whether it is the middle of
      // the copy or a point given from its corner.
      const double cx = p.centred ? p.x + p.w / 2.0 : double(p.x) + p.cx;
      const double cy = p.centred ? p.y + p.h / 2.0 : double(p.y) + p.cy;
      return {key.Value(), TurnedBounds(p.x, p.y, p.w, p.h, cx, cy, p.angle), false};
    }
  }
  return {};
}

// Can run several times for one part in a frame, once for each damaged area it meets, so it leaves
// the part as it is and puts blend modes back.
void SceneDrawer::Paint(const Part& p) {
  switch (p.kind) {
    case Part::Kind::Fill:
      canvas_.Fill(p.at, p.colour);
      return;
    case Part::Kind::Copy:
      canvas_.CopyTinted(p.image, p.at.x, p.at.y, p.colour, p.opaqueArt, p.at.w, p.at.h);
      return;
    case Part::Kind::Solid:
      canvas_.BlendSolid(p.at, p.pixel, p.colour);
      return;
    case Part::Kind::Turn:
      canvas_.CopyTurned(p.image, p.turn, p.colour);
      return;
    case Part::Kind::SdlFill:
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BlendMode(p.blend));
      SDL_SetRenderDrawColor(renderer_, p.colour.r, p.colour.g, p.colour.b, p.colour.a);
      SDL_RenderFillRects(renderer_, sdlRects_.data() + p.first, int(p.count));
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    case Part::Kind::SdlCopy: {
      SDL_Texture* t = p.texture;
      // Remembered and set again after the copy, because BlendFor reads it for later copies: a
      // texture left on additive blending by a glow would then be drawn as light.
      SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
      SDL_GetTextureBlendMode(t, &mode);
      SDL_SetTextureBlendMode(t, SDL_BlendMode(p.blend));
      SDL_SetTextureColorMod(t, p.colour.r, p.colour.g, p.colour.b);
      SDL_SetTextureAlphaMod(t, p.colour.a);
      const SDL_Rect from{p.from.x, p.from.y, p.from.w, p.from.h};
      // A source without width stands for the whole texture.
      const SDL_Rect* src = p.from.w > 0 ? &from : nullptr;
      const SDL_FRect dst{p.x, p.y, p.w, p.h};
      if (p.angle == 0 && p.flip == 0) {
        SDL_RenderCopyF(renderer_, t, src, &dst);
      } else {
        const SDL_FPoint centre{p.cx, p.cy};
        const int flip = std::max(p.flip, 0);  // -1: SDL's turned copy, unturned
        SDL_RenderCopyExF(renderer_, t, src, &dst, p.angle, p.centred ? nullptr : &centre,
                          SDL_RendererFlip(flip));
      }
      SDL_SetTextureBlendMode(t, mode);
      return;
    }
  }
}

void SceneDrawer::End() { PaintDamage(); }

bool SceneDrawer::AllThere() const { return atlas_.AllThere() && texts_.AllThere(); }

bool SceneDrawer::SceneIsNew() const { return std::chrono::steady_clock::now() - sceneCame_ < kNewFor; }

// Paints the list as it stands, without comparing and without touching lastDrawn_, so it relies on
// the pictures of the last collected frame being alive.
void SceneDrawer::RepaintWhole() {
  for (const Part& p : parts_) Paint(p);
}

void SceneDrawer::PaintDamage() {
  // The window keeps the last frame's pixels only where they were drawn
  // into it directly, into the same surface, at the same place.
  const bool kept =
      canvas_.On() && !whole_ && canvas_.Surface() == lastSurface_ && area_ == lastArea_;
  drawn_.clear();
  // Described only now that the frame is complete, one entry for each part in the same order, so
  // drawn_[i] belongs to parts_[i] below.
  for (const Part& p : parts_) drawn_.push_back(Describe(p));
  damaged_.clear();
  if (kept) {
    damage_.Compare(lastDrawn_, drawn_, area_.w, area_.h, damaged_);
    if (!extra_.empty()) {
      // Areas asked for from outside join the ones found and are settled together with them. A
      // whole repaint covers them anyway, so they are cleared in both cases.
      damaged_.insert(damaged_.end(), extra_.begin(), extra_.end());
      FrameDamage::Settle(damaged_, drawn_, area_.w, area_.h);
    }
  }
  extra_.clear();
  drewWhole_ = !kept;
  if (drewWhole_) {
    for (const Part& p : parts_) Paint(p);
  } else if (!damaged_.empty()) {
    // The areas below replace SDL's clip, so the one in force is kept and set again at the end, or
    // switched off if there was none.
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    for (const PixelRect& r : damaged_) {
      // Both clips are needed: this one holds back direct writes to the pixels, SDL's holds back
      // its own drawing.
      canvas_.ClipTo(r);
      const SDL_Rect rect{r.x, r.y, r.w, r.h};
      SDL_RenderSetClipRect(renderer_, &rect);
      // Unchanged parts are painted again too, in order. When a label over a panel changes, the
      // panel first wipes out the old text; blending onto the old pixels would leave both.
      for (size_t i = 0; i < parts_.size(); ++i)
        if (FrameDamage::Meet(drawn_[i].bounds, r)) Paint(parts_[i]);
    }
    canvas_.ClipTo({0, 0, area_.w, area_.h});
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  }
  lastDrawn_.swap(drawn_);
  lastSurface_ = canvas_.Surface();
  lastArea_ = area_;
  // Without direct drawing the window's pixels are not known to hold this frame, so the next one
  // is painted whole even if the canvas is on by then.
  whole_ = !canvas_.On();
}

}  // namespace eg
