#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "image/ExactVariants.h"
#include "image/Resampler.h"
#include "image/PixelRect.h"
#include "image/Rgba8.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;

namespace eg {

class CompositeImage;
class Log;
class Pixmap;
class SdlCanvas;
class SpriteArtSource;
class JobThread;
class VariantWorker;
struct SpriteArt;

// A big panel whose middle is one colour keeps only what is round the
// middle, each part a texture at its place in the panel, and a small tile
// of the middle copied over it as often as it takes (the same pixels as one
// big copy; where the middle is drawn opaque, a plain fill is the same too).
struct PanelPart {
  // With the software renderer made only when a draw needs SDL (into a
  // texture): the pixels are drawn into the window directly, tinted or not,
  // and one copy is enough.
  mutable SDL_Texture* texture = nullptr;
  PixelRect at;
  std::shared_ptr<const CompositeImage> pixels;  // as SpriteTexture::pixels
};

struct SpriteTexture {
  // Null for a panel in parts; with the software renderer an exact texture
  // keeps its pixels and makes this only when a draw needs SDL (TextureOf:
  // drawn into a texture, or a glow).
  mutable SDL_Texture* texture = nullptr;
  // The last frame a draw asked for the texture made from the pixels: it
  // goes when none has for a while (a glow gone, a tint baked since).
  mutable uint64_t textureUsed = 0;
  int width = 0;
  int height = 0;
  // The part of the width × height picture the texture holds: exact-size
  // textures leave out their clear margins, which blending would only read.
  PixelRect inner;
  int slice = 0;
  bool placeholder = false;
  bool opaque = false;  // every pixel opaque: copied without blending
  std::vector<PanelPart> parts;
  PixelRect solid;  // the middle of a panel in parts, in its own pixels
  Rgba8 solidColor;  // the middle's colour, in the texture's own tint
  PanelPart tile;    // of the middle's colour, at most kTile square
  // The texture's pixels, for the software renderer's window to be drawn
  // into directly (null with any other renderer).
  std::shared_ptr<const CompositeImage> pixels;
};

// A texture to copy unscaled, and whether the tint asked for is in its
// pixels already (else the caller tints it when drawing).
struct ExactTexture {
  const SpriteTexture* sprite = nullptr;
  bool tinted = false;
  bool pending = false;  // none yet: it is being made (or its art painted)
};

// Textures of the sprite names, painted by the game's art on first use and
// kept while they are drawn. A name the art does not know gets its
// placeholder and one line in the log.
class SpriteAtlas {
 public:
  SpriteAtlas(SDL_Renderer* renderer, SpriteArtSource& art, Log& log);
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;
  ~SpriteAtlas();

  // The sprite's whole texture, uploaded when first asked for.
  const SpriteTexture& Get(const std::string& name);
  // Its size, slice and kind without a texture (which may stay null).
  const SpriteTexture& Info(const std::string& name);
  // The sprite resampled to exactly this many pixels, so that drawing it is
  // a plain copy (the software renderer's slow path is scaling). Kept until
  // other sizes push it out, so a resize makes new ones once. Null when the
  // size is over kMaxUpscale times the art or the art is nine-sliced.
  ExactTexture Sized(const std::string& name, int width, int height, Rgba8 tint = {});
  // A nine-sliced sprite (an empty name: the rounded fill) composed at
  // exactly this size, its corners `corner` pixels. A big one with a plain
  // middle comes in parts.
  ExactTexture Panel(const std::string& name, int width, int height, float corner, Rgba8 tint = {});
  // A picture of one colour at any size, as a tile to copy over it (or a
  // fill where drawn opaque): null when the picture is not of one colour.
  ExactTexture Plain(const std::string& name, int width, int height, Rgba8 tint = {});
  const SpriteTexture& RoundedFill();
  const SpriteTexture& RoundedFillInfo();
  // Called before each frame: a texture used in the current frame is never
  // dropped, and a tint is baked once it is asked for in a second frame.
  // Exact textures not drawn for kIdleFrames go (a size before a resize,
  // the menu's panels in the game), looked for every kIdleFrames, so memory
  // holds what is being drawn. A name not drawn for kIdleArtFrames goes
  // whole, its art too, and is painted again if it comes back: most names
  // come back within the minute, while some never do (each prize wheel is a
  // name of its own, a megabyte of art).
  void NextFrame();
  // Another scene is drawn from now on: what is not drawn in its first
  // kSceneFrames goes then.
  void SceneChanged();
  size_t Count() const { return textures_.size(); }
  // With the software renderer: exact-size pictures made on a worker from
  // now on, the art drawn scaled until they are there; and the art of a
  // new name painted on another, the name drawn as soon as it is there.
  // The art source is then used from that thread only.
  void MakeOnWorker();
  // While set, every picture asked for is made at once (a screenshot, which
  // must be the same whatever the worker has done by then).
  void SetWaits(bool waits);
  bool Waits() const { return waits_; }
  // Whether this frame found every picture it asked for made (none being
  // made or painted, no stand-in drawn).
  bool AllThere() const { return missed_ == 0; }
  // Exact-size textures kept for the name.
  size_t VariantCount(const std::string& name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? 0 : it->second.variants.Count();
  }

  static SDL_Texture* Upload(SDL_Renderer* renderer, const Pixmap& image);
  // The texture to give SDL, made from the kept pixels when there is none
  // yet; null when it cannot be made.
  static SDL_Texture* TextureOf(SDL_Renderer* renderer, const SpriteTexture& t);
  // The same for this frame's draw: one made from kept pixels goes again
  // once no frame has asked for it in kIdleBaseFrames.
  SDL_Texture* TextureOf(const SpriteTexture& t);
  static SDL_Texture* TextureOf(SDL_Renderer* renderer, const PanelPart& part);
  // A panel in parts at (x, y), modulated by tint as a whole texture would
  // be, drawn at once (the drawer lists the same pieces as its frame's parts).
  static void DrawParts(SDL_Renderer* renderer, SdlCanvas& canvas, const SpriteTexture& panel, int x, int y,
                        Rgba8 tint);

  // Beyond this, a cell is drawn scaled by the renderer rather than kept.
  static constexpr int kMaxUpscale = 2;
  static constexpr uint64_t kIdleFrames = 600;
  static constexpr uint64_t kIdleArtFrames = 6 * kIdleFrames;
  static constexpr uint64_t kSceneFrames = 3;
  static constexpr uint64_t kIdleBaseFrames = 60;
  // A panel's middle this large (in pixels) or more is tiled, not kept.
  static constexpr int kSolidMiddle = 128 * 128;
  static constexpr int kTile = 256;
  static constexpr int kPlainCorner = -2;

 private:
  // A key's corner: sixteenths of a pixel; -1 for a plain resample, kPlainCorner for Plain.
  using Key = VariantKey;
  // The art a picture is made from, shared with the worker making it.
  struct ArtRef {
    std::shared_ptr<const std::vector<uint8_t>> rgba;
    struct {
      int width = 0, height = 0, slice = 0;
      bool placeholder = false;
    } base;
  };
  struct Entry {
    std::string name;  // for the log
    uint64_t serial = 0;  // never the same for two entries
    SpriteTexture base;  // its texture null until drawn whole
    bool uploadFailed = false;
    std::shared_ptr<const std::vector<uint8_t>> rgba;  // the art, kept for resampling
    ExactVariants<SpriteTexture> variants;
    uint64_t used = 0;  // the last frame it was asked for
    uint64_t baseUsed = 0;  // the last frame its whole texture was
    bool painting = false;  // its art is on its way
    bool NoArt() const { return !rgba || rgba->empty(); }
    ArtRef Art() const { return {rgba, {base.width, base.height, base.slice, base.placeholder}}; }
  };
  Entry& Find(const std::string& name);
  static Entry Describe(const SpriteArt& art);
  Entry& Uploaded(Entry& e);
  Entry& FillEntry();
  ExactTexture Exact(Entry& e, Key key);
  // None yet: the name's art is being painted (its tint is noted as asked for).
  ExactTexture Awaited(Entry& e, const Key& key);
  // A stand-in for a panel in parts still being made, for this frame.
  const SpriteTexture* Interim(const Entry& e, const Key& key);
  bool MakeNowOrLater(Entry& e, const Key& key, SpriteTexture& out);
  static bool Make(SDL_Renderer* renderer, bool keepPixels, const ArtRef& e, const Key& key,
                   SpriteTexture& out);
  static bool MakeParts(SDL_Renderer* renderer, bool keepPixels, const ArtRef& e, const Key& key,
                        SpriteTexture& out);
  // Where the parts of a panel (or a plain picture) come from and go, and
  // whether it is made in parts.
  static NineSlice PartsOf(const ArtRef& e, const Key& key);
  static bool InParts(const ArtRef& e, const Key& key);
  // A tinted picture from the untinted one of the same key (kept pixels
  // only): the same bits as made from the art, without resampling again.
  static bool Tinted(const SpriteTexture& white, Rgba8 tint, SpriteTexture& out);
  static void Destroy(SpriteTexture& t);
  static void DestroyAll(Entry& e);
  void DropIdleArt();
  void DropIdle(uint64_t idleFrames);
  void DropIdleBases(uint64_t idleFrames);
  void DropIdleTextures(uint64_t idleFrames);
  // The art painted since, into its entries.
  void TakePainted();
  Entry Painted(const std::string& name);

  SDL_Renderer* renderer_;
  bool keepPixels_ = false;  // the software renderer's: see SpriteTexture::pixels
  SpriteArtSource& art_;
  Log& log_;
  std::unordered_map<std::string, Entry> textures_;
  std::unique_ptr<Entry> fill_;
  uint64_t frame_ = 1;
  uint64_t trimmed_ = 0;  // the last frame the heap was trimmed before painting
  uint64_t serials_ = 0;
  uint64_t sweepAt_ = 0;
  uint64_t missed_ = 0;                // pictures asked for this frame and not there yet
  std::deque<SpriteTexture> interim_;  // this frame's stand-ins (never moved while drawn)
  std::unique_ptr<VariantWorker> worker_;
  bool waits_ = false;
  std::mutex paintedMutex_;
  std::vector<std::pair<std::string, Entry>> painted_;  // by the painter, for the next frame
  std::unique_ptr<JobThread> painter_;  // the first to go: its jobs hand art to painted_
};

}  // namespace eg
