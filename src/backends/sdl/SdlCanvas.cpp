/*
 * Writes pictures and fills into the memory of the window's surface, provided SDL's software
 * renderer draws to that same surface. Begin settles this afresh for each frame and keeps the
 * surface, the game area and its visible part for the calls that follow. The drawing calls take
 * game-area coordinates, shift them by the area's corner and flush SDL's queue before touching
 * pixels; while the canvas is invalid they return false and change nothing. Textures for SDL's own
 * copies are made and freed here too.
 */
#include "backends/sdl/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>

#include "image/ImageTurn.h"

namespace eg {
namespace {

uint64_t texturesFreed = 0;  // the drawer's thread only

}  // namespace

// Null is not counted, so the total grows only when a texture is really destroyed.
void SdlCanvas::FreeTexture(SDL_Texture* t) {
  if (!t) return;
  SDL_DestroyTexture(t);
  ++texturesFreed;
}

uint64_t SdlCanvas::TexturesFreed() { return texturesFreed; }

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), software_(IsSoftware(renderer)) {}

bool SdlCanvas::IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* SdlCanvas::MakeTexture(SDL_Renderer* renderer, const uint32_t* argb, int w, int h, bool opaque) {
  const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  // Both formats take four bytes a pixel, so one pitch of w * 4 serves either.
  SDL_UpdateTexture(t, nullptr, argb, w * 4);
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void SdlCanvas::Begin(const PixelRect& area) {
  // Cleared first, so that each early return below leaves the canvas off and not on the last
  // frame's surface.
  canvas_ = {};
  surface_ = nullptr;
  area_ = area;
  SDL_Window* window = software_ ? SDL_RenderGetWindow(renderer_) : nullptr;
  // Drawn into a texture, into a surface that is not the window's, or
  // scaled to the window: all through SDL.
  int logicalW = 0, logicalH = 0;
  if (window) SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
  if (!window || SDL_GetRenderTarget(renderer_) || logicalW > 0) return;
  SDL_Surface* s = SDL_GetWindowSurface(window);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The blend is SDL's for 32-bit pixels with alpha (or nothing) on top.
  if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->w != w || s->h != h || s->format->BytesPerPixel != 4 ||
      (s->format->format != SDL_PIXELFORMAT_RGB888 && s->format->format != SDL_PIXELFORMAT_ARGB8888))
    return;
  surface_ = s;
  // An area at x = -10, 100 wide, in a window 80 wide gives x = 0 and width min(90, 80) - 0 = 80.
  const PixelRect clip{std::max(area.x, 0), std::max(area.y, 0), std::min(area.x + area.w, w) - std::max(area.x, 0),
                       std::min(area.y + area.h, h) - std::max(area.y, 0)};
  clip_ = clip;
  canvas_ = PixelCanvas(static_cast<uint32_t*>(s->pixels), s->pitch / 4, clip);
}

void SdlCanvas::ClipTo(const PixelRect& r) {
  if (!canvas_.Valid()) return;
  // Cut from the frame's clip, not from the last ClipTo, so calls replace one another. With a
  // visible area at x = 50, 200 wide, an r at 180, 40 wide, runs from 230 to min(250, 270) = 250.
  const int x0 = std::max(clip_.x, area_.x + r.x), y0 = std::max(clip_.y, area_.y + r.y);
  const int x1 = std::min(clip_.x + clip_.w, area_.x + r.x + r.w),
            y1 = std::min(clip_.y + clip_.h, area_.y + r.y + r.h);
  // An r wholly outside the clip would give a negative size; it becomes an empty rectangle.
  canvas_.SetClip({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

bool SdlCanvas::BlendSolid(const PixelRect& r, uint32_t argb, Rgba8 tint) {
  if (!canvas_.Valid()) return false;
  SDL_RenderFlush(renderer_);
  canvas_.BlendSolid({area_.x + r.x, area_.y + r.y, r.w, r.h}, argb, tint);
  return true;
}

bool SdlCanvas::CopyTinted(const CompositeImage* image, int x, int y, Rgba8 tint, bool opaqueArt, int w, int h) {
  if (!image || !canvas_.Valid()) return false;
  SDL_RenderFlush(renderer_);
  canvas_.Draw(*image, area_.x + x, area_.y + y, tint, opaqueArt, w, h);
  return true;
}

bool SdlCanvas::CopyTurned(const CompositeImage* image, const TurnPlace& place, Rgba8 tint) {
  if (!image || !canvas_.Valid()) return false;
  SDL_RenderFlush(renderer_);
  // The corner and the centre shift by the same amount, which keeps the turn about the same point
  // of the picture.
  TurnPlace inWindow = place;
  inWindow.left += area_.x, inWindow.centreX += area_.x;
  inWindow.top += area_.y, inWindow.centreY += area_.y;
  canvas_.DrawTurned(*image, inWindow, tint);
  return true;
}

// The alpha of c is not read: the pixel is mapped with 255.
bool SdlCanvas::Fill(const PixelRect& r, Rgba8 c) {
  if (!canvas_.Valid()) return false;
  SDL_RenderFlush(renderer_);
  // The pixel SDL's own fill would write, unused byte and all.
  canvas_.Fill({area_.x + r.x, area_.y + r.y, r.w, r.h}, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255));
  return true;
}

}  // namespace eg
