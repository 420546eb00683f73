#pragma once
#include <cstdint>

namespace eg {

// The clocks of the frame loop. Game time is real time scaled by timeScale.
struct Time {
  float timeScale = 1;
  float gameDelta = 0;   // game seconds of the current frame
  float realDelta = 0;   // real seconds of the current frame
  double gameClock = 0;  // game seconds since the engine started
  double realClock = 0;  // real seconds since the engine started
  int64_t frameCount = 0;

  void Advance(double seconds) {
    realDelta = float(seconds);
    gameDelta = float(seconds * timeScale);
    realClock += seconds;
    gameClock += seconds * double(timeScale);
    ++frameCount;
  }
};

}  // namespace eg
