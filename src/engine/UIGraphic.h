#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Colored.h"

namespace eg {

// Something drawn in a UI rectangle, with a tint. Only graphics that are
// hit-testables are found by the UI hit test.
class UIGraphic : public Behaviour, public Colored {
 public:
  Rgba color;
  bool hitTestable = true;
  Rgba GetColor() const override { return color; }
  void SetColor(Rgba c) override { color = c; }
};

// A named image stretched over its rectangle; no sprite draws a plain fill.
class UIImage : public UIGraphic {
 public:
  std::string sprite;
  DrawnAs Drawn() const override { return DrawnAs::UiImage; }
};

enum class TextAlign { Left, Center, Right };

// A text label; fontSize is in canvas units.
class UIText : public UIGraphic {
 public:
  UIText() { hitTestable = false; }
  std::string text;
  float fontSize = 48;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  DrawnAs Drawn() const override { return DrawnAs::UiText; }
};

}  // namespace eg
