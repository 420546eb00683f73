/*
 * Drains SDL's event queue and turns it into pointer input, pause changes, back requests and a few
 * window shortcuts. Positions are converted from window points or touch fractions to drawable
 * pixels, then through Letterbox to the engine's pointer grid. Presses and releases are queued at
 * once, while a move waits in pendingMove_ until the next press, release or end of Pump. Quit and
 * repaint are only noted in flags, for the owner to ask about.
 */
#include "backends/sdl/SdlEventPump.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "image/Letterbox.h"

namespace eg {

// The flush after the loop delivers a move that no press or release followed; a caller of Handle
// alone leaves such a move pending.
void SdlEventPump::Pump(Engine& engine, const PixelRect& area) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, engine, area);
  FlushMove(engine);
}

Vec3 SdlEventPump::FromWindow(float x, float y, const PixelRect& area) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &dw, &dh);
  // Mouse positions come in window points, the area in drawable pixels: a window 400 points wide
  // with 800 pixels gives 2, so x = 100 becomes 200. An unknown size falls back to 1.
  const float sx = ww > 0 && dw > 0 ? float(dw) / float(ww) : 1.0f;  // high-DPI scale
  const float sy = wh > 0 && dh > 0 ? float(dh) / float(wh) : 1.0f;
  return Letterbox::OnPointerGrid(Letterbox::ToScreen(area, x * sx, y * sy));
}

Vec3 SdlEventPump::FromFinger(float x, float y, const PixelRect& area) const {
  int dw = 0, dh = 0;
  if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &dw, &dh);
  // Touch positions are fractions of the window: 0.5 of 800 pixels is 400.
  return Letterbox::OnPointerGrid(Letterbox::ToScreen(area, x * float(dw), y * float(dh)));
}

// Moves between presses are merged: only the last position counts.
void SdlEventPump::Move(Engine&, Vec3 p) {
  pendingMove_ = p;
  movePending_ = true;
}

// Called before each press or release is queued, so that the engine gets the earlier move first.
void SdlEventPump::FlushMove(Engine& engine) {
  if (movePending_) engine.input.QueueMove(pendingMove_);
  movePending_ = false;
}

void SdlEventPump::SetPaused(Engine& engine, bool paused) {
  // Losing focus and being minimized can both report the same pause; listeners hear only of a
  // change.
  if (paused == paused_) return;
  paused_ = paused;
  engine.onApplicationPause.Invoke(paused);
}

void SdlEventPump::Handle(const SDL_Event& e, Engine& engine, const PixelRect& area) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(engine, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(engine, false);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(e, engine);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      repaint_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKey(e, engine);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Drops a release whose press was ignored: a button pressed during a touch and let go after
      // it finds mouseHeld_ still false.
      if (down == mouseHeld_) break;
      FlushMove(engine);
      const Vec3 p = FromWindow(float(e.button.x), float(e.button.y), area);
      if (down) engine.input.QueuePress(p);
      else engine.input.QueueRelease(p);
      mouseHeld_ = down;
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      Move(engine, FromWindow(float(e.motion.x), float(e.motion.y), area));
      break;
    case SDL_FINGERDOWN:
      // Neither does a finger that lands while the mouse button is held, so presses of the two
      // never overlap.
      if (fingerDown_ || mouseHeld_) break;  // a second finger changes nothing
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      FlushMove(engine);
      engine.input.QueuePress(FromFinger(e.tfinger.x, e.tfinger.y, area));
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_) Move(engine, FromFinger(e.tfinger.x, e.tfinger.y, area));
      break;
    case SDL_FINGERUP:
      // Only the finger that pressed can release; others may lift without ending the press.
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      FlushMove(engine);
      engine.input.QueueRelease(FromFinger(e.tfinger.x, e.tfinger.y, area));
      break;
    default:
      break;
  }
}

void SdlEventPump::HandleWindow(const SDL_Event& e, Engine& engine) {
  // Two passes over one event: the first asks for a repaint unless the event is listed as harmless
  // to the picture, the second handles pause and quit. A minimize does both.
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_TAKE_FOCUS:
    case SDL_WINDOWEVENT_HIT_TEST:
      break;
    default:
      repaint_ = true;
  }
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(engine, true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      SetPaused(engine, false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
}

void SdlEventPump::HandleKey(const SDL_Event& e, Engine& engine) {
  // A held key acts once, or F11 and F3 would keep flipping.
  if (e.key.repeat) return;
  const SDL_Keycode key = e.key.keysym.sym;
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    engine.onBackRequested.Invoke();
  } else if (key == SDLK_F11) {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else if (key == SDLK_F3) {
    engine.stats.overlayShown = !engine.stats.overlayShown;
  } else if (onKey) {
    onKey(SDL_GetKeyName(key));
  }
}

}  // namespace eg
