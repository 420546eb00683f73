/*
 * Makes the remove-ads button and its hidden confirmation window, both driven by one
 * RemoveAdsButton behaviour that sits on the button's own object. A press on the button goes to
 * RemoveAds, and the window's two buttons go to Buy and Back.
 */
#include "scenes/RemoveAdsOffer.h"

#include "types/CollectableType.h"
#include "menus/RemoveAdsButton.h"
#include "types/SpriteNames.h"
#include "engine/SceneObject.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {
using UI = UiBuilder;
}  // namespace

void RemoveAdsOffer::Build(Scene& scene, SceneObject& canvas) {
  // Made without a handler, because the handler needs the behaviour, which can only be added once
  // the button exists.
  UIButton& button = UI::Button(scene, canvas, "RemoveAdsButton",
                                UI::At({0, 1}, {330, -100}, {280, 110}), "No ads", nullptr);
  auto& offer = button.Object().AddBehaviour<RemoveAdsButton>();
  offer.cost = kCost;
  button.onPressed.Add([&offer] { offer.RemoveAds(); });

  const auto [window, panel] =
      UI::ModalWindow(scene, canvas, "RemoveAdsWindow", {920, 700}, "Switch ads off?");
  UI::Image(scene, panel, "RemoveAdsIcon", UI::Centered({0, 130}, {120, 120}), Rgba::White(),
            sprites::Item(CollectableType::Ad));
  UI::Label(scene, panel, "RemoveAdsExplanation", UI::Centered({0, 10}, {860, 100}),
            "No more ads, for good: a wheel spin\ninstead of every ad item.", 40, UI::kTextColor);
  // Starts empty; the behaviour gets the label to fill. Its box ends 10 units above the buttons,
  // so a taller one would touch them.
  offer.balanceText = &UI::Label(scene, panel, "RemoveAdsText", UI::Centered({0, -110}, {860, 110}),
                                 "", 38, UI::kDim);
  UI::Button(scene, panel, "RemoveAdsConfirmButton", UI::At({0.5f, 0}, {-210, 110}, {360, 130}),
             "Switch off", [&offer] { offer.Buy(); });
  UI::Button(scene, panel, "RemoveAdsBackButton", UI::At({0.5f, 0}, {210, 110}, {360, 130}), "Back",
             [&offer] { offer.Back(); });
  window.SetActive(false);
  offer.RemoveAdsWindow = &window;
}

}  // namespace eg
