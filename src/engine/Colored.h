#pragma once
#include "engine/Rgba.h"

namespace eg {

// Anything with a tint that a colour tween can drive.
class Colored {
 public:
  virtual ~Colored() = default;
  virtual Rgba GetColor() const = 0;
  virtual void SetColor(Rgba color) = 0;
};

}  // namespace eg
