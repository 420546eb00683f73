#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Colored.h"

namespace eg {

// A named image drawn at its object's world position, size in world units
// (scaled by the object's scale). Depth orders drawing: nearer the viewer
// (smaller z) is drawn later.
class WorldSprite : public Behaviour, public Colored {
 public:
  std::string sprite;
  Rgba color;
  float width = 1;
  float height = 1;

  Rgba GetColor() const override { return color; }
  void SetColor(Rgba c) override { color = c; }
};

}  // namespace eg
