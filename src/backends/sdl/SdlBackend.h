#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/FreedMemory.h"
#include "engine/SinkSlot.h"
#include "image/PixelRect.h"
#include "draw/Backend.h"
#include "draw/ScreenFit.h"

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;
struct SDL_Rect;

namespace eg {

class Engine;
class FontLibrary;
class GlyphSource;
class SdlGlyphSource;
class SoundBank;
class SpriteArtSource;
class SpriteAtlas;
class TextCache;
class SceneDrawer;
class SdlAudioSink;
class SdlEventPump;
class StatsOverlay;

struct SdlOptions {
  int windowWidth = 0;  // 0: a tall phone shape fitted to the display
  int windowHeight = 0;
  std::string fontPath;  // a DejaVu font file or folder; empty searches
  bool vsync = true;
  bool hidden = false;
  std::string renderDriver;  // e.g. "software"; empty lets SDL choose
  // A game area of its own size in pixels, scaled to the window (a replay
  // is shown at the size it was recorded at); 0 fits it to the window.
  int areaWidth = 0;
  int areaHeight = 0;
};

// The desktop window of the game on SDL2: video, pointer and touch, text,
// and the audio device. It draws the pictures the game's art hands it and
// plays the clips the game makes.
class SdlBackend : public Backend {
 public:
  explicit SdlBackend(const SdlOptions& options = {});
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override;

  // Events, engine.Frame(dt), draw, present.
  void StepFrame(Engine& engine, double dt) override;
  // The window's loop, resting between frames when it has no vsync.
  void EachFrame(const std::function<bool()>& frame) override;
  bool HasScreen() const override;
  // A window event in SDL's queue, as the window system puts one there.
  void SendFocus(Engine& engine, bool focused) override;
  bool QuitSeen() const override;
  bool CanSaveScreenshot() const override { return renderer_ != nullptr; }
  // The last drawn frame (the whole window) as PNG.
  bool SaveScreenshot(const std::string& pngPath) override;

  // Window, renderer, fonts and events, as the options ask.
  bool Open(Engine& engine, std::string& error) override;
  // The glyphs of the loaded fonts.
  GlyphSource& Glyphs() override;
  void UseArt(SpriteArtSource& art) override;
  // The audio device, mixed by the game (SdlAudioSink).
  void OpenAudio(const SoundBank& sounds) override;
  bool AudioOpen() const override;
  // The clipboard for a share; no vibration or screen lock on the desktop.
  std::unique_ptr<DeviceServices> MakeDevice() override;

  void Draw(Engine& engine);    // the active scene, now: what changed since the last frame
  void Redraw(Engine& engine);  // the same, drawn whole
  // The last frame's parts painted again whole, as a check of Draw.
  void RepaintLastFrame();
  // Whether the last frame drew only what changed (the window kept the rest).
  bool DrewInPart() const;
  void Present();             // shows what was drawn
  static std::string PrefPath();
  // True when SDL found no screen and draws into memory only (offscreen, dummy).
  static bool DrawsOffscreen();

  PixelRect GameArea() const { return fit_.Area(); }
  void ShowAtSize(int w, int h) override {
    options_.areaWidth = w;
    options_.areaHeight = h;
  }
  void SetUnderlay(Engine* under) override { under_ = under; }
  void OnKey(std::function<void(const std::string&)> listener) override;
  SDL_Window* Window() const { return window_; }
  SpriteAtlas* Atlas() const { return atlas_.get(); }
  TextCache* Texts() const { return texts_.get(); }
  const StatsOverlay* Overlay() const { return overlay_.get(); }

 private:
  void Close();
  void UpdateGameArea(Engine& engine, bool notify);
  void FillBars();
  void DrawTimed(Engine& engine);

  SdlOptions options_;
  Engine* engine_ = nullptr;
  SinkSlot<SdlAudioSink> audio_;  // the first to go when it closes
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool sdlStarted_ = false;
  ScreenFit fit_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<FontLibrary> artFonts_;   // the glyph source's: see Open
  std::unique_ptr<FontLibrary> textFonts_;  // the text cache's worker's
  std::unique_ptr<SdlGlyphSource> glyphs_;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<StatsOverlay> overlay_;
  std::unique_ptr<SdlEventPump> events_;
  FreedMemory freed_;
  bool heldBack_ = false;            // frames drawn and not shown since the last present
  PixelRect overlayBox_;             // what the figures of F3 covered, in the game area
  PixelRect barsFor_{0, 0, -1, -1};  // the game area the bars were filled round
  std::vector<SDL_Rect> shown_;      // the rectangles presented, in the window's pixels
  Engine* under_ = nullptr;
};

}  // namespace eg
