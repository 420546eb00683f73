#include "backends/sdl/SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/FreedMemory.h"
#include "engine/Log.h"
#include "image/CompositeImage.h"
#include "image/Resampler.h"
#include "image/SpriteArtSource.h"
#include "backends/sdl/SdlCanvas.h"
#include "backends/sdl/JobThread.h"
#include "backends/sdl/VariantWorker.h"

namespace eg {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, SpriteArtSource& art, Log& log)
    : renderer_(renderer), keepPixels_(SdlCanvas::IsSoftware(renderer)), art_(art), log_(log) {}

namespace {

// The software renderer blits fastest between surfaces of one layout: opaque
// art goes up in the window's own format (a plain copy, no blending), the
// rest as ARGB8888 (its fast alpha blend), and so does a part of a picture
// that is not opaque as a whole (which is drawn as the whole is), and art
// under a see-through tint. The tint is multiplied in. Only the box of the
// rows `stride` pixels wide goes up; the pixels are kept too when asked.
SpriteTexture UploadRgba(SDL_Renderer* renderer, const uint8_t* rgba, int stride, PixelRect box, Rgba8 tint = {},
                         bool partOfMore = false, bool keepPixels = false) {
  SpriteTexture out;
  out.width = box.w;
  out.height = box.h;
  auto row = [&](int y) { return rgba + (size_t(box.y + y) * size_t(stride) + size_t(box.x)) * 4; };
  bool opaque = !partOfMore && tint.a == 255;
  for (int y = 0; y < box.h && opaque; ++y)
    for (int x = 0; x < box.w && opaque; ++x) opaque = row(y)[x * 4 + 3] == 255;
  std::vector<Uint32> px(size_t(box.w) * size_t(box.h));
  // Truncated, as the renderer modulates colours.
  auto mul = [](uint8_t v, uint8_t k) { return Uint32(v * k / 255); };
  for (int y = 0; y < box.h; ++y)
    for (int x = 0; x < box.w; ++x) {
      const uint8_t* p = row(y) + x * 4;
      px[size_t(y) * size_t(box.w) + size_t(x)] =
          mul(p[3], tint.a) << 24 | mul(p[0], tint.r) << 16 | mul(p[1], tint.g) << 8 | mul(p[2], tint.b);
    }
  out.inner = {0, 0, box.w, box.h};
  out.opaque = opaque;
  if (keepPixels) {
    out.pixels = std::make_shared<const CompositeImage>(std::move(px), box.w, box.h);
    return out;
  }
  out.texture = SdlCanvas::MakeTexture(renderer, px.data(), box.w, box.h, opaque);
  return out;
}

SpriteTexture UploadRgba(SDL_Renderer* renderer, const uint8_t* rgba, int width, int height) {
  return UploadRgba(renderer, rgba, width, {0, 0, width, height});
}

// The smallest box holding every pixel that is not fully clear; the whole
// picture when none is.
PixelRect InkBox(const std::vector<uint8_t>& rgba, int width, int height) {
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {0, 0, width, height};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

void SpriteAtlas::Destroy(SpriteTexture& t) {
  SdlCanvas::FreeTexture(t.texture);
  for (PanelPart& p : t.parts) SdlCanvas::FreeTexture(p.texture);
  SdlCanvas::FreeTexture(t.tile.texture);
  t.texture = nullptr;
  t.tile.texture = nullptr;
  t.tile.pixels.reset();
  t.pixels.reset();
  t.parts.clear();
}

void SpriteAtlas::DestroyAll(Entry& e) {
  Destroy(e.base);
  e.variants.ForEach(Destroy);
}

SpriteAtlas::~SpriteAtlas() {
  painter_.reset();  // its job may be handing art over
  for (auto& [name, e] : textures_) DestroyAll(e);
  if (fill_) DestroyAll(*fill_);
}

SDL_Texture* SpriteAtlas::Upload(SDL_Renderer* renderer, const Pixmap& image) {
  if (image.Width() <= 0 || image.Height() <= 0) return nullptr;
  const std::vector<uint8_t> bytes = image.ToRgba8();
  return UploadRgba(renderer, bytes.data(), image.Width(), image.Height()).texture;
}

SpriteAtlas::Entry& SpriteAtlas::Find(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) {
    it->second.used = frame_;
    if (it->second.painting && waits_) {
      painter_->Finish();
      TakePainted();
    }
    missed_ += it->second.painting;
    return it->second;
  }
  // The art paints in float canvases of several megabytes (the prize
  // wheel's, above all), on top of what the window holds: what the C
  // library keeps of freed memory goes back first, once a frame at most.
  if (trimmed_ != frame_) {
    trimmed_ = frame_;
    FreedMemory::Trim();
  }
  Entry e;
  if (painter_ && !waits_) {
    e.painting = true;
    ++missed_;
    painter_->Run([this, name] {
      Entry painted = Describe(art_.Generate(name));
      std::lock_guard lock(paintedMutex_);
      painted_.emplace_back(name, std::move(painted));
    });
  } else {
    if (painter_) painter_->Finish();  // the art source is one thread's at a time
    e = Painted(name);
  }
  auto& made = textures_.emplace(name, std::move(e)).first->second;
  made.name = name;
  made.serial = ++serials_;
  made.used = frame_;
  return made;
}

SpriteAtlas::Entry SpriteAtlas::Painted(const std::string& name) {
  Entry e = Describe(art_.Generate(name));
  if (e.base.placeholder) log_.Write("Unknown sprite \"" + name + "\": drawing a placeholder");
  if (e.NoArt()) log_.Write("Cannot make a texture for \"" + name + "\": no picture");
  return e;
}

void SpriteAtlas::TakePainted() {
  std::vector<std::pair<std::string, Entry>> painted;
  {
    std::lock_guard lock(paintedMutex_);
    painted.swap(painted_);
  }
  for (auto& [name, art] : painted) {
    const auto it = textures_.find(name);
    if (it == textures_.end() || !it->second.painting) continue;
    Entry& e = it->second;
    e.base = art.base;
    e.rgba = std::move(art.rgba);
    e.painting = false;
    if (e.base.placeholder) log_.Write("Unknown sprite \"" + name + "\": drawing a placeholder");
    if (e.NoArt()) log_.Write("Cannot make a texture for \"" + name + "\": no picture");
  }
}

// The art and what is known of it; its texture goes up when first drawn
// whole, as most sprites are only ever drawn at an exact size.
SpriteAtlas::Entry SpriteAtlas::Describe(const SpriteArt& art) {
  Entry e;
  SpriteTexture& t = e.base;
  if (art.image.Width() > 0 && art.image.Height() > 0) {
    e.rgba = std::make_shared<const std::vector<uint8_t>>(art.image.ToRgba8());
    t.width = art.image.Width();
    t.height = art.image.Height();
    t.inner = {0, 0, t.width, t.height};
    t.opaque = true;
    for (size_t i = 3; i < e.rgba->size() && t.opaque; i += 4) t.opaque = (*e.rgba)[i] == 255;
  }
  t.slice = art.slice;
  t.placeholder = art.placeholder;
  return e;
}

SpriteAtlas::Entry& SpriteAtlas::Uploaded(Entry& e) {
  if (e.base.texture || e.NoArt() || e.uploadFailed) return e;
  SpriteTexture t = UploadRgba(renderer_, e.rgba->data(), e.base.width, e.base.height);
  if (!t.texture) {
    e.uploadFailed = true;
    log_.Write("Cannot make a texture for \"" + e.name + "\": " + SDL_GetError());
    return e;
  }
  t.slice = e.base.slice;
  t.placeholder = e.base.placeholder;
  e.base = t;
  return e;
}

const SpriteTexture& SpriteAtlas::Info(const std::string& name) { return Find(name).base; }

const SpriteTexture& SpriteAtlas::Get(const std::string& name) {
  Entry& e = Find(name);
  e.baseUsed = frame_;
  return Uploaded(e).base;
}

SpriteAtlas::Entry& SpriteAtlas::FillEntry() {
  if (!fill_) {
    fill_ = std::make_unique<Entry>(Describe(art_.PlainFill()));
    fill_->name = "the rounded fill";
    fill_->serial = ++serials_;
  }
  return *fill_;
}

const SpriteTexture& SpriteAtlas::RoundedFill() {
  FillEntry().baseUsed = frame_;
  return Uploaded(FillEntry()).base;
}

const SpriteTexture& SpriteAtlas::RoundedFillInfo() { return FillEntry().base; }

ExactTexture SpriteAtlas::Sized(const std::string& name, int width, int height, Rgba8 tint) {
  Entry& e = Find(name);
  if (e.painting) return Awaited(e, VariantKey::Resampled(width, height, tint));
  if (e.NoArt() || e.base.slice > 0 || width <= 0 || height <= 0 ||
      width > kMaxUpscale * e.base.width || height > kMaxUpscale * e.base.height)
    return {};
  return Exact(e, VariantKey::Resampled(width, height, tint));
}

ExactTexture SpriteAtlas::Panel(const std::string& name, int width, int height, float corner, Rgba8 tint) {
  Entry& e = name.empty() ? FillEntry() : Find(name);
  if (e.painting) return Awaited(e, VariantKey::NineSliced(width, height, corner, tint));
  if (e.NoArt() || e.base.slice <= 0 || width <= 0 || height <= 0) return {};
  return Exact(e, VariantKey::NineSliced(width, height, corner, tint));
}

ExactTexture SpriteAtlas::Plain(const std::string& name, int width, int height, Rgba8 tint) {
  Entry& e = Find(name);
  if (e.painting) return Awaited(e, {width, height, kPlainCorner, tint});
  uint32_t pixel = 0;
  if (e.NoArt() || e.base.slice > 0 || width <= 0 || height <= 0 ||
      !Resampler::Uniform(*e.rgba, e.base.width, {0, 0, e.base.width, e.base.height}, pixel))
    return {};
  return Exact(e, {width, height, kPlainCorner, tint});
}

void SpriteAtlas::MakeOnWorker() {
  if (!keepPixels_ || worker_) return;
  worker_ = std::make_unique<VariantWorker>();
  FillEntry();  // painted here, before the art source is the painter's
  painter_ = std::make_unique<JobThread>();
}

void SpriteAtlas::SetWaits(bool waits) { waits_ = waits; }

ExactTexture SpriteAtlas::Awaited(Entry& e, const Key& key) {
  e.variants.Seen(key, frame_);
  ++missed_;
  return {nullptr, false, true};
}

void SpriteAtlas::NextFrame() {
  ++frame_;
  missed_ = 0;
  interim_.clear();  // the last frame's stand-ins
  if (worker_) worker_->NextFrame(frame_);
  if (painter_) TakePainted();
  if (frame_ == sweepAt_) {
    // A scene came a few frames ago: what the last one drew goes now, not
    // in a while, so that the two scenes' pictures are never held at once.
    DropIdle(kSceneFrames);
    FreedMemory::Trim();
  }
  if (frame_ % kIdleBaseFrames == 0) {
    DropIdleBases(kIdleBaseFrames);
    DropIdleTextures(kIdleBaseFrames);
  }
  if (frame_ % kIdleFrames != 0) return;
  DropIdle(kIdleFrames);
  DropIdleArt();
}

void SpriteAtlas::SceneChanged() { sweepAt_ = frame_ + kSceneFrames; }

void SpriteAtlas::DropIdle(uint64_t idleFrames) {
  for (auto& [name, e] : textures_) e.variants.DropIdle(frame_, idleFrames, Destroy);
  if (fill_) fill_->variants.DropIdle(frame_, idleFrames, Destroy);
  DropIdleBases(idleFrames);
}

void SpriteAtlas::DropIdleBases(uint64_t idleFrames) {
  // The whole texture, made for a scaled copy (mostly while an exact size
  // was being made), goes when not drawn: the art stays to make it again.
  auto drop = [&](Entry& e) {
    if (!e.base.texture || e.NoArt() || e.baseUsed + idleFrames > frame_) return;
    SdlCanvas::FreeTexture(e.base.texture);
    e.base.texture = nullptr;
  };
  for (auto& [name, e] : textures_) drop(e);
  if (fill_) drop(*fill_);
}

void SpriteAtlas::DropIdleTextures(uint64_t idleFrames) {
  // An exact picture's SDL texture is a second copy of its kept pixels,
  // made for a glow or a tint not baked yet: the pixels stay to make it again.
  auto drop = [&](SpriteTexture& t) {
    if (!t.texture || !t.pixels || t.textureUsed + idleFrames > frame_) return;
    SdlCanvas::FreeTexture(t.texture);
    t.texture = nullptr;
  };
  for (auto& [name, e] : textures_) e.variants.ForEach(drop);
  if (fill_) fill_->variants.ForEach(drop);
}

void SpriteAtlas::DropIdleArt() {
  // A placeholder stays, so that its line in the log is written once.
  for (auto it = textures_.begin(); it != textures_.end();) {
    Entry& e = it->second;
    if (e.used + kIdleArtFrames > frame_ || e.base.placeholder || e.NoArt() || e.painting) {
      ++it;
      continue;
    }
    DestroyAll(e);
    it = textures_.erase(it);
  }
}

ExactTexture SpriteAtlas::Exact(Entry& e, Key key) {
  // A screenshot shows the steady look, whenever the art came.
  if (waits_) e.variants.Seen(key, 0);
  const auto found = e.variants.Get(
      key, frame_, [&](const Key& k, SpriteTexture& out) { return MakeNowOrLater(e, k, out); },
      Destroy);
  if (found.untinted) return {Exact(e, key.Untinted()).sprite, false};
  if (!found.image && worker_ && !waits_) {
    ++missed_;
    if (InParts(e.Art(), key)) return {Interim(e, key), true};
    return {nullptr, false, true};
  }
  return {found.image, found.image != nullptr};
}

const SpriteTexture* SpriteAtlas::Interim(const Entry& e, const Key& key) {
  // The middle alone, its one colour tinted, until the rim comes: a big
  // panel scaled meanwhile would cost more than a frame.
  const NineSlice n = PartsOf(e.Art(), key);
  const PixelBox middle = n.Target(1, 1, 1, 1);
  uint32_t pixel = 0;
  Resampler::Uniform(*e.rgba, e.base.width, n.Source(1, 1), pixel);
  SpriteTexture t = UploadRgba(nullptr, reinterpret_cast<const uint8_t*>(&pixel), 1, {0, 0, 1, 1},
                               key.tint, true, true);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel);
  auto mul = [](uint8_t v, uint8_t k) { return uint8_t(v * k / 255); };
  SpriteTexture& out = interim_.emplace_back();
  out.width = key.width, out.height = key.height;
  out.inner = {0, 0, key.width, key.height};
  out.solid = {middle.x, middle.y, middle.w, middle.h};
  out.solidColor = {mul(bytes[0], key.tint.r), mul(bytes[1], key.tint.g), mul(bytes[2], key.tint.b),
                    mul(bytes[3], key.tint.a)};
  out.tile = {nullptr, {0, 0, 1, 1}, t.pixels};
  return &out;
}

bool SpriteAtlas::MakeNowOrLater(Entry& e, const Key& key, SpriteTexture& out) {
  // A shade of a look made already is cheap: its pixels times the tint.
  if (keepPixels_ && !key.tint.IsWhite())
    if (const SpriteTexture* white = e.variants.Peek(key.Untinted());
        white && Tinted(*white, key.tint, out)) {
      out.placeholder = e.base.placeholder;
      return true;
    }
  if (!worker_ || waits_) return Make(renderer_, keepPixels_, e.Art(), key, out);
  if (worker_->Take(e.serial, key, out)) return true;
  worker_->Ask(e.serial, key, [art = e.Art(), key](SpriteTexture& made) {
    return Make(nullptr, true, art, key, made);
  });
  return false;
}

bool SpriteAtlas::Tinted(const SpriteTexture& white, Rgba8 tint, SpriteTexture& out) {
  // Truncated, as the renderer modulates colours (and as the art is tinted
  // when made).
  auto times = [&](const CompositeImage& from) {
    std::vector<uint32_t> px(size_t(from.Width()) * size_t(from.Height()));
    auto mul = [](uint32_t v, uint32_t k) { return v * k / 255; };
    for (int y = 0; y < from.Height(); ++y) {
      const uint32_t* row = from.Row(y);
      uint32_t* to = px.data() + size_t(y) * size_t(from.Width());
      for (int x = 0; x < from.Width(); ++x) {
        const uint32_t p = row[x];
        to[x] = mul(p >> 24, tint.a) << 24 | mul(p >> 16 & 255, tint.r) << 16 |
                mul(p >> 8 & 255, tint.g) << 8 | mul(p & 255, tint.b);
      }
    }
    return std::make_shared<const CompositeImage>(std::move(px), from.Width(), from.Height());
  };
  if (white.texture || !(white.pixels || white.tile.pixels)) return false;
  for (const PanelPart& p : white.parts)
    if (!p.pixels) return false;
  out = {};
  out.width = white.width, out.height = white.height, out.inner = white.inner,
  out.slice = white.slice;
  out.opaque = white.opaque && tint.a == 255;
  if (white.pixels) out.pixels = times(*white.pixels);
  for (const PanelPart& p : white.parts) out.parts.push_back({nullptr, p.at, times(*p.pixels)});
  if (white.tile.pixels) out.tile = {nullptr, white.tile.at, times(*white.tile.pixels)};
  auto mul = [](uint8_t v, uint8_t k) { return uint8_t(v * k / 255); };
  const Rgba8 c = white.solidColor;
  out.solid = white.solid;
  out.solidColor = {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a)};
  return true;
}

bool SpriteAtlas::Make(SDL_Renderer* renderer, bool keepPixels, const ArtRef& e, const Key& key,
                       SpriteTexture& out) {
  if (key.corner != -1 && MakeParts(renderer, keepPixels, e, key, out)) {
    out.placeholder = e.base.placeholder;
    return true;
  }
  const std::vector<uint8_t> px =
      key.corner < 0
          ? Resampler::Resized(*e.rgba, e.base.width, e.base.height, key.width, key.height)
          : Resampler::NineSliced(*e.rgba, e.base.width, e.base.height, e.base.slice, key.width,
                                  key.height, key.SliceCorner());
  // Cropped by the untinted picture, so every tint of a size has one box.
  const PixelRect box = InkBox(px, key.width, key.height);
  out = UploadRgba(renderer, px.data(), key.width, box, key.tint, false, keepPixels);
  if (!out.texture && !out.pixels) return false;
  out.width = key.width;
  out.height = key.height;
  out.inner = box;
  out.slice = 0;
  out.placeholder = e.base.placeholder;
  return true;
}

NineSlice SpriteAtlas::PartsOf(const ArtRef& e, const Key& key) {
  // A plain picture is all middle; a panel is cut where its slices meet.
  return key.corner == kPlainCorner ? NineSlice{{0, 0, e.base.width, e.base.width},
                                                {0, 0, e.base.height, e.base.height},
                                                {0, 0, key.width, key.width},
                                                {0, 0, key.height, key.height}}
                                    : Resampler::Slices(e.base.width, e.base.height, e.base.slice,
                                                        key.width, key.height, key.SliceCorner());
}

bool SpriteAtlas::InParts(const ArtRef& e, const Key& key) {
  if (key.corner == -1) return false;
  const NineSlice n = PartsOf(e, key);
  const PixelBox middle = n.Target(1, 1, 1, 1);
  uint32_t pixel = 0;
  return (key.corner == kPlainCorner || middle.w * middle.h >= kSolidMiddle) &&
         Resampler::Uniform(*e.rgba, e.base.width, n.Source(1, 1), pixel);
}

bool SpriteAtlas::MakeParts(SDL_Renderer* renderer, bool keepPixels, const ArtRef& e,
                            const Key& key, SpriteTexture& out) {
  const NineSlice n = PartsOf(e, key);
  const PixelBox middle = n.Target(1, 1, 1, 1);
  uint32_t pixel = 0;
  if ((key.corner != kPlainCorner && middle.w * middle.h < kSolidMiddle) ||
      !Resampler::Uniform(*e.rgba, e.base.width, n.Source(1, 1), pixel))
    return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel);
  // Top and bottom rows whole, the middle rows' two ends.
  struct Cut {
    int i0, i1, j0, j1;
  };
  for (const Cut c : {Cut{0, 2, 0, 0}, Cut{0, 2, 2, 2}, Cut{0, 0, 1, 1}, Cut{2, 2, 1, 1}}) {
    const PixelBox box = n.Target(c.i0, c.i1, c.j0, c.j1);
    if (box.w <= 0 || box.h <= 0) continue;
    const std::vector<uint8_t> px =
        Resampler::Composed(*e.rgba, e.base.width, n, c.i0, c.i1, c.j0, c.j1);
    const SpriteTexture part =
        UploadRgba(renderer, px.data(), box.w, {0, 0, box.w, box.h}, key.tint, true, keepPixels);
    if (!part.texture && !part.pixels) {
      Destroy(out);
      return false;
    }
    out.parts.push_back({part.texture, {box.x, box.y, box.w, box.h}, part.pixels});
  }
  const int tw = std::min(middle.w, kTile), th = std::min(middle.h, kTile);
  const std::vector<uint32_t> tile(size_t(tw) * size_t(th), pixel);
  const SpriteTexture tiled = UploadRgba(renderer, reinterpret_cast<const uint8_t*>(tile.data()),
                                         tw, {0, 0, tw, th}, key.tint, true, keepPixels);
  out.tile = {tiled.texture, {0, 0, tw, th}, tiled.pixels};
  if (!out.tile.texture && !out.tile.pixels) {
    Destroy(out);
    return false;
  }
  auto mul = [](uint8_t v, uint8_t k) { return uint8_t(v * k / 255); };
  out.width = key.width;
  out.height = key.height;
  out.inner = {0, 0, key.width, key.height};
  out.solid = {middle.x, middle.y, middle.w, middle.h};
  out.solidColor = {mul(bytes[0], key.tint.r), mul(bytes[1], key.tint.g), mul(bytes[2], key.tint.b),
                    mul(bytes[3], key.tint.a)};
  return true;
}

SDL_Texture* SpriteAtlas::TextureOf(SDL_Renderer* renderer, const SpriteTexture& t) {
  if (!t.texture && t.pixels) t.texture = SdlCanvas::MakeTexture(renderer, t.pixels->Row(0), t.pixels->Width(), t.pixels->Height(), t.opaque);
  return t.texture;
}

SDL_Texture* SpriteAtlas::TextureOf(const SpriteTexture& t) {
  t.textureUsed = frame_;
  return TextureOf(renderer_, t);
}

SDL_Texture* SpriteAtlas::TextureOf(SDL_Renderer* renderer, const PanelPart& part) {
  if (!part.texture && part.pixels)
    part.texture = SdlCanvas::MakeTexture(renderer, part.pixels->Row(0), part.pixels->Width(), part.pixels->Height(), false);
  return part.texture;
}

void SpriteAtlas::DrawParts(SDL_Renderer* renderer, SdlCanvas& canvas, const SpriteTexture& panel, int x, int y,
                            Rgba8 tint) {
  auto copy = [&](const PanelPart& p, const SDL_Rect& from, const SDL_Rect& to) {
    if (canvas.CopyTinted(p.pixels.get(), to.x, to.y, tint, false, from.w, from.h)) return;
    SDL_Texture* t = TextureOf(renderer, p);
    if (!t) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_RenderCopy(renderer, t, &from, &to);
  };
  for (const PanelPart& part : panel.parts)
    copy(part, {0, 0, part.at.w, part.at.h}, {x + part.at.x, y + part.at.y, part.at.w, part.at.h});
  // Modulated as the renderer modulates the middle it copies.
  auto mul = [](uint8_t v, uint8_t k) { return Uint8(v * k / 255); };
  const Rgba8 c = panel.solidColor;
  const Uint8 alpha = mul(c.a, tint.a);
  if (alpha == 0) return;  // a clear middle
  const SDL_Rect middle{x + panel.solid.x, y + panel.solid.y, panel.solid.w, panel.solid.h};
  if (alpha == 255) {
    if (canvas.Fill({middle.x, middle.y, middle.w, middle.h}, {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), 255}))
      return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), 255);
    SDL_RenderFillRect(renderer, &middle);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  // One pixel blended over it, as the drawer does (the same as the tile).
  if (const CompositeImage* tile = panel.tile.pixels.get();
      tile && tile->Width() > 0 &&
      canvas.BlendSolid({middle.x, middle.y, middle.w, middle.h}, tile->Row(0)[0], tint))
    return;
  const int tw = panel.tile.at.w, th = panel.tile.at.h;
  for (int ty = 0; ty < middle.h; ty += th)
    for (int tx = 0; tx < middle.w; tx += tw) {
      const int w = std::min(tw, middle.w - tx), h = std::min(th, middle.h - ty);
      copy(panel.tile, {0, 0, w, h}, {middle.x + tx, middle.y + ty, w, h});
    }
}

}  // namespace eg
