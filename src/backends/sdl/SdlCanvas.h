#pragma once
#include "image/PixelCanvas.h"
#include "image/PixelRect.h"
#include "image/Rgba8.h"

#include <cstdint>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Surface SDL_Surface;
typedef struct SDL_Texture SDL_Texture;

namespace eg {

class CompositeImage;
struct TurnPlace;

// The window's own pixels, drawn into directly when SDL's software renderer
// draws into them too: its blitter does per-pixel alpha one pixel at a
// time, clear margins and opaque bodies included, and that was most of a
// frame. What SDL has queued is flushed before each direct copy, so things
// land in the order they are drawn. With any other renderer it stays off
// and every copy goes through SDL.
class SdlCanvas {
 public:
  explicit SdlCanvas(SDL_Renderer* renderer);

  // Before a frame: the game area in the window's pixels.
  void Begin(const PixelRect& area);
  bool On() const { return canvas_.Valid(); }
  // At (x, y) of the game area, unscaled, the upper left w × h of the
  // picture (all of it by default), tinted as SDL tints a texture it
  // blends, opaque art as SDL tints the texture without alpha made for it;
  // false when off or without a picture, for the caller to copy through
  // SDL instead.
  bool CopyTinted(const CompositeImage* image, int x, int y, Rgba8 tint, bool opaqueArt = false, int w = 1 << 30,
                  int h = 1 << 30);
  // Turned about a point (place in the game area's coordinates) and tinted,
  // straight into the window: SDL's software renderer would make a turned
  // copy of the whole picture for every frame it turns.
  bool CopyTurned(const CompositeImage* image, const TurnPlace& place, Rgba8 tint);
  // An opaque fill in the game area's coordinates; false when off.
  bool Fill(const PixelRect& r, Rgba8 colour);
  // The rectangle blended with one ARGB pixel, tinted, as a picture of
  // that pixel copied over it would be; false when off.
  bool BlendSolid(const PixelRect& r, uint32_t argb, Rgba8 tint);
  // Draws only inside r (the game area's coordinates) until ClipTo the
  // whole area.
  void ClipTo(const PixelRect& r);
  // The window's pixels drawn into (null when off), to tell a new surface.
  const SDL_Surface* Surface() const { return surface_; }

  // Whether a renderer draws with SDL's software renderer.
  static bool IsSoftware(SDL_Renderer* renderer);
  // A texture of w × h ARGB pixels, for what SDL copies itself: opaque
  // pixels in the window's own format, copied without blending; null when
  // SDL cannot make one.
  static SDL_Texture* MakeTexture(SDL_Renderer* renderer, const uint32_t* argb, int w, int h, bool opaque);
  // Destroys a texture made for the drawer and counts it: once one has
  // gone, a new one may come at its address, and a frame that copied a
  // texture there cannot be taken for the same as the last.
  static void FreeTexture(SDL_Texture* t);
  static uint64_t TexturesFreed();

 private:
  SDL_Renderer* renderer_;
  bool software_ = false;
  SDL_Surface* surface_ = nullptr;
  PixelRect area_;
  PixelRect clip_;  // the game area within the window, in its pixels
  PixelCanvas canvas_;
};

}  // namespace eg
