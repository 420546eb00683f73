#include "scenes/UiBuilder.h"

#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIGraphic.h"

namespace eg {

GameObject& UiBuilder::Canvas(Scene& scene, const std::string& name, int sortOrder) {
  GameObject& o = scene.CreateObject(name);
  o.AddComponent<eg::Canvas>().sortOrder = sortOrder;
  return o;
}

RectTransform& UiBuilder::Rect(GameObject& object, const Place& place) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) rect = &object.AddComponent<RectTransform>();
  rect->anchorMin = place.anchorMin;
  rect->anchorMax = place.anchorMax;
  rect->anchoredPosition = place.position;
  rect->sizeDelta = place.size;
  rect->pivot = place.pivot;
  return *rect;
}

GameObject& UiBuilder::Element(Scene& scene, GameObject& parent, const std::string& name,
                               const Place& place) {
  GameObject& o = scene.CreateObject(name, &parent);
  Rect(o, place);
  return o;
}

UIImage& UiBuilder::Image(Scene& scene, GameObject& parent, const std::string& name,
                          const Place& place, Rgba color, const std::string& sprite) {
  auto& image = Element(scene, parent, name, place).AddComponent<UIImage>();
  image.color = color;
  image.sprite = sprite;
  return image;
}

UIText& UiBuilder::Label(Scene& scene, GameObject& parent, const std::string& name,
                         const Place& place, const std::string& text, float fontSize, Rgba color) {
  auto& label = Element(scene, parent, name, place).AddComponent<UIText>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

UIButton& UiBuilder::Button(Scene& scene, GameObject& parent, const std::string& name,
                            const Place& place, const std::string& caption,
                            std::function<void()> onClick, const std::string& sprite) {
  UIImage& image = Image(scene, parent, name, place, Rgba::White(), sprite);
  auto& button = image.Object().AddComponent<UIButton>();
  if (onClick) button.onClick.Add(std::move(onClick));
  if (!caption.empty())
    Label(scene, image.Object(), name + "Caption", Fill(), caption, place.size.y * 0.42f,
          {0.12f, 0.12f, 0.16f, 1});
  return button;
}

}  // namespace eg
