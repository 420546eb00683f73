#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "image/Rgba8.h"

namespace eg {

// What a picture is made at: its exact size in pixels, how it is composed
// (a plain resample, a nine-slice corner in sixteenths of a pixel, or a
// backend's own negative number) and the tint multiplied into its pixels.
struct VariantKey {
  int width = 0, height = 0;
  int corner = -1;
  Rgba8 tint;
  static VariantKey Resampled(int width, int height, Rgba8 tint) { return {width, height, -1, tint}; }
  // Corners `corner` pixels on the screen, to a sixteenth.
  static VariantKey NineSliced(int width, int height, float corner, Rgba8 tint) {
    return {width, height, int(std::lround(corner * 16)), tint};
  }
  bool IsNineSliced() const { return corner >= 0; }
  float SliceCorner() const { return float(corner) / 16; }
  VariantKey Untinted() const { return {width, height, corner, Rgba8{}}; }
  friend constexpr bool operator==(const VariantKey&, const VariantKey&) = default;
};

// The exact-size pictures one sprite name is drawn at, over the backend's
// image type. Most recently used last; at most kVariantsPerName, the least
// recently used going, never one drawn in the current frame. A tinted key
// is baked only once it is asked for in a second frame: a steady colour
// gets the fast plain copy, while one that changes every frame (a fade)
// does not make an image every frame.
template <class Image>
class ExactVariants {
 public:
  static constexpr size_t kVariantsPerName = 6;
  static constexpr size_t kMissesKept = 16;
  // See-through shades of white of one size kept at once: a pulse (a
  // glow's) holds each of its many alphas for a frame or two and is baked
  // each time, so more would only be older copies of the picture.
  static constexpr size_t kSeeThroughKept = 2;

  // The variant found or made; `untinted` when the tint is not baked yet
  // and the caller should draw the white key's picture tinted instead.
  struct Lookup {
    const Image* image = nullptr;
    bool untinted = false;
  };

  // make(key, Image& out) paints the picture (false when it cannot);
  // drop(Image&) frees one that goes.
  template <class Make, class Drop>
  Lookup Get(const VariantKey& key, uint64_t frame, Make&& make, Drop&& drop) {
    if (const Image* found = Find(key, frame)) return {found, false};
    if (!key.tint.IsWhite() && !SeenBefore(key, frame)) return {nullptr, true};
    Variant v{key, Image{}, frame};
    if (!make(key, v.image)) {  // nothing goes for a picture not made (yet)
      Seen(key, frame);
      return {};
    }
    if (variants_.size() >= kVariantsPerName && variants_.front().used < frame) {
      drop(variants_.front().image);
      variants_.erase(variants_.begin());
    }
    if (SeeThroughWhite(key)) DropSeeThroughBeyond(kSeeThroughKept - 1, key, frame, drop);
    variants_.push_back(std::move(v));
    return {&variants_.back().image, false};
  }

  // Drops the variants not drawn for idleFrames.
  template <class Drop>
  void DropIdle(uint64_t frame, uint64_t idleFrames, Drop&& drop) {
    std::erase_if(variants_, [&](Variant& v) {
      if (v.used + idleFrames > frame) return false;
      drop(v.image);
      return true;
    });
  }

  template <class Visit>
  void ForEach(Visit&& visit) {
    for (Variant& v : variants_) visit(v.image);
  }

  size_t Count() const { return variants_.size(); }
  // A key asked for in `frame` while its picture cannot be made yet (its
  // art is being painted): its tint counts as seen then, so that the frame
  // it can be made in bakes it as it would have. Frame 0 is before all.
  void Seen(const VariantKey& key, uint64_t frame) {
    if (key.tint.IsWhite()) return;
    const auto seen =
        std::find_if(misses_.begin(), misses_.end(), [&](const Miss& m) { return m.key == key; });
    if (seen != misses_.end()) {
      seen->frame = std::min(seen->frame, frame);
      return;
    }
    if (misses_.size() >= kMissesKept) misses_.erase(misses_.begin());
    misses_.push_back({key, frame});
  }

  // The variant of the key when there is one, without using it.
  const Image* Peek(const VariantKey& key) const {
    for (const Variant& v : variants_)
      if (v.key == key) return &v.image;
    return nullptr;
  }

 private:
  struct Variant {
    VariantKey key;
    Image image;
    uint64_t used = 0;  // the last frame it was drawn in
  };
  struct Miss {
    VariantKey key;
    uint64_t frame = 0;
  };

  static bool SeeThroughWhite(const VariantKey& key) { return key.tint.a < 255 && key.tint.ColourIsWhite(); }

  // Least recently used first, none drawn in the current frame.
  template <class Drop>
  void DropSeeThroughBeyond(size_t kept, const VariantKey& like, uint64_t frame, Drop&& drop) {
    auto alike = [&](const Variant& v) {
      return SeeThroughWhite(v.key) && v.key.width == like.width && v.key.height == like.height &&
             v.key.corner == like.corner;
    };
    size_t count = size_t(std::count_if(variants_.begin(), variants_.end(), alike));
    for (auto it = variants_.begin(); it != variants_.end() && count > kept;) {
      if (!alike(*it) || it->used >= frame) {
        ++it;
        continue;
      }
      drop(it->image);
      it = variants_.erase(it);
      --count;
    }
  }

  const Image* Find(const VariantKey& key, uint64_t frame) {
    for (size_t i = 0; i < variants_.size(); ++i)
      if (variants_[i].key == key) {
        std::rotate(variants_.begin() + long(i), variants_.begin() + long(i) + 1, variants_.end());
        variants_.back().used = frame;
        return &variants_.back().image;
      }
    return nullptr;
  }

  // Whether the key was asked for in an earlier frame; notes it if not.
  bool SeenBefore(const VariantKey& key, uint64_t frame) {
    const auto seen = std::find_if(misses_.begin(), misses_.end(), [&](const Miss& m) { return m.key == key; });
    if (seen == misses_.end()) {
      if (misses_.size() >= kMissesKept) misses_.erase(misses_.begin());
      misses_.push_back({key, frame});
      return false;
    }
    if (seen->frame == frame) return false;
    misses_.erase(seen);
    return true;
  }

  std::vector<Variant> variants_;
  std::vector<Miss> misses_;  // tints asked for and not baked yet
};

}  // namespace eg
