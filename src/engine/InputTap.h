#pragma once
#include <string_view>
#include <vector>

#include "engine/DeviceServices.h"
#include "engine/Vec3.h"

namespace eg {

struct KeptRun;

enum class PointerAction { Press, Move, Release };

// Sees what the engine is given from outside, in the order it is given:
// the pointer's events as a backend (or a script, or the built-in player)
// queues them, the start and end of each frame with its step, the device's
// answers the game asks for, and script lines that set the game up
// directly. With the application pause, the back action and the screen's
// resizes (engine events anyone can hear) that is everything a run depends
// on besides its start, which is what a replay needs to play it again.
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void Pointer(PointerAction action, Vec3 screen) = 0;
  virtual void FrameBegins(double dt) = 0;
  virtual void FrameEnds() = 0;
  virtual void Shared(ShareWay way) = 0;
  virtual void MotionAsked(bool reduced) = 0;
  // The kept runs the app listed for the game (RunLibraryAgent).
  virtual void Listed(const std::vector<KeptRun>& runs) = 0;
  // A script line (or a block of lines) that acts on the game itself rather
  // than through the pointer, run between frames.
  virtual void Poked(std::string_view scriptText) = 0;
};

}  // namespace eg
