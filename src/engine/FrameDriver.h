#pragma once
#include <string>

namespace eg {

class Engine;

// What a backend offers the frame loop of a scripted or fixed-step run:
// one frame at a time, and what it can show of it. The headless driver
// just steps the engine; a window backend also takes its events and draws.
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // The backend's input first, then engine.Frame(dt), then drawing.
  virtual void StepFrame(Engine& engine, double dt) = 0;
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
