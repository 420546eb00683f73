/*
 * Runs the sale and choice of skins on top of the preference store. OnStart gathers the offers,
 * follows the dark point balance and restores ownership and choice. A purchase takes two steps:
 * BuyWindow records the offer in itemToBuyIndex and shows the price, then Buy checks the balance
 * again, charges it, stores ownership and selects the skin. Each skin uses two keys, its id for
 * being chosen and its id with kAvailableSuffix for being owned.
 */
#include "menus/Customize.h"

#include "types/PrefKeys.h"
#include "menus/CustomizationItem.h"
#include "menus/MainMenuManager.h"
#include "engine/Engine.h"
#include "engine/Saturating.h"
#include "engine/Ref.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {
constexpr Rgba kCoveredColor{0.70f, 0.72f, 0.78f, 1};
constexpr Rgba kShortColor{1.0f, 0.55f, 0.50f, 1};
constexpr Rgba kShortButtonTint{0.62f, 0.62f, 0.66f, 1};
}  // namespace

void Customize::OnStart() {
  if (!mmm) mmm = GetScene().FindFirst<MainMenuManager>(true);
  items.clear();
  if (itemsContainer) itemsContainer->CollectBehavioursBelow(items, false);
  if (mmm) {
    // The event reports later changes only, so the present balance is shown once by hand.
    ShowBalance(mmm->DarkPoints());
    Ref<Customize> self(this);
    mmm->OnDarkPointsChange.Add([self](int32_t value) {
      if (self) self->ShowBalance(value);
    });
  }
  for (CustomizationItem* item : items) {
    if (IsOwned(*item)) item->Active();
    // Select clears the stored choice of the other skins of the same kind, so if two were stored
    // as chosen, the first in items stays and the later one reads as not chosen.
    if (IsSelected(*item)) Select(*item);
  }
}

void Customize::ShowBalance(int32_t value) {
  if (darkPoints) darkPoints->text = std::to_string(value);
}

bool Customize::IsOwned(const CustomizationItem& item) const {
  // A free skin needs no stored key; for the others a missing key falls back to kFalse, not owned.
  return item.IsFree() || GetEngine().prefs.GetText(item.id + prefs::kAvailableSuffix,
                                                    prefs::kFalse) == prefs::kTrue;
}

bool Customize::IsSelected(const CustomizationItem& item) const {
  return GetEngine().prefs.GetText(item.id, prefs::kFalse) == prefs::kTrue;
}

void Customize::BuyWindow(const std::string& id) {
  if (buyCustomizationWindow) buyCustomizationWindow->SetActive(true);
  // The index outlives this call: Buy reads it when the player confirms.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->id == id) itemToBuyIndex = int32_t(i);
  if (size_t(itemToBuyIndex) >= items.size()) return;
  const CustomizationItem& offer = *items[size_t(itemToBuyIndex)];
  if (buyCustomizationTxt)
    buyCustomizationTxt->text = "Buy " + offer.itemName + " for " + std::to_string(offer.cost);
  ShowCover(offer);
}

void Customize::ShowCover(const CustomizationItem& offer) {
  // Without a menu manager the balance counts as 0, so only a free offer is covered.
  const int32_t held = mmm ? mmm->DarkPoints() : 0;
  const bool covered = held >= offer.cost;
  if (buyBalanceTxt) {
    buyBalanceTxt->text = covered ? "You hold " + std::to_string(held) + " dark points."
                                  : "You need " + std::to_string(offer.cost) +
                                        " dark points and hold " + std::to_string(held) + ".";
    buyBalanceTxt->color = covered ? kCoveredColor : kShortColor;
  }
  // This only tints the image; it does not disable the button, which is why Buy tests the balance
  // itself.
  if (buyConfirmImage) buyConfirmImage->color = covered ? Rgba::White() : kShortButtonTint;
}

// A balance that does not cover the price buys nothing, and the window
// stays open, saying what is needed and held.
void Customize::Buy() {
  // With no balance to charge or no valid offer, the window just closes and nothing is stored.
  if (!mmm || itemToBuyIndex < 0 || size_t(itemToBuyIndex) >= items.size()) {
    Back();
    return;
  }
  CustomizationItem& offer = *items[size_t(itemToBuyIndex)];
  if (mmm->DarkPoints() < offer.cost) {
    ShowCover(offer);
    return;
  }
  // The balance covers the cost at this point, so 120 held at a cost of 50 leaves 70.
  // SetDarkPoints belongs to the menu manager, which owns the balance; this screen keeps no copy.
  mmm->SetDarkPoints(SaturatingSubtract(mmm->DarkPoints(), offer.cost));
  GetEngine().prefs.SetText(offer.id + prefs::kAvailableSuffix, prefs::kTrue);
  offer.Active();
  Select(offer);
  Back();
}

// One skin of each kind is the chosen one; choosing a piece skin never
// touches the tile skins, nor the reverse.
void Customize::Select(CustomizationItem& item) {
  PreferenceStore& store = GetEngine().prefs;
  // The whole kind is cleared first, the chosen skin included, and only then is the chosen one
  // set; the other way round would erase the new choice.
  for (CustomizationItem* other : items) {
    if (other->isCpSprite != item.isCpSprite) continue;
    store.SetText(other->id, prefs::kFalse);
    other->ShowSelected(false);
  }
  store.SetText(item.id, prefs::kTrue);
  item.ShowSelected(true);
  UIImage* preview = item.isCpSprite ? cpImage : mapImage;
  // The sprite comes from the offer's own image, so the preview matches what the offer shows.
  if (preview && item.image) preview->sprite = item.image->sprite;
}

void Customize::Back() {
  if (buyCustomizationWindow) buyCustomizationWindow->SetActive(false);
}

void Customize::QuitCustomization() { Object().SetActive(false); }

// Reads ownership from the preferences again, so it has to run after they change. It switches the
// buy buttons both ways, whereas OnStart only ever uncovers owned skins.
void Customize::RefreshOwnership() {
  for (CustomizationItem* item : items) {
    if (IsOwned(*item))
      item->Active();
    else
      item->Inactive();
  }
}

}  // namespace eg
