#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/Vec3.h"
#include "image/PixelRect.h"

typedef struct SDL_Window SDL_Window;
union SDL_Event;

namespace eg {

class Engine;

// Turns SDL events into the engine's pointer and application events. The
// left mouse button and the first finger on a touch screen drive the one
// pointer; other fingers and the mouse events SDL makes up from touches
// are ignored.
class SdlEventPump {
 public:
  explicit SdlEventPump(SDL_Window* window) : window_(window) {}

  // Takes every waiting event. `area` is the game area in drawable pixels.
  void Pump(Engine& engine, const PixelRect& area);
  void Handle(const SDL_Event& e, Engine& engine, const PixelRect& area);
  bool QuitSeen() const { return quit_; }
  // Whether the window lost or may have lost what it showed since last
  // asked (shown, uncovered, resized, its renderer reset): the next frame is
  // drawn and shown whole.
  bool TakeRepaint() { return std::exchange(repaint_, false); }
  // Told the name of every other key pressed ("Space", "Right", "="): a
  // replay's viewer takes its shortcuts so.
  std::function<void(const std::string& key)> onKey;

 private:
  Vec3 FromWindow(float x, float y, const PixelRect& area) const;  // window points
  Vec3 FromFinger(float x, float y, const PixelRect& area) const;  // 0 … 1 of the window
  void Move(Engine& engine, Vec3 p);
  void FlushMove(Engine& engine);
  void SetPaused(Engine& engine, bool paused);
  void HandleWindow(const SDL_Event& e, Engine& engine);
  void HandleKey(const SDL_Event& e, Engine& engine);

  SDL_Window* window_;
  bool quit_ = false;
  bool repaint_ = false;
  bool paused_ = false;
  bool mouseHeld_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
  bool movePending_ = false;
  Vec3 pendingMove_;
};

}  // namespace eg
