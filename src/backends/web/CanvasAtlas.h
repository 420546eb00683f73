#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "image/ExactVariants.h"
#include "image/PixelRect.h"
#include "backends/web/PageCanvas.h"

namespace eg {

class Log;
class SpriteArtSource;
struct SpriteArt;

// One image of a panel kept in parts, at its place in the panel.
struct CanvasPart {
  CanvasImage image;
  PixelRect at;
};

// The picture of a sprite name as the canvas keeps it. A big panel whose
// middle is one colour (the menu's backdrop is the whole screen) keeps
// only the parts round its middle, the middle's colour and a small tile
// of it, copied over the middle as often as it takes: the same pixels as
// one image of the panel, a fraction of its making and memory.
struct CanvasSprite {
  CanvasImage image;  // none for a panel in parts
  int slice = 0;  // nine-slice corner in pixels of the art
  bool opaque = false;  // every pixel opaque: its tint's alpha does not apply
  bool placeholder = false;
  std::vector<CanvasPart> parts;
  PixelRect solid;    // the middle of a panel in parts, in its own pixels
  Rgba8 solidColour;  // the middle's colour, its tint in it
  // Of the middle's colour: a whole tile, and those of the last column,
  // the last row and the corner where the middle is not a whole number of
  // tiles, so that each copy is of a whole image (a part of one blends
  // differently by a unit where it is see-through).
  CanvasImage tiles[4];
};

// An image to copy as it is, and whether the tint asked for is in its
// pixels already (else the copy tints it).
struct ExactSprite {
  const CanvasSprite* sprite = nullptr;
  bool tinted = false;
};

// Images of the sprite names, painted by the game's art on first use and
// kept, with copies made at the exact sizes they are drawn at: the canvas
// copies an image unscaled at whole pixels at twice the speed of a scaled
// one. The canvas cannot tint as it copies, so a steady tint's colour is
// multiplied into a copy of its own. A name the art does not know gets
// its placeholder and one line in the log.
class CanvasAtlas {
 public:
  CanvasAtlas(PageCanvas& canvas, SpriteArtSource& art, Log& log);
  CanvasAtlas(const CanvasAtlas&) = delete;
  CanvasAtlas& operator=(const CanvasAtlas&) = delete;
  ~CanvasAtlas();

  const CanvasSprite& Get(const std::string& name);
  const CanvasSprite& RoundedFill();
  // The sprite resampled to exactly this many pixels; null when that is
  // larger than the art or the art is nine-sliced.
  ExactSprite Sized(const std::string& name, int width, int height, Rgba8 tint);
  // A nine-sliced sprite (an empty name: the rounded fill) composed at
  // exactly this size, its corners `corner` pixels.
  ExactSprite Panel(const std::string& name, int width, int height, float corner, Rgba8 tint);
  // The art at its own size, for scaled and turned copies.
  ExactSprite Whole(const std::string& name, Rgba8 tint);
  // Called before each frame: an image used in the current frame is never
  // dropped, and a tint is baked once it is asked for in a second frame.
  void NextFrame() { ++frame_; }
  size_t Count() const { return sprites_.size(); }

 private:
  // A key's corner: sixteenths of a pixel; -1 for a plain resample. Its
  // tint's alpha is always 255: the alpha is the copy's.
  using Key = VariantKey;
  struct Entry {
    CanvasSprite base;
    std::vector<uint8_t> rgba;  // the art, kept for resampling
    ExactVariants<CanvasSprite> variants;
  };
  Entry& Find(const std::string& name);
  Entry& FillEntry();
  Entry MakeEntry(const SpriteArt& art);
  ExactSprite Exact(Entry& e, Key key);
  bool Make(const Entry& e, const Key& key, CanvasSprite& out);
  bool MakeParts(const Entry& e, const Key& key, CanvasSprite& out);
  CanvasImage MakeTinted(std::vector<uint8_t> rgba, int width, int height, Rgba8 tint);
  void Drop(Entry& e);
  void DropSprite(CanvasSprite& sprite);

  // A panel's middle this large (in pixels) or more comes in parts.
  static constexpr int kSolidMiddle = 256 * 256;
  static constexpr int kTile = 256;

  PageCanvas& canvas_;
  SpriteArtSource& art_;
  Log& log_;
  std::unordered_map<std::string, Entry> sprites_;
  std::unique_ptr<Entry> fill_;
  uint64_t frame_ = 1;
};

}  // namespace eg
