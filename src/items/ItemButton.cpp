/*
 * Fills the price and amount labels of a shop button at start, colours the price by the balance it
 * is paid from, and turns a press into OnClick with the button itself as the argument.
 */
#include "items/ItemButton.h"

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "types/GainText.h"

namespace eg {

std::string ItemButton::CostText(int32_t cost) { return std::to_string(cost); }

std::string ItemButton::AmountText(int32_t amount) {
  return amount >= 1 ? GainText(amount) : std::string();
}

// Reads cost and amount once, so a value set after the start does not reach the labels by itself.
void ItemButton::OnStart() {
  if (auto* button = Object().FindBehaviour<UIButton>()) {
    Ref<ItemButton> self(this);
    button->onPressed.Add([self] {
      if (self) self->Click();
    });
  }
  if (costText) costText->text = CostText(cost);
  // Without an amount the label keeps what the scene wrote.
  if (amountText && amount >= 1) amountText->text = AmountText(amount);
}

void ItemButton::Click() { OnClick.Invoke(*this); }

void ItemButton::ShowBalances(int32_t whitePoints, int32_t darkPoints) {
  static constexpr Rgba kAffordable{0.96f, 0.96f, 0.92f, 1};
  static constexpr Rgba kShort{0.95f, 0.45f, 0.40f, 1};
  // A balance equal to the price is enough: at cost 50, 50 held shows kAffordable and 49 shows
  // kShort.
  if (costText) costText->color = (PaidInDarkPoints() ? darkPoints : whitePoints) >= cost ? kAffordable : kShort;
}

}  // namespace eg
