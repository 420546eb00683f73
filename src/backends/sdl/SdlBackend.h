#pragma once
#include <memory>
#include <string>

#include "engine/FrameDriver.h"
#include "engine/FreedMemory.h"
#include "image/PixelRect.h"

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;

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
};

// The desktop window of the game on SDL2: video, pointer and touch, text,
// and the audio device. It draws the pictures the game's art hands it and
// plays the clips the game makes. The engine it is opened on, the art and
// the sounds must outlive it.
class SdlBackend : public FrameDriver {
 public:
  SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override;

  // Window, renderer, fonts and events; sets engine.screen.
  bool Open(Engine& engine, const SdlOptions& options, std::string& error);
  // The glyphs of the loaded fonts, for the art; valid once open.
  GlyphSource& Glyphs();
  // What sprite names are drawn with; nothing is drawn before it is given.
  void UseArt(SpriteArtSource& art);
  // The audio device with the game's clips, made the engine's sink; silent
  // without a device.
  void OpenAudio(const SoundBank& sounds);

  // One frame: events, engine.Frame(dt), draw, present.
  void StepFrame(Engine& engine, double dt) override;
  // The window's loop, resting between frames when it has no vsync.
  void EachFrame(const std::function<bool()>& frame) override;
  bool HasScreen() const override;
  void SendFocus(Engine& engine, bool focused) override;
  bool QuitSeen() const override;
  bool CanSaveScreenshot() const override { return renderer_ != nullptr; }
  // The last drawn frame (the whole window) as PNG.
  bool SaveScreenshot(const std::string& pngPath) override;

  void Draw(Engine& engine);  // the active scene, now
  void Present();             // shows what was drawn
  static std::string PrefPath();
  // True when SDL found no screen and draws into memory only (offscreen, dummy).
  static bool DrawsOffscreen();

  PixelRect GameArea() const { return area_; }
  SDL_Window* Window() const { return window_; }
  bool AudioOpen() const;
  SpriteAtlas* Atlas() const { return atlas_.get(); }
  TextCache* Texts() const { return texts_.get(); }
  const StatsOverlay* Overlay() const { return overlay_.get(); }

 private:
  void Close();
  void UpdateGameArea(Engine& engine, bool notify);
  void FillBars();
  void DrawTimed(Engine& engine);

  Engine* engine_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool sdlStarted_ = false;
  bool vsync_ = true;
  PixelRect area_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SdlGlyphSource> glyphs_;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<StatsOverlay> overlay_;
  std::unique_ptr<SdlAudioSink> audio_;
  std::unique_ptr<SdlEventPump> events_;
  FreedMemory freed_;
};

}  // namespace eg
