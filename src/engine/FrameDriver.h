#pragma once
#include <functional>
#include <string>

namespace eg {

class Engine;

// What a backend offers the frame loop (app/FrameLoop): one frame at a
// time, the system's own frames for a player, and what it can show. The
// headless driver just steps the engine; a window backend also takes its
// events and draws.
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // The backend's input first, then engine.Frame(dt), then drawing; no
  // frame when the input was the player closing the window.
  virtual void StepFrame(Engine& engine, double dt) = 0;
  // Calls `frame` at each of the system's frames until it returns false:
  // here a plain loop; a window rests between frames it shows without
  // vsync; a page calls it from its animation frames, and does not return
  // (the page runs it from then on).
  virtual void EachFrame(const std::function<bool()>& frame);
  // Whether what it draws reaches a screen a player can see.
  virtual bool HasScreen() const = 0;
  // The player closed the window.
  virtual bool QuitSeen() const = 0;
  // Whether it draws frames it can save; without, a screenshot is skipped.
  virtual bool CanSaveScreenshot() const = 0;
  // The last drawn frame as PNG; false when it could not be written.
  virtual bool SaveScreenshot(const std::string& pngPath) = 0;
  // The system's event of the game leaving (false) or regaining (true) the
  // foreground, sent the way the system sends it, so that it takes the
  // backend's own path in the next frame. Without a window of its own a
  // driver raises the engine's application pause at once.
  virtual void SendFocus(Engine& engine, bool focused);
};

}  // namespace eg
