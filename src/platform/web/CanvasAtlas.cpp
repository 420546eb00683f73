/*
 * Serves sprites as canvas images in the size, corner and tint asked for. Find and FillEntry make
 * an entry once, with the base image and its pixels; Sized, Panel and Whole check a request and
 * turn it into a Key. Exact then returns the base image or a stored variant, or has Make build
 * one. A tint not yet asked for in an earlier frame is answered with the untinted image and false.
 */
#include "platform/web/CanvasAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/image/Resampler.h"
#include "platform/image/SpriteArtSource.h"

namespace eg {
namespace {

bool AllOpaque(const std::vector<uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return true;
}

// The colour channels times the tint, truncated as a renderer modulates.
void MultiplyColour(std::vector<uint8_t>& rgba, ByteColour tint) {
  if (tint.IsWhite()) return;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    // A red of 200 under a tint of 128 gives 25600 / 255 = 100, the fraction dropped. Alpha is
    // left alone, so tinting does not change whether an image is opaque.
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

void CanvasAtlas::Drop(Entry& e) {
  canvas_.DropImage(e.base.image.id);
  for (Variant& v : e.variants) canvas_.DropImage(v.sprite.image.id);
}

CanvasAtlas::Entry CanvasAtlas::MakeEntry(const SpriteArt& art) {
  Entry e;
  // Empty art leaves rgba empty, which Sized, Panel and Whole answer with an empty result.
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

ExactSprite CanvasAtlas::Sized(const std::string& name, int width, int height, ByteColour tint) {
  Entry& e = Find(name);
  // Nine-sliced art is left to Panel, and enlarging is refused.
  if (e.rgba.empty() || e.base.slice > 0 || width <= 0 || height <= 0 || width > e.base.image.width ||
      height > e.base.image.height)
    return {};
  return Exact(e, {width, height, -1, tint});
}

ExactSprite CanvasAtlas::Panel(const std::string& name, int width, int height, float corner, ByteColour tint) {
  Entry& e = name.empty() ? FillEntry() : Find(name);
  if (e.rgba.empty() || e.base.slice <= 0 || width <= 0 || height <= 0) return {};
  // The corner is kept in whole sixteenths, so keys compare exactly and nearly equal corners share
  // a variant: 7.3 becomes 117, which Make turns back into 7.3125. The other callers pass -1 for
  // no slicing.
  return Exact(e, {width, height, int(std::lround(corner * 16)), tint});
}

ExactSprite CanvasAtlas::Whole(const std::string& name, ByteColour tint) {
  Entry& e = Find(name);
  if (e.rgba.empty()) return {};
  return Exact(e, {e.base.image.width, e.base.image.height, -1, tint});
}

ExactSprite CanvasAtlas::Exact(Entry& e, Key key) {
  key.tint.a = 255;  // alpha is the copy's
  const bool whole = key.width == e.base.image.width && key.height == e.base.image.height && key.corner < 0;
  if (whole && key.tint.IsWhite()) return {&e.base, true};
  for (size_t i = 0; i < e.variants.size(); ++i)
    if (e.variants[i].key == key) {
      // A hit moves to the back, which keeps the least recently used variant in front for Make to
      // drop. The others shift, so a sprite pointer from an earlier call for this name may now
      // show another variant.
      std::rotate(e.variants.begin() + long(i), e.variants.begin() + long(i) + 1, e.variants.end());
      e.variants.back().used = frame_;
      return {&e.variants.back().sprite, true};
    }
  if (!key.tint.IsWhite() && !SeenBefore(e, key)) {
    Key white = key;
    // The default ByteColour has to be white, or this call would come back here without end.
    white.tint = {};
    return {Exact(e, white).sprite, false};
  }
  const CanvasSprite* made = Make(e, key);
  return {made, made != nullptr};
}

// Whether the tint was asked for in an earlier frame; notes it if not.
bool CanvasAtlas::SeenBefore(Entry& e, const Key& key) {
  const auto seen = std::find_if(e.misses.begin(), e.misses.end(), [&](const Miss& m) { return m.key == key; });
  if (seen == e.misses.end()) {
    if (e.misses.size() >= kMissesKept) e.misses.erase(e.misses.begin());
    e.misses.push_back({key, frame_});
    return false;
  }
  // Repeats within one frame do not count. A tint first asked for in frame 10 gets its image in
  // frame 11 at the earliest, so a tint that takes a new value every frame costs no images of its
  // own.
  if (seen->frame == frame_) return false;
  e.misses.erase(seen);
  return true;
}

const CanvasSprite* CanvasAtlas::Make(Entry& e, const Key& key) {
  // Only a variant not used in this frame is dropped, and one per call, so a frame that needs more
  // than kVariantsPerName takes the list past that number.
  if (e.variants.size() >= kVariantsPerName && e.variants.front().used < frame_) {
    canvas_.DropImage(e.variants.front().sprite.image.id);
    e.variants.erase(e.variants.begin());
  }
  const int w = e.base.image.width, h = e.base.image.height;
  std::vector<uint8_t> px;
  if (key.corner >= 0)
    px = Resampler::NineSliced(e.rgba, w, h, e.base.slice, key.width, key.height, float(key.corner) / 16);
  else if (key.width == w && key.height == h)
    px = e.rgba;
  else
    px = Resampler::Downscaled(e.rgba, w, h, key.width, key.height);
  MultiplyColour(px, key.tint);
  Variant v{key, {}, frame_};
  v.sprite.image = canvas_.MakeImage(px.data(), key.width, key.height);
  // Nothing is stored on a failure, so a later request can try again.
  if (v.sprite.image.id == 0) return nullptr;
  v.sprite.opaque = e.base.opaque;
  v.sprite.placeholder = e.base.placeholder;
  e.variants.push_back(v);
  return &e.variants.back().sprite;
}

}  // namespace eg
