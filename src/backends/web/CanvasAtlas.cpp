/*
 * Keeps sprites as images of the page canvas by name, each with a cache of variants in exact sizes
 * and tints. Find makes an entry on first use; Sized, Panel and Whole check the request and hand a
 * key to Exact, which returns the base image or a cached variant, built by Make when it is new. A
 * big panel with a one-coloured middle is kept as border parts and repeatable tiles instead of one
 * large image. Each entry keeps its RGBA bytes beside the image, as variants are computed from
 * them, and DropSprite gives back whatever images a sprite holds.
 */
#include "backends/web/CanvasAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "image/Resampler.h"
#include "image/SpriteArtSource.h"

namespace eg {
namespace {

bool AllOpaque(const std::vector<uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return true;
}

// The colour channels times the tint, truncated as a renderer modulates.
void MultiplyColour(std::vector<uint8_t>& rgba, Rgba8 tint) {
  if (tint.ColourIsWhite()) return;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    // The product is an int, so it cannot overflow: 200 under a tint of 128 gives 25600 / 255, cut
    // to 100.
    rgba[i] = uint8_t(rgba[i] * tint.r / 255);
    rgba[i + 1] = uint8_t(rgba[i + 1] * tint.g / 255);
    rgba[i + 2] = uint8_t(rgba[i + 2] * tint.b / 255);
  }
}

}  // namespace

CanvasAtlas::CanvasAtlas(PageCanvas& canvas, SpriteArtSource& art, Log& log) : canvas_(canvas), art_(art), log_(log) {}

CanvasAtlas::~CanvasAtlas() {
  for (auto& [name, e] : sprites_) Drop(e);
  if (fill_) Drop(*fill_);
}

void CanvasAtlas::DropSprite(CanvasSprite& sprite) {
  canvas_.DropImage(sprite.image.id);
  for (const CanvasPart& part : sprite.parts) canvas_.DropImage(part.image.id);
  for (const CanvasImage& tile : sprite.tiles) canvas_.DropImage(tile.id);
}

void CanvasAtlas::Drop(Entry& e) {
  DropSprite(e.base);
  e.variants.ForEach([this](CanvasSprite& sprite) { DropSprite(sprite); });
}

CanvasAtlas::Entry CanvasAtlas::MakeEntry(const SpriteArt& art) {
  Entry e;
  // Art without a size leaves rgba empty, which is how Sized, Panel and Whole know to return
  // nothing.
  if (art.image.Width() > 0 && art.image.Height() > 0) {
    e.rgba = art.image.ToRgba8();
    e.base.image = canvas_.MakeImage(e.rgba.data(), art.image.Width(), art.image.Height());
    e.base.opaque = AllOpaque(e.rgba);
  }
  e.base.slice = art.slice;
  e.base.placeholder = art.placeholder;
  return e;
}

CanvasAtlas::Entry& CanvasAtlas::Find(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  const SpriteArt art = art_.Generate(name);
  // The placeholder is then stored under the unknown name, so the log gets one line per name, not
  // one per draw.
  if (art.placeholder) log_.Write("Unknown sprite \"" + name + "\": drawing a placeholder");
  return sprites_.emplace(name, MakeEntry(art)).first->second;
}

const CanvasSprite& CanvasAtlas::Get(const std::string& name) { return Find(name).base; }

CanvasAtlas::Entry& CanvasAtlas::FillEntry() {
  if (!fill_) fill_ = std::make_unique<Entry>(MakeEntry(art_.PlainFill()));
  return *fill_;
}

const CanvasSprite& CanvasAtlas::RoundedFill() { return FillEntry().base; }

ExactSprite CanvasAtlas::Sized(const std::string& name, int width, int height, Rgba8 tint) {
  Entry& e = Find(name);
  // Shrinks only, and not nine-sliced art: a 64 by 64 sprite gives nothing for 65 by 10.
  if (e.rgba.empty() || e.base.slice > 0 || width <= 0 || height <= 0 || width > e.base.image.width ||
      height > e.base.image.height)
    return {};
  return Exact(e, VariantKey::Resampled(width, height, tint));
}

ExactSprite CanvasAtlas::Panel(const std::string& name, int width, int height, float corner, Rgba8 tint) {
  // An empty name stands for the plain rounded fill. Art without a slice is refused, the reverse
  // of Sized.
  Entry& e = name.empty() ? FillEntry() : Find(name);
  if (e.rgba.empty() || e.base.slice <= 0 || width <= 0 || height <= 0) return {};
  return Exact(e, VariantKey::NineSliced(width, height, corner, tint));
}

ExactSprite CanvasAtlas::Whole(const std::string& name, Rgba8 tint) {
  Entry& e = Find(name);
  if (e.rgba.empty()) return {};
  return Exact(e, VariantKey::Resampled(e.base.image.width, e.base.image.height, tint));
}

ExactSprite CanvasAtlas::Exact(Entry& e, Key key) {
  // Requests that differ only in alpha share one variant this way.
  key.tint.a = 255;  // alpha is the copy's
  const bool whole = key.width == e.base.image.width && key.height == e.base.image.height && !key.IsNineSliced();
  if (whole && key.tint.IsWhite()) return {&e.base, true};
  const auto found = e.variants.Get(
      key, frame_, [&](const Key& k, CanvasSprite& out) { return Make(e, k, out); },
      [this](CanvasSprite& sprite) { DropSprite(sprite); });
  // The cache asks for the untinted variant instead, so the same lookup runs with that key; false
  // tells the caller that the tint is not in the pixels.
  if (found.untinted) return {Exact(e, key.Untinted()).sprite, false};
  return {found.image, found.image != nullptr};
}

bool CanvasAtlas::Make(const Entry& e, const Key& key, CanvasSprite& out) {
  const int w = e.base.image.width, h = e.base.image.height;
  // When the panel cannot be split into parts, it is made below as a single image.
  if (key.IsNineSliced() && MakeParts(e, key, out)) return true;
  std::vector<uint8_t> px;
  if (key.IsNineSliced())
    px = Resampler::NineSliced(e.rgba, w, h, e.base.slice, key.width, key.height, key.SliceCorner());
  else if (key.width == w && key.height == h)
    px = e.rgba;
  else
    px = Resampler::Downscaled(e.rgba, w, h, key.width, key.height);
  MultiplyColour(px, key.tint);
  out.image = canvas_.MakeImage(px.data(), key.width, key.height);
  // An id of 0 means the canvas made no image; the cache is told so.
  if (out.image.id == 0) return false;
  out.opaque = e.base.opaque;
  out.placeholder = e.base.placeholder;
  return true;
}

CanvasImage CanvasAtlas::MakeTinted(std::vector<uint8_t> rgba, int width, int height, Rgba8 tint) {
  MultiplyColour(rgba, tint);
  return canvas_.MakeImage(rgba.data(), width, height);
}

bool CanvasAtlas::MakeParts(const Entry& e, const Key& key, CanvasSprite& out) {
  const int w = e.base.image.width;
  const NineSlice n = Resampler::Slices(w, e.base.image.height, e.base.slice, key.width, key.height,
                                        key.SliceCorner());
  // Cells count from 0 to 2 both ways, so 1, 1 is the middle, the part that stretches with the
  // panel.
  const PixelBox middle = n.Target(1, 1, 1, 1);
  uint32_t pixel = 0;
  // Splitting needs a middle that is large enough and one colour throughout; pixel receives that
  // colour.
  if (middle.w * middle.h < kSolidMiddle || !Resampler::Uniform(e.rgba, w, n.Source(1, 1), pixel))
    return false;
  // Top and bottom rows whole, the middle row's two ends.
  struct Cut {
    int i0, i1, j0, j1;
  };
  for (const Cut c : {Cut{0, 2, 0, 0}, Cut{0, 2, 2, 2}, Cut{0, 0, 1, 1}, Cut{2, 2, 1, 1}}) {
    const PixelBox box = n.Target(c.i0, c.i1, c.j0, c.j1);
    // A column or row can shrink to nothing, and an empty image is not worth a part.
    if (box.w <= 0 || box.h <= 0) continue;
    const CanvasImage image = MakeTinted(Resampler::Composed(e.rgba, w, n, c.i0, c.i1, c.j0, c.j1),
                                         box.w, box.h, key.tint);
    out.parts.push_back({image, {box.x, box.y, box.w, box.h}});
  }
  const int tw = std::min(middle.w, kTile), th = std::min(middle.h, kTile);
  // The full tile, then the remainders at the right, the bottom and the corner. Were kTile 64, a
  // middle of 150 by 40 would take tiles of 64 by 40 and 22 by 40; the other two have height 0 and
  // are skipped.
  const int sizes[4][2] = {
      {tw, th}, {middle.w % tw, th}, {tw, middle.h % th}, {middle.w % tw, middle.h % th}};
  bool made = std::all_of(out.parts.begin(), out.parts.end(),
                          [](const CanvasPart& p) { return p.image.id != 0; });
  for (int i = 0; i < 4 && made; ++i) {
    const int w = sizes[i][0], h = sizes[i][1];
    if (w == 0 || h == 0) continue;
    std::vector<uint8_t> tile(size_t(w) * size_t(h) * 4);
    for (size_t b = 0; b < tile.size(); b += 4) std::memcpy(&tile[b], &pixel, 4);
    out.tiles[i] = MakeTinted(std::move(tile), w, h, key.tint);
    made = out.tiles[i].id != 0;
  }
  if (!made) {
    // Images already made are given back and out is emptied, so Make can go on to the single image
    // with a fresh sprite.
    DropSprite(out);
    out = {};
    return false;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel);
  // Cut off as in MultiplyColour, so the solid colour matches the tiles exactly; alpha is left as
  // it is.
  auto mul = [](uint8_t v, uint8_t k) { return uint8_t(v * k / 255); };
  // No single image stands behind this sprite, so the id is 0, but the size is still the whole
  // panel's.
  out.image = {0, key.width, key.height};
  out.solid = {middle.x, middle.y, middle.w, middle.h};
  out.solidColour = {mul(bytes[0], key.tint.r), mul(bytes[1], key.tint.g),
                     mul(bytes[2], key.tint.b), bytes[3]};
  out.opaque = e.base.opaque;
  out.placeholder = e.base.placeholder;
  return true;
}

}  // namespace eg
