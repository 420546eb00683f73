// The prize wheel's prize on the screen, on its way to where it went.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "types/CollectableType.h"
#include "engine/Behaviour.h"
#include "engine/LayoutRect.h"
#include "engine/Vec2.h"

namespace eg {

class SceneObject;
class UIImage;
class UIText;

// What the wheel gave, as a card over the stopped disc: the prize's picture
// and what it is worth. After a moment the card goes and the picture flies
// to the counter it paid into or to its icon in the item bar, and is gone.
// Only a picture: the prize itself was handed over when the disc stopped,
// and the wheel closes as it always has, so the run goes on under it. Its
// times are game time, so a pause holds it where it is; it takes no press.
class PrizeDisplay : public Behaviour {
 public:
  static constexpr float kPopSeconds = 0.2f;     // the card grows to its size
  static constexpr double kHoldSeconds = 0.8;    // from the stop to the flight
  static constexpr float kFlightSeconds = 0.5f;  // on its way

  SceneObject* card = nullptr;  // the backing with the caption; stays behind when the picture flies
  UIImage* icon = nullptr;
  UIText* caption = nullptr;
  // Where a prize of a kind went; nullptr: the picture ends where it is.
  std::function<const LayoutRect*(CollectableType)> destination;
  // What a prize is worth, as its caption reads ("+25", "Bomb 3×3").
  std::function<std::string(CollectableType, int32_t)> describe;

  void Show(CollectableType kind, int32_t amount);
  bool Shown() const;
  bool Flying() const { return flying_; }
  CollectableType Kind() const { return kind_; }

 private:
  void Measure();
  Routine Present();
  void Fly();
  void Hide();
  void SetCardScale(float scale);

  LayoutPlace home_;      // the display's own place, over the disc
  Vec2 cardSize_, iconSize_, iconOffset_;
  CollectableType kind_ = CollectableType::None;
  bool flying_ = false;
  bool measured_ = false;
};

}  // namespace eg
