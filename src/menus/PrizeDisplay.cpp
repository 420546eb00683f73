// The prize wheel's prize on the screen, on its way to where it went.
#include "menus/PrizeDisplay.h"

#include "types/SpriteNames.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

LayoutRect* RectOf(const SceneObject* o) { return o ? o->FindBehaviour<LayoutRect>() : nullptr; }
}  // namespace

// Taken before the first show changes them.
void PrizeDisplay::Measure() {
  if (measured_) return;
  measured_ = true;
  if (const LayoutRect* rect = RectOf(&Object()))
    home_ = {rect->anchorMin, rect->anchorMax, rect->offset, rect->extraSize, rect->pivot};
  if (const LayoutRect* rect = RectOf(card)) cardSize_ = rect->extraSize;
  if (const LayoutRect* rect = RectOf(icon ? &icon->Object() : nullptr)) {
    iconSize_ = rect->extraSize;
    iconOffset_ = rect->offset;
  }
}

bool PrizeDisplay::Shown() const { return Object().ActiveInTree(); }

// A prize while another is still on show takes its place.
void PrizeDisplay::Show(CollectableType kind, int32_t amount) {
  Measure();
  Engine& engine = GetEngine();
  engine.tweens.Kill(Object());
  StopRoutines();
  kind_ = kind;
  flying_ = false;
  if (LayoutRect* rect = RectOf(&Object())) rect->Place(home_);
  if (LayoutRect* rect = RectOf(icon ? &icon->Object() : nullptr)) rect->offset = iconOffset_;
  if (icon) icon->sprite = sprites::Item(kind);
  if (caption) caption->text = describe ? describe(kind, amount) : std::string();
  if (card) card->SetActive(true);
  Object().SetActive(true);
  SetCardScale(0.7f);
  Ref<PrizeDisplay> self(this);
  engine.tweens.Value(Object(), 0.7f, 1, kPopSeconds, [self](float s) {
    if (self) self->SetCardScale(s);
  });
  StartRoutine(Present());
}

void PrizeDisplay::SetCardScale(float scale) {
  if (LayoutRect* rect = RectOf(card)) rect->extraSize = {cardSize_.x * scale, cardSize_.y * scale};
  if (LayoutRect* rect = RectOf(icon ? &icon->Object() : nullptr))
    rect->extraSize = {iconSize_.x * scale, iconSize_.y * scale};
}

Routine PrizeDisplay::Present() {
  co_await WaitGameSeconds{kHoldSeconds};
  Fly();
}

// The target is looked up now: a prize for the bar has its icon by now.
void PrizeDisplay::Fly() {
  LayoutRect* self = RectOf(&Object());
  const LayoutRect* target = destination ? destination(kind_) : nullptr;
  LayoutRect* picture = RectOf(icon ? &icon->Object() : nullptr);
  if (!self || !target || !picture) {
    Hide();
    return;
  }
  flying_ = true;
  if (card) card->SetActive(false);
  const Rect to = target->ScreenRect();
  const float scale = picture->ScaleFactor();
  // The picture leaves from its place on the card and ends on the target's
  // centre, at the target's size.
  const Vec2 from = self->ScreenPosition();
  const Vec2 startSize = iconSize_, endSize{to.width / scale, to.height / scale};
  const Vec2 startOffset = iconOffset_;
  Ref<PrizeDisplay> me(this);
  GetEngine()
      .tweens.Value(Object(), 0, 1, kFlightSeconds,
                    [me, from, to, startSize, endSize, startOffset](float t) {
                      if (!me) return;
                      if (LayoutRect* rect = RectOf(&me->Object()))
                        rect->SetScreenPosition(Lerp(from, to.Center(), t));
                      if (LayoutRect* rect = RectOf(me->icon ? &me->icon->Object() : nullptr)) {
                        rect->extraSize = Lerp(startSize, endSize, t);
                        rect->offset = Lerp(startOffset, {0, 0}, t);
                      }
                    })
      .SetEase(Ease::InSine)
      .OnComplete([me] {
        if (me) me->Hide();
      });
}

void PrizeDisplay::Hide() {
  flying_ = false;
  Object().SetActive(false);
}

}  // namespace eg
