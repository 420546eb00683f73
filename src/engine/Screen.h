#pragma once

namespace eg {

// The screen (or window) the game is shown on, in pixels. Screen points have
// their origin at the lower-left corner, y up.
struct Screen {
  int width = 1080;
  int height = 2340;
  float Aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace eg
