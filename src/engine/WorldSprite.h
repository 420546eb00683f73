#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Colored.h"

namespace eg {

// A named image drawn at its object's world position, size in world units
// (scaled by the object's scale). Depth orders drawing: nearer the viewer
// (smaller z) is drawn later.
class WorldSprite : public Behaviour, public Colored {
 public:
  std::string sprite;
  Rgba color;  // the tint, which colour tweens drive
  float width = 1;
  float height = 1;
  // Drawn with the tint's colour multiplied by this (1 keeps it).
  float shade = 1;
  // Light in this colour added over the image; none while its alpha is 0.
  Rgba light{0, 0, 0, 0};

  Rgba GetColor() const override { return color; }
  void SetColor(Rgba c) override { color = c; }
  DrawnAs Drawn() const override { return DrawnAs::WorldSprite; }
};

}  // namespace eg
