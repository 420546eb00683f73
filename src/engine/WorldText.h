#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Colored.h"

namespace eg {

// A text label in the world, centred on its object; size is the height of a
// line in world units (scaled by the object's scale).
class WorldText : public Behaviour, public Colored {
 public:
  std::string text;
  Rgba color;
  float size = 0.3f;
  bool bold = true;
  // Drawn no wider than this, in world units, whatever its object's scale;
  // 0 leaves it as wide as its text.
  float maxWidth = 0;
  // The dark rim round its letters, a share of a line's height.
  float rim = 0.1f;

  Rgba GetColor() const override { return color; }
  void SetColor(Rgba c) override { color = c; }
  DrawnAs Drawn() const override { return DrawnAs::WorldText; }
};

}  // namespace eg
