/*
 * Turns the browser's touch, mouse, key, visibility and focus callbacks into engine input. Listen
 * registers free functions with the pump as their user data, and these pass each event to the
 * pump's methods. Touch and mouse share one pointer, tracked by fingerDown_ and mouseHeld_, so
 * that one cannot press while the other is down. Presses and releases go straight to the engine's
 * queue, while a move waits in pendingMove_ until the next press, release or Pump. Back and pause
 * skip that queue and invoke the engine's events directly.
 */
#include "backends/web/WebEventPump.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/Engine.h"
#include "image/Letterbox.h"
#include "backends/web/CanvasView.h"

EM_JS(int, eg_page_take_back_requests, (), { return EgPage.takeBackRequests(); });

namespace eg {
namespace {

constexpr const char* kCanvas = "#canvas";
const char* const kDocument = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

WebEventPump& PumpOf(void* user) { return *static_cast<WebEventPump*>(user); }

EM_BOOL Touched(int type, const EmscriptenTouchEvent* e, void* user) { return PumpOf(user).OnTouch(type, *e); }
EM_BOOL Moused(int type, const EmscriptenMouseEvent* e, void* user) { return PumpOf(user).OnMouse(type, *e); }
EM_BOOL Keyed(int, const EmscriptenKeyboardEvent* e, void* user) { return PumpOf(user).OnKey(*e); }
EM_BOOL Seen(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  PumpOf(user).SetPaused(e->hidden);
  // False leaves the event to the browser; the pump only takes note of it.
  return EM_FALSE;
}
EM_BOOL Focused(int type, const EmscriptenFocusEvent*, void* user) {
  PumpOf(user).SetPaused(type == EMSCRIPTEN_EVENT_BLUR);
  return EM_FALSE;
}

// Every callback on the pump, or none when it is null.
void Listen(WebEventPump* pump) {
  // A null callback removes the listener, so this one list serves both to register and to
  // unregister. An event added here is covered by the destructor too.
  const bool on = pump != nullptr;
  emscripten_set_touchstart_callback(kCanvas, pump, EM_FALSE, on ? Touched : nullptr);
  emscripten_set_touchmove_callback(kCanvas, pump, EM_FALSE, on ? Touched : nullptr);
  emscripten_set_touchend_callback(kCanvas, pump, EM_FALSE, on ? Touched : nullptr);
  emscripten_set_touchcancel_callback(kCanvas, pump, EM_FALSE, on ? Touched : nullptr);
  // Moves and the release on the whole page, so that a drag leaving the
  // canvas still ends.
  emscripten_set_mousedown_callback(kCanvas, pump, EM_FALSE, on ? Moused : nullptr);
  emscripten_set_mousemove_callback(kDocument, pump, EM_FALSE, on ? Moused : nullptr);
  emscripten_set_mouseup_callback(kDocument, pump, EM_FALSE, on ? Moused : nullptr);
  emscripten_set_keydown_callback(kWindow, pump, EM_FALSE, on ? Keyed : nullptr);
  emscripten_set_visibilitychange_callback(pump, EM_FALSE, on ? Seen : nullptr);
  emscripten_set_blur_callback(kWindow, pump, EM_FALSE, on ? Focused : nullptr);
  emscripten_set_focus_callback(kWindow, pump, EM_FALSE, on ? Focused : nullptr);
}

}  // namespace

WebEventPump::WebEventPump(Engine& engine, const CanvasView& view) : engine_(engine), view_(view) { Listen(this); }

// Without this the browser would go on calling with a pointer to a destroyed pump.
WebEventPump::~WebEventPump() { Listen(nullptr); }

void WebEventPump::Pump() {
  FlushMove();
  for (int n = eg_page_take_back_requests(); n > 0; --n) engine_.onBackRequested.Invoke();
}

// Overwrites a move still waiting: moves to x 10, 20 and 30 within one frame queue only the 30.
void WebEventPump::Move(Vec3 p) {
  pendingMove_ = p;
  movePending_ = true;
}

void WebEventPump::FlushMove() {
  if (movePending_) engine_.input.QueueMove(pendingMove_);
  movePending_ = false;
}

void WebEventPump::Press(Vec3 p) {
  // The waiting move happened before the press, so it has to enter the queue ahead of it; Release
  // keeps the same order.
  FlushMove();
  engine_.input.QueuePress(p);
}

void WebEventPump::Release(Vec3 p) {
  FlushMove();
  engine_.input.QueueRelease(p);
}

// Answering true keeps the browser from scrolling and from making up
// mouse events from the touch.
bool WebEventPump::OnTouch(int type, const EmscriptenTouchEvent& e) {
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    // The list also holds fingers that are down but took no part in this event.
    if (!t.isChanged) continue;
    const Vec3 p = Letterbox::OnPointerGrid(view_.ToScreen(float(t.clientX), float(t.clientY)));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // A finger turned away here is never stored in finger_, so its later moves and its end match
      // nothing below.
      if (fingerDown_ || mouseHeld_) continue;  // a second finger changes nothing
      fingerDown_ = true;
      finger_ = t.identifier;
      Press(p);
    } else if (fingerDown_ && t.identifier == finger_) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Move(p);
      } else {
        // Both touchend and touchcancel arrive here, so a touch the system takes away still
        // releases the pointer.
        fingerDown_ = false;
        Release(p);
      }
    }
  }
  return true;
}

bool WebEventPump::OnMouse(int type, const EmscriptenMouseEvent& e) {
  if (fingerDown_) return false;
  const Vec3 p = Letterbox::OnPointerGrid(view_.ToScreen(float(e.clientX), float(e.clientY)));
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    Move(p);
    return false;
  }
  // The button is tested only after moves are dealt with, since it means something for presses and
  // releases alone; 0 is the left button.
  if (e.button != 0) return false;
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  // Releases are heard on the whole document, so one may follow a press made outside the canvas.
  // Then down and mouseHeld_ are both false and no stray release is queued.
  if (down == mouseHeld_) return false;
  mouseHeld_ = down;
  if (down) Press(p);
  else Release(p);
  return down;  // no text selection from a press on the canvas
}

bool WebEventPump::OnKey(const EmscriptenKeyboardEvent& e) {
  // A held key acts once, not at the keyboard's repeat rate.
  if (e.repeat) return false;
  if (std::strcmp(e.key, "Escape") == 0) {
    engine_.onBackRequested.Invoke();
    return true;
  }
  // Without a listener the key stays with the browser; with one, the true below keeps the browser
  // from acting on it, such as scrolling on Space.
  if (!onKey) return false;
  // The window's names for the keys a viewer takes.
  static constexpr const char* kNames[][2] = {
      {" ", "Space"}, {"ArrowRight", "Right"}, {"ArrowLeft", "Left"}, {"q", "Q"}, {"Q", "Q"}};
  std::string name = e.key;
  // ArrowRight becomes Right, while a key missing from the table, such as "a", keeps the browser's
  // name.
  for (const auto& [dom, window] : kNames)
    if (name == dom) name = window;
  onKey(name);
  return true;
}

void WebEventPump::SetPaused(bool paused) {
  // Hiding a tab can bring both a blur and a visibility event; only a change of state reaches the
  // engine, so listeners hear one pause.
  if (paused == paused_) return;
  paused_ = paused;
  engine_.onApplicationPause.Invoke(paused);
}

}  // namespace eg
