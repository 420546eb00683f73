#include "backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Engine.h"
#include "image/PixelRegions.h"
#include "backends/sdl/FontFinder.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/PngWriter.h"
#include "backends/sdl/SceneDrawer.h"
#include "backends/sdl/SdlAudioSink.h"
#include "backends/sdl/SdlCanvas.h"
#include "backends/sdl/SdlDevice.h"
#include "backends/sdl/SdlEventPump.h"
#include "backends/sdl/SdlGlyphSource.h"
#include "backends/sdl/SpriteAtlas.h"
#include "backends/sdl/StatsOverlay.h"
#include "backends/sdl/TextCache.h"

namespace eg {
namespace {

constexpr float kPhoneAspect = 18.0f / 39.0f;

void DefaultWindowSize(int& w, int& h) {
  SDL_Rect usable{0, 0, 1080, 2340};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  h = std::max(320, int(float(usable.h) * 0.9f));
  w = int(std::lround(float(h) * kPhoneAspect));
  if (w > usable.w && usable.w > 0) {  // a display taller than wide
    w = int(float(usable.w) * 0.9f);
    h = int(std::lround(float(w) / kPhoneAspect));
  }
}

}  // namespace

SdlBackend::SdlBackend(const SdlOptions& options) : options_(options) {}

SdlBackend::~SdlBackend() { Close(); }

void SdlBackend::Close() {
  audio_.Reset();
  // Textures go before their renderer, fonts before TTF_Quit.
  drawer_.reset();
  overlay_.reset();
  texts_.reset();
  textFonts_.reset();
  atlas_.reset();
  glyphs_.reset();
  artFonts_.reset();
  fonts_.reset();
  events_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (sdlStarted_) {
    TTF_Quit();
    SDL_Quit();
  }
  sdlStarted_ = false;
  engine_ = nullptr;
}

bool SdlBackend::DrawsOffscreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  return name == "offscreen" || name == "dummy";
}

bool SdlBackend::Open(Engine& engine, std::string& error) {
  const SdlOptions& options = options_;
  Close();
  // Before SDL or the window start a thread.
  FreedMemory::KeepBigBlocksMapped();
  FreedMemory::OneHeap();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL_Init: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  if (TTF_Init() != 0) {
    error = std::string("TTF_Init: ") + TTF_GetError();
    Close();
    return false;
  }
  engine_ = &engine;

  int w = options.windowWidth, h = options.windowHeight;
  if (w <= 0 || h <= 0) DefaultWindowSize(w, h);
  if (options.areaWidth > 0 && options.areaHeight > 0 && (options.windowWidth <= 0 || options.windowHeight <= 0)) {
    // The area's own size where the display has room, else as large as fits.
    const float scale = std::min({1.0f, float(w) / float(options.areaWidth), float(h) / float(options.areaHeight)});
    w = std::max(1, int(std::lround(float(options.areaWidth) * scale)));
    h = std::max(1, int(std::lround(float(options.areaHeight) * scale)));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow("Endless Gambit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error = std::string("SDL_CreateWindow: ") + SDL_GetError();
    Close();
    return false;
  }
  const Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // SDL_RENDER_DRIVER in the environment picks the renderer as the option does.
  std::string driver = options.renderDriver;
  if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver.empty() && hint) driver = hint;
  if (driver == "software") {
    // Else SDL shows the window's pixels through a hidden GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
    Close();
    return false;
  }

  // The window's pixels touched once now, at start: the first frame
  // would otherwise fault in every page of them (tens of milliseconds at a
  // phone's size) while drawing.
  if (SdlCanvas::IsSoftware(renderer_))
    if (SDL_Surface* s = SDL_GetWindowSurface(window_); s && s->pixels && !SDL_MUSTLOCK(s))
      std::memset(s->pixels, 0, size_t(s->pitch) * size_t(s->h));
  if (options.areaWidth > 0 && options.areaHeight > 0)
    SDL_RenderSetLogicalSize(renderer_, options.areaWidth, options.areaHeight);

  FontFiles files;
  fonts_ = std::make_unique<FontLibrary>();
  if (!FontFinder::Find(options.fontPath, files, error) || !fonts_->Load(files, error)) {
    Close();
    return false;
  }
  // The art's glyphs have fonts of their own: the art is painted on a
  // thread of its own while the window renders its labels.
  artFonts_ = std::make_unique<FontLibrary>();
  artFonts_->Share(*fonts_);
  glyphs_ = std::make_unique<SdlGlyphSource>(*artFonts_);
  texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
  textFonts_ = std::make_unique<FontLibrary>();
  textFonts_->Share(*fonts_);
  texts_->MakeOnWorker(*textFonts_);
  overlay_ = std::make_unique<StatsOverlay>(renderer_, *texts_);
  events_ = std::make_unique<SdlEventPump>(window_);
  UpdateGameArea(engine, false);
  return true;
}

GlyphSource& SdlBackend::Glyphs() { return *glyphs_; }

void SdlBackend::UseArt(SpriteArtSource& art) {
  if (!renderer_ || !engine_) return;
  drawer_.reset();  // it draws from the atlas
  atlas_ = std::make_unique<SpriteAtlas>(renderer_, art, engine_->log);
  atlas_->MakeOnWorker();  // a new size or look never holds up a frame
  drawer_ = std::make_unique<SceneDrawer>(renderer_, *atlas_, *texts_, *fonts_);
}

void SdlBackend::OpenAudio(const SoundBank& sounds) {
  if (engine_) audio_.Make(engine_->audio).Open(engine_->log, sounds);  // silent without a device
}

void SdlBackend::UpdateGameArea(Engine& engine, bool notify) {
  int w = options_.areaWidth, h = options_.areaHeight;
  if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (fit_.Fit(engine, w, h, notify)) texts_->SizeFor(fit_.Area().w, fit_.Area().h);
}

void SdlBackend::Draw(Engine& engine) {
  if (!renderer_ || !drawer_) return;
  if (events_ && events_->TakeRepaint()) {
    drawer_->Invalidate();
    barsFor_ = {0, 0, -1, -1};
  }
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const PixelRect& area = fit_.Area();
  // The bars keep their black in a window that keeps its pixels.
  if (area.w != fit_.DrawableWidth() || area.h != fit_.DrawableHeight())
    if (!drawer_->DrawsDirectly() || !(barsFor_ == area)) FillBars();
  barsFor_ = area;
  const SDL_Rect game{area.x, area.y, area.w, area.h};
  SDL_RenderSetViewport(renderer_, &game);
  const SDL_Rect clip{0, 0, area.w, area.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  // What the figures covered is the scene's again.
  if (overlayBox_.w > 0) drawer_->Damage(overlayBox_);
  drawer_->Draw(engine, area, under_);
  overlayBox_ = engine.stats.overlayShown ? overlay_->Draw(engine.stats, area) : PixelRect{};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
}

void SdlBackend::Redraw(Engine& engine) {
  if (drawer_) drawer_->Invalidate();
  barsFor_ = {0, 0, -1, -1};
  // Every exact picture made now, whatever the worker has done so far.
  if (atlas_) atlas_->SetWaits(true);
  Draw(engine);
  if (atlas_) atlas_->SetWaits(false);
}

bool SdlBackend::DrewInPart() const { return drawer_ && !drawer_->DrewWhole(); }

void SdlBackend::RepaintLastFrame() {
  if (!renderer_ || !drawer_) return;
  const PixelRect& area = fit_.Area();
  const SDL_Rect game{area.x, area.y, area.w, area.h};
  SDL_RenderSetViewport(renderer_, &game);
  const SDL_Rect clip{0, 0, area.w, area.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  drawer_->RepaintWhole();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
}

void SdlBackend::FillBars() {
  // Black round the game only: clearing the whole window first would fill
  // every pixel twice, which costs in software.
  std::vector<PixelRect> bars;
  PixelRegions::Uncovered(fit_.DrawableWidth(), fit_.DrawableHeight(), {fit_.Area()}, bars);
  std::vector<SDL_Rect> rects;
  for (const PixelRect& r : bars) rects.push_back({r.x, r.y, r.w, r.h});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (!rects.empty()) SDL_RenderFillRects(renderer_, rects.data(), int(rects.size()));
}

void SdlBackend::DrawTimed(Engine& engine) {
  // Up to the renderer's flush, so the software renderer's work is in and
  // the wait for the display's refresh in Present is not.
  const auto start = std::chrono::steady_clock::now();
  Draw(engine);
  engine.stats.AddDrawing(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void SdlBackend::Present() {
  if (!renderer_) return;
  // After frames held back, what they drew is on the screen only now.
  if (!drawer_ || drawer_->DrewWhole() || std::exchange(heldBack_, false)) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // Only what changed goes to the screen; nothing when nothing did.
  const PixelRect& area = fit_.Area();
  shown_.clear();
  for (const PixelRect& r : drawer_->Damaged())
    shown_.push_back({area.x + r.x, area.y + r.y, r.w, r.h});
  if (overlayBox_.w > 0)
    shown_.push_back(
        {area.x + overlayBox_.x, area.y + overlayBox_.y, overlayBox_.w, overlayBox_.h});
  if (shown_.empty()) return;
  SDL_UpdateWindowSurfaceRects(window_, shown_.data(), int(shown_.size()));
}

void SdlBackend::SendFocus(Engine&, bool focused) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window_);
  e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

void SdlBackend::StepFrame(Engine& engine, double dt) {
  if (!renderer_) return;
  events_->Pump(engine, fit_.Area());
  if (events_->QuitSeen()) return;  // the window is going
  UpdateGameArea(engine, true);
  if (SdlAudioSink* audio = audio_.Get()) audio->Update();
  engine.Frame(dt);
  DrawTimed(engine);
  freed_.AfterFrame();
  // A new scene's frames wait off the screen (half a second at most) until
  // its pictures are all there (the art painted, the exact sizes made, off
  // the frame): the last frame shown stays meanwhile, as it did while they
  // were made in one long frame, but no frame is held up.
  if (drawer_ && !drawer_->AllThere() && drawer_->SceneIsNew()) {
    heldBack_ = true;
    return;
  }
  const auto drawn = std::chrono::steady_clock::now();
  Present();
  engine.stats.AddPresent(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawn).count());
  engine.stats.FrameShown();
}

void SdlBackend::EachFrame(const std::function<bool()>& frame) {
  if (!renderer_) return;
  const double frequency = double(SDL_GetPerformanceFrequency());
  for (;;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!frame()) return;
    // Without vsync (or while hidden) keep from spinning a core flat out.
    if (!options_.vsync || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)))
      if (double(SDL_GetPerformanceCounter() - start) / frequency < 0.004) SDL_Delay(4);
  }
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
  if (!renderer_ || !engine_) return false;
  // Drawing again, whole, gives the frame last drawn: drawing changes no state.
  Redraw(*engine_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (ok) {
    // The window is opaque; some renderers leave the alpha channel unset.
    auto* bytes = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) bytes[y * s->pitch + x * 4 + 3] = 255;
    std::string error;
    ok = PngWriter::Save(pngPath, bytes, w, h, s->pitch, error);
    if (!ok) SDL_SetError("%s", error.c_str());
  }
  SDL_FreeSurface(s);
  return ok;
}

std::string SdlBackend::PrefPath() {
  char* raw = SDL_GetPrefPath("", "endless-gambit");
  if (!raw) return {};
  std::string path(raw);
  SDL_free(raw);
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

void SdlBackend::OnKey(std::function<void(const std::string&)> listener) {
  if (events_) events_->onKey = std::move(listener);
}

bool SdlBackend::HasScreen() const { return renderer_ && !DrawsOffscreen(); }
bool SdlBackend::QuitSeen() const { return events_ && events_->QuitSeen(); }
bool SdlBackend::AudioOpen() const { return audio_.Get() && audio_.Get()->IsOpen(); }

std::unique_ptr<DeviceServices> SdlBackend::MakeDevice() { return std::make_unique<SdlDevice>(); }

}  // namespace eg
