#pragma once
#include <functional>
#include <string>

#include "engine/LayoutRect.h"
#include "engine/Rgba.h"
#include "engine/Vec2.h"

namespace eg {

class SceneObject;
class LayoutRect;
class Scene;
class UIButton;
class UIImage;
class UIText;

// Small helpers for laying out the screen-space UI of a scene in code.
// Positions and sizes are canvas units (a 1080 × 1920 reference screen).
class UiBuilder {
 public:
  static constexpr Rgba kPanelColor{0.10f, 0.11f, 0.16f, 0.92f};
  static constexpr Rgba kTextColor{0.96f, 0.96f, 0.92f, 1};
  static constexpr Rgba kShade{0.02f, 0.02f, 0.04f, 0.72f};
  static constexpr Rgba kBackground{0.08f, 0.09f, 0.13f, 1};  // of a whole screen
  static constexpr Rgba kDim{0.70f, 0.72f, 0.78f, 1};         // text that explains

  using Place = LayoutPlace;
  static Place Centered(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
  static Place Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
  static Place At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, position, size}; }

  static SceneObject& Canvas(Scene& scene, const std::string& name, int sortOrder = 0);
  static LayoutRect& Rect(SceneObject& object, const Place& place);
  static SceneObject& Element(Scene& scene, SceneObject& parent, const std::string& name,
                              const Place& place);
  static UIImage& Image(Scene& scene, SceneObject& parent, const std::string& name,
                        const Place& place, Rgba color, const std::string& sprite = {});
  static UIText& Label(Scene& scene, SceneObject& parent, const std::string& name,
                       const Place& place, const std::string& text, float fontSize,
                       Rgba color = Rgba::White());
  // A centred panel with its title at the top.
  static SceneObject& Window(Scene& scene, SceneObject& canvas, const std::string& name, Vec2 size,
                             const std::string& title);
  static UIButton& Button(Scene& scene, SceneObject& parent, const std::string& name,
                          const Place& place, const std::string& caption,
                          std::function<void()> onPressed, const std::string& sprite = "ui:button");
  // A window over a shade that covers the whole screen, so that nothing
  // behind it takes a press while it is open. Show and hide the shade.
  struct Modal {
    SceneObject& shade;
    SceneObject& window;
  };
  static Modal ModalWindow(Scene& scene, SceneObject& parent, const std::string& name, Vec2 size,
                           const std::string& title);
  // The two halves of a modal window, for one whose panel is made later.
  static SceneObject& Shade(Scene& scene, SceneObject& parent, const std::string& name);
  static SceneObject& ModalPanel(Scene& scene, SceneObject& shade, Vec2 size, const std::string& title);
};

}  // namespace eg
