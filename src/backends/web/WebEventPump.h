#pragma once
#include <functional>
#include <string>
#include "engine/Vec3.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace eg {

class Engine;
struct CanvasView;

// The page's events for the engine: the first finger down or the left
// mouse button is the one pointer (other fingers are ignored, and a touch
// makes up no mouse events), Esc and the phone's back button are the back
// action, and the page going out of sight or losing focus pauses the game.
// Pointer events are queued as they come; moves are merged up to the next
// press, release or frame.
class WebEventPump {
 public:
  WebEventPump(Engine& engine, const CanvasView& view);
  WebEventPump(const WebEventPump&) = delete;
  WebEventPump& operator=(const WebEventPump&) = delete;
  ~WebEventPump();

  // Before each frame: the merged move and the back requests of the page.
  void Pump();

  bool OnTouch(int type, const EmscriptenTouchEvent& e);
  bool OnMouse(int type, const EmscriptenMouseEvent& e);
  bool OnKey(const EmscriptenKeyboardEvent& e);
  // Told of the other keys, by the window's names ("Space", "Right").
  std::function<void(const std::string& key)> onKey;
  void SetPaused(bool paused);

 private:
  void Move(Vec3 p);
  void FlushMove();
  void Press(Vec3 p);
  void Release(Vec3 p);

  Engine& engine_;
  const CanvasView& view_;
  bool fingerDown_ = false;
  long finger_ = 0;
  bool mouseHeld_ = false;
  bool paused_ = false;
  bool movePending_ = false;
  Vec3 pendingMove_;
};

}  // namespace eg
