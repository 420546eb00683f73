#pragma once
#include <memory>
#include <string>

#include "platform/sdl/Letterbox.h"

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;

namespace eg {

class Engine;
class FontLibrary;
class GlyphRasterizer;
class ArtGenerator;
class SpriteAtlas;
class TextCache;
class SceneDrawer;
class SdlAudioSink;
class SdlEventPump;

struct SdlOptions {
  int windowWidth = 0;  // 0: a tall phone shape fitted to the display
  int windowHeight = 0;
  std::string fontPath;  // a DejaVu font file or folder; empty searches
  bool vsync = true;
  bool hidden = false;
  std::string renderDriver;  // e.g. "software"; empty lets SDL choose
};

// The desktop window of the game: SDL2 video, input, text, generated art
// and synthesized sound. The engine it is opened on must outlive it.
class SdlBackend {
 public:
  SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend();

  // Window, renderer, audio (optional) and fonts; sets engine.screen and the
  // engine's audio sink.
  bool Open(Engine& engine, const SdlOptions& options, std::string& error);
  // The interactive loop on the system clock, until the window closes or
  // the engine asks to quit.
  void Run(Engine& engine);
  // One fixed step for scripted runs: events, engine.Frame(dt), draw, present.
  void Step(Engine& engine, double dt);
  void Draw(Engine& engine);  // the active scene, now
  void Present();             // shows what was drawn
  // The last drawn frame (the whole window) as PNG.
  bool SaveScreenshot(const std::string& pngPath);
  static std::string PrefPath();
  // True when SDL found no screen and draws into memory only (offscreen, dummy).
  static bool DrawsOffscreen();

  PixelRect GameArea() const { return area_; }
  SDL_Window* Window() const { return window_; }
  bool QuitSeen() const;
  bool AudioOpen() const;
  SpriteAtlas* Atlas() const { return atlas_.get(); }
  TextCache* Texts() const { return texts_.get(); }

 private:
  void Close();
  void UpdateGameArea(Engine& engine, bool notify);

  Engine* engine_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool sdlStarted_ = false;
  bool vsync_ = true;
  PixelRect area_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<GlyphRasterizer> glyphs_;
  std::unique_ptr<ArtGenerator> art_;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<SdlAudioSink> audio_;
  std::unique_ptr<SdlEventPump> events_;
};

}  // namespace eg
