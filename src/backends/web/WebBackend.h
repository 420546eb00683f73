#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/SinkSlot.h"
#include "draw/Backend.h"
#include "draw/ScreenFit.h"
#include "backends/web/CanvasView.h"
#include "backends/web/PageCanvas.h"

namespace eg {

class CanvasAtlas;
class CanvasDrawer;
class CanvasGlyphSource;
class Engine;
class FileStore;
class GlyphSource;
class SoundBank;
class SpriteArtSource;
class WebAudioSink;
class WebEventPump;

// The game in a browser page: a canvas filling the page at the device's
// pixel ratio, touch and mouse, Web Audio, and a data folder kept in the
// browser's storage. It draws the pictures the game's art hands it as
// images made once, and plays the clips the game makes.
class WebBackend : public Backend {
 public:
  // The persistent data folder of the page.
  static constexpr const char* kDataFolder = "/data";
  // The replays the page keeps, beside it (its stored keys are no files of
  // the data folder).
  static constexpr const char* kReplayFolder = "/replays";
  // The page's question the app answers: "dump", "locate ...".
  using Answers = std::function<std::string(const std::string& question)>;

  WebBackend();
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;
  ~WebBackend() override;

  // Fills the data folder from the browser's storage and keeps it there
  // from now on; before the engine reads it.
  std::string KeepDataFolder();
  // Where the engine keeps a data folder of the page: written only while
  // this tab holds the page's folder.
  std::shared_ptr<FileStore> DataStore(const std::string& dir) const;
  // Fills the replays folder from the browser's storage and keeps it
  // there; its path, or empty when the browser keeps nothing.
  std::string KeepReplayFolder();
  // Hands a file of the page's folders to the player as a download named
  // `name` (a Blob and an <a download>).
  static void Download(const std::string& path, const std::string& name);
  // Turns the page into a replay's viewer on the run (from 1) of a file of
  // its folders, as the address "?replay=PATH&replay-run=N" does.
  static void Watch(const std::string& path, int run);
  // Opens the page's file input: a replay chosen (or dropped on the page)
  // is kept and watched.
  static void AskForReplayFile();
  void AnswerWith(Answers answers) { answers_ = std::move(answers); }
  // Waits for each frame's pixels before taking its time, for benchmarks:
  // the canvas rasters after the script is done with a frame.
  void TimeRaster(bool on) { timeRaster_ = on; }

  // The canvas, its events and the page's fonts.
  bool Open(Engine& engine, std::string& error) override;
  GlyphSource& Glyphs() override;
  void UseArt(SpriteArtSource& art) override;
  // Web Audio (WebAudioSink), started by the player's first gesture.
  void OpenAudio(const SoundBank& sounds) override;
  bool AudioOpen() const override;
  // The page's vibration, wake lock and sharing (PageDevice).
  std::unique_ptr<DeviceServices> MakeDevice() override;

  // The page's events, engine.Frame(dt), draw.
  void StepFrame(Engine& engine, double dt) override;
  // On the page's animation frames; when `frame` says the run is over the
  // page is told. Does not return: the browser calls the frames.
  [[noreturn]] void EachFrame(const std::function<bool()>& frame) override;
  bool HasScreen() const override { return true; }
  // The page's own path: its blur and visibility callbacks call the same.
  void SendFocus(Engine& engine, bool focused) override;
  bool QuitSeen() const override { return false; }  // a page is left, not closed
  // The page's tests take their screenshots from the browser.
  bool CanSaveScreenshot() const override { return false; }
  bool SaveScreenshot(const std::string&) override { return false; }
  // A replay's viewer: its area scaled into the canvas, its game under it,
  // its keys.
  void ShowAtSize(int w, int h) override {
    fixedWidth_ = w;
    fixedHeight_ = h;
  }
  void SetUnderlay(Engine* under) override { under_ = under; }
  void OnKey(std::function<void(const std::string&)> listener) override;

  void Draw(Engine& engine);  // the active scene, now
  const CanvasView& View() const { return view_; }
  // The app's answer to a question of the page, kept until the next one.
  const std::string& Ask(const std::string& question);

 private:
  static void TickOf(void* backend);
  void Tick();
  void UpdateGameArea(Engine& engine, bool notify);
  void UpdateSafeArea(Engine& engine, bool notify);

  Engine* engine_ = nullptr;
  bool storageKept_ = false;
  bool timeRaster_ = false;
  PageCanvas canvas_;
  CanvasView view_;
  ScreenFit fit_;
  std::function<bool()> frame_;
  std::unique_ptr<CanvasGlyphSource> glyphs_;
  std::unique_ptr<CanvasAtlas> atlas_;
  std::unique_ptr<CanvasDrawer> drawer_;
  SinkSlot<WebAudioSink> audio_;
  std::unique_ptr<WebEventPump> events_;
  Answers answers_;
  std::string answer_;
  int fixedWidth_ = 0, fixedHeight_ = 0;
  Engine* under_ = nullptr;
};

}  // namespace eg
