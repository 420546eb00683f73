#pragma once
#include "engine/Vec3.h"
#include "image/PixelRect.h"

namespace eg {

// The game area inside the drawable: the largest centred rectangle whose
// aspect stays between a tall phone and 3:4, or, on a drawable at least 4:3
// wide, between 4:3 and 21:9 (the game then sets its bars beside the
// board); the rest shows black bars.
class Letterbox {
 public:
  static constexpr float kMinAspect = 18.0f / 39.0f;
  static constexpr float kMaxAspect = 0.75f;
  static constexpr float kMinWideAspect = 4.0f / 3.0f;
  static constexpr float kMaxWideAspect = 21.0f / 9.0f;

  static PixelRect GameArea(int drawableWidth, int drawableHeight);
  // A drawable pixel (origin upper left) to a game screen point (origin
  // lower left of the game area, y up).
  static Vec3 ToScreen(const PixelRect& area, float x, float y);
  // A pointer's point as a backend hands it to the engine: in whole pixels
  // of the game area, as a mouse gives them already and far finer than a
  // finger, so that a replay keeps a move in a few bits.
  static Vec3 OnPointerGrid(Vec3 p);
};

}  // namespace eg
