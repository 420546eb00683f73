#pragma once

namespace eg {

// The screen (or window) the game is shown on, in pixels. Screen points have
// their origin at the lower-left corner, y up.
struct Screen {
  // Pixels along each edge of the game area that the system covers (a
  // phone's status bar, its notch, a rounded corner) or keeps for gestures.
  struct Insets {
    int top = 0, right = 0, bottom = 0, left = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
  };

  Screen() = default;
  Screen(int w, int h) : width(w), height(h) {}

  int width = 1080;
  int height = 2340;
  Insets safeArea;
  float Aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace eg
