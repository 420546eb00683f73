#pragma once
#include <cstdint>

namespace eg {

// The clocks of the frame loop. Game time is real time scaled by timeScale.
struct Time {
  float timeScale = 1;
  float deltaTime = 0;          // game seconds of the current frame
  float unscaledDeltaTime = 0;  // real seconds of the current frame
  double time = 0;              // game seconds since the engine started
  double realtime = 0;          // real seconds since the engine started
  int64_t frameCount = 0;

  void Advance(double realDelta) {
    unscaledDeltaTime = float(realDelta);
    deltaTime = float(realDelta * timeScale);
    realtime += realDelta;
    time += realDelta * double(timeScale);
    ++frameCount;
  }
};

}  // namespace eg
