/*
 * Passes the presses on one skin offer to the Customize screen, which does the buying, choosing
 * and storing; the offer itself only switches its buy button and its selected mark.
 */
#include "menus/CustomizationItem.h"

#include "menus/Customize.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/UIButton.h"

namespace eg {

void CustomizationItem::OnStart() {
  // A screen linked beforehand is kept; the scene is searched only without one.
  if (!customize) customize = GetScene().FindFirst<Customize>(true);
  Ref<CustomizationItem> self(this);
  if (buyBtn)
    buyBtn->onPressed.Add([self] {
      if (self) self->TryBuy();
    });
  if (selectBtn)
    selectBtn->onPressed.Add([self] {
      if (self) self->Select();
    });
}

void CustomizationItem::TryBuy() {
  // Opens the confirmation only; the price is charged later, in Customize::Buy.
  if (customize) customize->BuyWindow(id);
}

void CustomizationItem::Select() {
  if (customize) customize->Select(*this);
}

void CustomizationItem::Active() {
  if (buyBtn) buyBtn->Object().SetActive(false);
}

void CustomizationItem::Inactive() {
  if (buyBtn) buyBtn->Object().SetActive(true);
}

void CustomizationItem::ShowSelected(bool selected) {
  if (selectedMark) selectedMark->SetActive(selected);
}

}  // namespace eg
