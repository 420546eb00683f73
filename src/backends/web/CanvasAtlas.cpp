#include "backends/web/CanvasAtlas.h"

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

void CanvasAtlas::DropSprite(CanvasSprite& sprite) { canvas_.DropImage(sprite.image.id); }

void CanvasAtlas::Drop(Entry& e) {
  DropSprite(e.base);
  e.variants.ForEach([this](CanvasSprite& sprite) { DropSprite(sprite); });
}

CanvasAtlas::Entry CanvasAtlas::MakeEntry(const SpriteArt& art) {
  Entry e;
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
  if (e.rgba.empty() || e.base.slice > 0 || width <= 0 || height <= 0 || width > e.base.image.width ||
      height > e.base.image.height)
    return {};
  return Exact(e, VariantKey::Resampled(width, height, tint));
}

ExactSprite CanvasAtlas::Panel(const std::string& name, int width, int height, float corner, Rgba8 tint) {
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
  key.tint.a = 255;  // alpha is the copy's
  const bool whole = key.width == e.base.image.width && key.height == e.base.image.height && !key.IsNineSliced();
  if (whole && key.tint.IsWhite()) return {&e.base, true};
  const auto found = e.variants.Get(
      key, frame_, [&](const Key& k, CanvasSprite& out) { return Make(e, k, out); },
      [this](CanvasSprite& sprite) { DropSprite(sprite); });
  if (found.untinted) return {Exact(e, key.Untinted()).sprite, false};
  return {found.image, found.image != nullptr};
}

bool CanvasAtlas::Make(const Entry& e, const Key& key, CanvasSprite& out) {
  const int w = e.base.image.width, h = e.base.image.height;
  std::vector<uint8_t> px;
  if (key.IsNineSliced())
    px = Resampler::NineSliced(e.rgba, w, h, e.base.slice, key.width, key.height, key.SliceCorner());
  else if (key.width == w && key.height == h)
    px = e.rgba;
  else
    px = Resampler::Downscaled(e.rgba, w, h, key.width, key.height);
  MultiplyColour(px, key.tint);
  out.image = canvas_.MakeImage(px.data(), key.width, key.height);
  if (out.image.id == 0) return false;
  out.opaque = e.base.opaque;
  out.placeholder = e.base.placeholder;
  return true;
}

}  // namespace eg
