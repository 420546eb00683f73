/*
 * Drives the engine from a browser page: it opens the canvas, fits the game's area into it and
 * runs a step on the browser's animation frames. Open must succeed first, because it sets engine_
 * and makes the glyph source and the event pump that later calls rely on; UseArt then builds the
 * atlas and the drawer, without which Draw does nothing. A step takes the page's events, refits
 * the area, advances the engine and draws. view_ is shared: the fitting writes it, while Draw and
 * the event pump, which holds a reference to it, read it.
 */
#include "backends/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/Engine.h"
#include "backends/web/BrowserFileStore.h"
#include "backends/web/BrowserStorage.h"
#include "backends/web/CanvasAtlas.h"
#include "backends/web/CanvasDrawer.h"
#include "backends/web/CanvasGlyphSource.h"
#include "backends/web/PageDevice.h"
#include "backends/web/WebAudioSink.h"
#include "backends/web/WebEventPump.h"

EM_JS(void, eg_page_attach, (void* backend), { EgPage.attach(backend); });
EM_JS(void, eg_page_ended, (), { EgPage.ended(); });
// The arguments arrive as addresses in the module's memory; UTF8ToString turns them into
// JavaScript strings, so the caller's buffers need to last only for the call.
EM_JS(void, eg_page_download, (const char* path, const char* name),
      { EgPage.download(UTF8ToString(path), UTF8ToString(name)); });
EM_JS(void, eg_page_watch, (const char* path, int run), { EgPage.watch(UTF8ToString(path), run); });
EM_JS(void, eg_page_ask_for_replay, (), { EgPage.askForReplay(); });

// The page asks through this (GamePage.js); the answer lives until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eg_web_ask(eg::WebBackend* backend, const char* question) {
  return backend->Ask(question).c_str();
}

namespace eg {
namespace {

constexpr const char* kCanvasSelector = "#canvas";

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the classes
// its unique_ptrs hold, and deleting those needs the complete types.
WebBackend::WebBackend() = default;

WebBackend::~WebBackend() = default;

std::string WebBackend::KeepDataFolder() {
  // A negative result means the folder is not kept. No engine is at hand yet to log that, so Open
  // reports it later; this call therefore has to come before Open.
  storageKept_ = BrowserStorage::Keep(kDataFolder) >= 0;
  return kDataFolder;
}

std::string WebBackend::KeepReplayFolder() {
  return BrowserStorage::Keep(kReplayFolder) >= 0 ? kReplayFolder : std::string();
}

void WebBackend::Download(const std::string& path, const std::string& name) {
  eg_page_download(path.c_str(), name.c_str());
}

void WebBackend::Watch(const std::string& path, int run) { eg_page_watch(path.c_str(), run); }

void WebBackend::AskForReplayFile() { eg_page_ask_for_replay(); }

// The listener lives in the event pump, so one given before Open has made the pump is dropped.
void WebBackend::OnKey(std::function<void(const std::string&)> listener) {
  if (events_) events_->onKey = std::move(listener);
}

std::shared_ptr<FileStore> WebBackend::DataStore(const std::string& dir) const {
  return std::make_shared<BrowserFileStore>(dir, BrowserStorage::Held());
}

bool WebBackend::Open(Engine& engine, std::string& error) {
  // On failure engine_ stays null, which turns UseArt and OpenAudio into no-ops.
  if (!canvas_.Open(kCanvasSelector)) {
    error = std::string("the page has no canvas ") + kCanvasSelector;
    return false;
  }
  engine_ = &engine;
  if (!storageKept_)
    engine.log.Write("The browser keeps no files for this page: preferences and the saved game last until it closes");
  glyphs_ = std::make_unique<CanvasGlyphSource>(canvas_);
  events_ = std::make_unique<WebEventPump>(engine, view_);
  UpdateGameArea(engine, false);
  // The page gets the pointer last, when the pump and the first area are already in place for its
  // calls.
  eg_page_attach(this);
  return true;
}

GlyphSource& WebBackend::Glyphs() { return *glyphs_; }

void WebBackend::UseArt(SpriteArtSource& art) {
  if (!engine_) return;
  drawer_.reset();  // it draws from the atlas
  atlas_ = std::make_unique<CanvasAtlas>(canvas_, art, engine_->log);
  drawer_ = std::make_unique<CanvasDrawer>(canvas_, *atlas_);
}

void WebBackend::OpenAudio(const SoundBank& sounds) {
  if (engine_) audio_.Make(engine_->audio).Open(engine_->log, sounds);  // silent without Web Audio
}

bool WebBackend::AudioOpen() const { return audio_.Get() && audio_.Get()->IsOpen(); }

std::unique_ptr<DeviceServices> WebBackend::MakeDevice() { return std::make_unique<PageDevice>(); }

void WebBackend::UpdateGameArea(Engine& engine, bool notify) {
  const PixelRect size = canvas_.Fit();
  view_.scale = canvas_.Scale();
  if (fixedWidth_ > 0 && fixedHeight_ > 0) {
    // As large as fits, centred; the engine keeps its own size.
    if (size.w <= 0 || size.h <= 0) return;
    // The smaller ratio makes both sides fit. A 400 by 800 game in a 1000 by 600 canvas gives
    // min(2.5, 0.75) = 0.75, so the area is 300 by 600 at (350, 0).
    const float s = std::min(float(size.w) / float(fixedWidth_), float(size.h) / float(fixedHeight_));
    // The cast rounds down and could reach 0 in a tiny canvas; at least 1 keeps the area from
    // counting as not laid out, which Draw tests by its width.
    const int w = std::max(1, int(float(fixedWidth_) * s)), h = std::max(1, int(float(fixedHeight_) * s));
    view_.area = {(size.w - w) / 2, (size.h - h) / 2, w, h};
    view_.drawScale = s;
    canvas_.SetScale(s);
    fit_.Fit(engine, fixedWidth_, fixedHeight_, notify);
    return;
  }
  // Not laid out yet: the last area stays.
  if (fit_.Fit(engine, size.w, size.h, notify)) view_.area = fit_.Area();
  UpdateSafeArea(engine, notify);
}

// The insets change without the canvas's size too: a status bar shown or hidden.
void WebBackend::UpdateSafeArea(Engine& engine, bool notify) {
  if (view_.area.w <= 0) return;
  const Screen::Insets safe = PageDevice::SafeArea(fit_.DrawableWidth(), fit_.DrawableHeight(),
                                                    view_.area, view_.scale);
  // This runs on every step without a fixed size, so an unchanged inset must end here or the
  // resize listeners would be called each frame.
  if (safe == engine.screen.safeArea) return;
  engine.screen.safeArea = safe;
  if (notify) engine.onScreenResized.Invoke();
}

void WebBackend::Draw(Engine& engine) {
  if (!drawer_ || view_.area.w <= 0) return;
  const double start = emscripten_get_now();
  // Scaled, the drawer draws in the area's own pixels.
  const PixelRect area = fixedWidth_ > 0 ? PixelRect{view_.area.x, view_.area.y, fixedWidth_, fixedHeight_} : view_.area;
  drawer_->Draw(engine, area, under_);
  const double drawn = emscripten_get_now();
  if (timeRaster_) canvas_.FinishRaster();
  // Both times count from start: 4 ms of drawing and 6 ms more of raster are passed as 4 and 10.
  // The -1 stands for a raster time that was not taken.
  canvas_.FrameDrawn(drawn - start, timeRaster_ ? emscripten_get_now() - start : -1);
}

void WebBackend::SendFocus(Engine&, bool focused) { events_->SetPaused(!focused); }

void WebBackend::StepFrame(Engine& engine, double dt) {
  // Events come first so that this frame already sees them, and the area is refitted before the
  // engine runs so that the frame and its drawing use the same size.
  events_->Pump();
  UpdateGameArea(engine, true);
  engine.Frame(dt);
  Draw(engine);
}

void WebBackend::EachFrame(const std::function<bool()>& frame) {
  frame_ = frame;
  // 0: on the browser's animation frames. The stack of the caller stays as
  // it is, and what it holds lives on while the page does.
  emscripten_set_main_loop_arg(TickOf, this, 0, EM_TRUE);
  // With its last argument true, the call above leaves by a JavaScript exception and never
  // returns; this line tells the compiler so, as [[noreturn]] demands.
  __builtin_unreachable();
}

void WebBackend::Tick() {
  // True from the callback keeps the loop going. On false the loop is cancelled before the page is
  // told of the end.
  if (frame_()) return;
  emscripten_cancel_main_loop();
  eg_page_ended();
}

const std::string& WebBackend::Ask(const std::string& question) {
  // The answer is stored in a member and returned by reference because eg_web_ask gives the page a
  // pointer into it; a temporary string would be gone by then. With no answerer set the answer is
  // empty.
  answer_ = answers_ ? answers_(question) : std::string();
  return answer_;
}

void WebBackend::TickOf(void* backend) { static_cast<WebBackend*>(backend)->Tick(); }

}  // namespace eg
