/*
 * Once a frame this asks the engine's files for a notice and, when there is one, builds a canvas
 * with a panel and a label to show it. The canvas reference and the hide time are the only state
 * between frames.
 */
#include "menus/SaveNotice.h"

#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/Scene.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {

constexpr int kOnTop = 1000;
constexpr Rgba kPanel{0.45f, 0.10f, 0.08f, 0.94f};
constexpr Rgba kText{1, 0.96f, 0.92f, 1};

LayoutRect& Place(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 offset, Vec2 size) {
  auto& rect = o.AddBehaviour<LayoutRect>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.offset = offset;
  rect.extraSize = size;
  return rect;
}

}  // namespace

void SaveNotice::OnFrame() {
  Engine& engine = GetEngine();
  if (canvas_) {
    // While a notice stands, the return below keeps TakeNotice from being called, so two notices
    // never overlap.
    if (engine.time.realClock >= hideAt_) GetScene().Destroy(*canvas_);
    return;
  }
  if (std::optional<std::string> why = engine.files.TakeNotice()) Show(*why);
}

void SaveNotice::Show(const std::string& why) {
  Scene& scene = GetScene();
  SceneObject& canvas = scene.CreateObject("SaveNoticeCanvas");
  canvas.AddBehaviour<Canvas>().sortOrder = kOnTop;
  SceneObject& panel = scene.CreateObject(kPanelName, &canvas);
  // The anchors span the parent's width but no height, so extraSize takes 60 off the width and is
  // the whole height, 220.
  Place(panel, {0, 0}, {1, 0}, {0, 170}, {-60, 220});
  auto& image = panel.AddBehaviour<UIImage>();
  image.color = kPanel;
  image.sprite = "ui:panel";
  image.hitTestable = false;  // the board under it stays playable
  SceneObject& label = scene.CreateObject(kTextName, &panel);
  Place(label, {0, 0}, {1, 1}, {0, 0}, {-40, -20});
  auto& text = label.AddBehaviour<UIText>();
  text.text = "Progress cannot be saved:\n" + why;
  text.fontSize = 38;
  text.color = kText;
  canvas_ = Ref<SceneObject>(canvas);
  hideAt_ = GetEngine().time.realClock + kShownSeconds;
}

}  // namespace eg
