/*
 * Holds a line's end points, tint and width as plain data for drawing.
 */
#pragma once
#include <array>

#include "engine/Behaviour.h"
#include "engine/Colored.h"
#include "engine/Vec3.h"

namespace eg {

// A straight line between two world points.
class WorldLine : public Behaviour, public Colored {
 public:
  std::array<Vec3, 2> points{};
  Rgba color;
  float width = 0.12f;

  // An index other than 0 or 1, negative ones included, makes at() throw.
  void SetPosition(int index, Vec3 p) { points.at(size_t(index)) = p; }
  Rgba GetColor() const override { return color; }
  void SetColor(Rgba c) override { color = c; }
  DrawnAs Drawn() const override { return DrawnAs::WorldLine; }
};

}  // namespace eg
