/*
 * Builds UI elements from small layers: Element makes a child object with a LayoutRect, Image and
 * Label add a graphic to such an element, and buttons, windows and modal windows are put together
 * from those. The helpers keep no state of their own. They return references to what they added,
 * so callers can adjust fields or attach children afterwards.
 */
#include "scenes/UiBuilder.h"

#include "engine/LayoutRect.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"

namespace eg {

SceneObject& UiBuilder::Canvas(Scene& scene, const std::string& name, int sortOrder) {
  SceneObject& o = scene.CreateObject(name);
  // The eg:: is needed because inside this class plain Canvas means this method, not the
  // behaviour.
  o.AddBehaviour<eg::Canvas>().sortOrder = sortOrder;
  return o;
}

LayoutRect& UiBuilder::Rect(SceneObject& object, const Place& place) {
  // An existing LayoutRect is reused, so a second call moves the object instead of giving it a
  // second rectangle.
  auto* rect = object.FindBehaviour<LayoutRect>();
  if (!rect) rect = &object.AddBehaviour<LayoutRect>();
  rect->Place(place);
  return *rect;
}

SceneObject& UiBuilder::Element(Scene& scene, SceneObject& parent, const std::string& name,
                                const Place& place) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.AddBehaviour<LayoutRect>().Place(place);  // new: no rectangle to look for
  return o;
}

UIImage& UiBuilder::Image(Scene& scene, SceneObject& parent, const std::string& name,
                          const Place& place, Rgba color, const std::string& sprite) {
  auto& image = Element(scene, parent, name, place).AddBehaviour<UIImage>();
  image.color = color;
  image.sprite = sprite;
  return image;
}

UIText& UiBuilder::Label(Scene& scene, SceneObject& parent, const std::string& name,
                         const Place& place, const std::string& text, float fontSize, Rgba color) {
  auto& label = Element(scene, parent, name, place).AddBehaviour<UIText>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

SceneObject& UiBuilder::Window(Scene& scene, SceneObject& canvas, const std::string& name,
                              Vec2 size, const std::string& title) {
  SceneObject& window = Image(scene, canvas, name, Centered({0, 0}, size), kPanelColor, "ui:panel").Object();
  // The title is 80 units narrower than the window: 820 for a window 900 wide.
  Label(scene, window, name + "Title", At({0.5f, 1}, {0, -110}, {size.x - 80, 120}), title, 70,
        kTextColor);
  return window;
}

UIButton& UiBuilder::Button(Scene& scene, SceneObject& parent, const std::string& name,
                            const Place& place, const std::string& caption,
                            std::function<void()> onPressed, const std::string& sprite) {
  UIImage& image = Image(scene, parent, name, place, Rgba::White(), sprite);
  auto& button = image.Object().AddBehaviour<UIButton>();
  // An empty function, such as a nullptr argument, is not added; handlers can still be added
  // through the returned button.
  if (onPressed) button.onPressed.Add(std::move(onPressed));
  // The caption's font follows the height in the place: 130 gives 54.6. A place from Fill has size
  // 0, so a captioned button needs one with a real height.
  if (!caption.empty())
    Label(scene, image.Object(), name + "Caption", Fill(), caption, place.size.y * 0.42f,
          {0.12f, 0.12f, 0.16f, 1});
  return button;
}

UiBuilder::Modal UiBuilder::ModalWindow(Scene& scene, SceneObject& parent, const std::string& name,
                                        Vec2 size, const std::string& title) {
  SceneObject& shade = Shade(scene, parent, name);
  return {shade, ModalPanel(scene, shade, size, title)};
}

SceneObject& UiBuilder::Shade(Scene& scene, SceneObject& parent, const std::string& name) {
  // Fill takes the parent's rectangle, so the parent must span the screen for the shade to cover
  // it.
  return Image(scene, parent, name, Fill(), kShade, "").Object();
}

SceneObject& UiBuilder::ModalPanel(Scene& scene, SceneObject& shade, Vec2 size,
                                   const std::string& title) {
  // Names build on the shade's: "Shop" gives "ShopPanel" and the title "ShopPanelTitle".
  SceneObject& window = Window(scene, shade, shade.Name() + "Panel", size, title);
  // Window uses kPanelColor with alpha 0.92; here it becomes opaque so the shaded screen does not
  // show through. The UIImage is there because Window makes its panel with Image.
  window.FindBehaviour<UIImage>()->color.a = 1;
  return window;
}

}  // namespace eg
