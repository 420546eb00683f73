/*
 * Builds the two house ad windows on one canvas and wires them to a single HouseAdPanel behaviour
 * there. The builders store pointers to the windows, labels, close button and progress bar in that
 * behaviour, and the buttons call back its Click() or Close(). Timing and the choice of promotion
 * are not decided here: all promotions are built up front and listed in ads.promotions. The
 * handlers hold the behaviour by plain reference, so it has to stay on the canvas for as long as
 * the buttons can be pressed.
 */
#include "scenes/HouseAdPanels.h"

#include <string>
#include <vector>

#include "ads/HouseAdPanel.h"
#include "types/PieceType.h"
#include "types/SpriteNames.h"
#include "engine/LayoutRect.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/RemoveAdsOffer.h"
#include "scenes/SkinCatalog.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {

using UI = UiBuilder;

constexpr Vec2 kPanelSize{960, 1380};
constexpr Rgba kHeading{1, 0.86f, 0.42f, 1};
constexpr Rgba kTrack{0.19f, 0.21f, 0.29f, 1};
constexpr Rgba kProgress{0.46f, 0.78f, 0.42f, 1};

// One promotion: pictures in a row, a heading and a line of text. The
// whole of it is the ad's clickable part.
SceneObject& Promotion(Scene& scene, SceneObject& panel, HouseAdPanel& ads, const std::string& name,
                       const std::vector<std::string>& pictures, const std::string& heading,
                       const std::string& text) {
  // Every promotion gets this same place in the panel, so two that are active together would cover
  // each other.
  UIButton& area = UI::Button(
      scene, panel, name, UI::Centered({0, 60}, {880, 900}), "", [&ads] { ads.Click(); },
      "ui:panel");
  SceneObject& o = area.Object();
  o.FindBehaviour<UIImage>()->color = {0.15f, 0.17f, 0.24f, 1};
  const float pitch = 230;
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Centres the row whatever its length: three pictures lie at -230, 0 and 230, a single one at
    // 0. With no pictures the loop does not run, and the heading and text stand alone.
    const float x = (float(i) - float(pictures.size() - 1) / 2) * pitch;
    UI::Image(scene, o, name + "Picture" + std::to_string(i + 1),
              UI::Centered({x, 170}, {220, 220}), Rgba::White(), pictures[i]);
  }
  UI::Label(scene, o, name + "Heading", UI::Centered({0, -60}, {840, 100}), heading, 72, kHeading)
      .bold = true;
  UI::Label(scene, o, name + "Text", UI::Centered({0, -240}, {820, 240}), text, 42, UI::kTextColor);
  // The order of the calls is the order of the list: skin, shop, no ads. Without a skin to promote
  // the shop comes first, so an index does not always mean the same promotion.
  ads.promotions.push_back(&o);
  return o;
}

// The first skin that costs something: the one worth promoting.
const SkinCatalog::Entry* SkinToPromote(const std::vector<SkinCatalog::Entry>& skins) {
  // A skin also has to bring chess piece sprites, as the promotion shows pieces. The result points
  // into the caller's list and holds only while that list is unchanged; it is null when no skin
  // fits, and the skin promotion is then left out.
  for (const SkinCatalog::Entry& skin : skins)
    if (skin.cost > 0 && skin.bundle.isChessPiecesSprites) return &skin;
  return nullptr;
}

void BuildPromotions(Scene& scene, SceneObject& panel, HouseAdPanel& ads,
                     const std::vector<SkinCatalog::Entry>& skins) {
  if (const SkinCatalog::Entry* skin = SkinToPromote(skins)) {
    std::vector<std::string> pieces;
    // The piece type is the index into the bundle's sprites. A bundle too short for one of the
    // three loses that picture, and the rest close up around the centre.
    for (PieceType type : {PieceType::Knight, PieceType::King, PieceType::Queen})
      if (size_t(type) < skin->bundle.sprites.size())
        pieces.push_back(skin->bundle.sprites[size_t(type)]);
    Promotion(
        scene, panel, ads, "HouseAdSkin", pieces, skin->name + " pieces",
        "Dress your army for " + std::to_string(skin->cost) + " dark points:\nSkins, in the menu.");
  }
  Promotion(
      scene, panel, ads, "HouseAdShop", {"ui:shop"}, "The item shop",
      "Bombs, boots, gears and new pieces\nfor your white points: the bag\nbeside the item bar.");
  // The price comes from RemoveAdsOffer, so the text follows when the offer changes.
  Promotion(
      scene, panel, ads, "HouseAdNoAds", {sprites::Item(CollectableType::Ad)}, "No more ads",
      "Hold " + std::to_string(RemoveAdsOffer::kCost) +
          " dark points and switch ads off\nfor good in the menu. The points\nare not spent.");
}

// Says what the panel is, in its corner, as an ad should.
void AdTag(Scene& scene, SceneObject& panel, const std::string& name) {
  UI::Label(scene, panel, name + "Tag", UI::At({0, 1}, {90, -56}, {120, 60}), "Ad", 40, UI::kDim);
}

void BuildInterstitial(Scene& scene, SceneObject& canvas, HouseAdPanel& ads,
                       const std::vector<SkinCatalog::Entry>& skins) {
  // The contents go on the panel, but it is the window around it that the behaviour gets to show
  // and hide.
  const auto [window, panel] =
      UI::ModalWindow(scene, canvas, "HouseAdInterstitial", kPanelSize, "Endless Gambit");
  AdTag(scene, panel, "HouseAdInterstitial");
  BuildPromotions(scene, panel, ads, skins);
  // The countdown shares its centre with the close button below, so the two would overlap if both
  // were shown. It starts empty, as the behaviour writes its text.
  ads.interstitialCountdown = &UI::Label(scene, panel, "HouseAdCountdown",
                                         UI::At({0.5f, 0}, {0, 100}, {420, 100}), "", 48, UI::kDim);
  ads.closeButton =
      &UI::Button(scene, panel, "HouseAdCloseButton", UI::At({0.5f, 0}, {0, 100}, {420, 130}),
                  "Close", [&ads] { ads.Close(); })
           .Object();
  ads.interstitialWindow = &window;
}

void BuildRewarded(Scene& scene, SceneObject& canvas, HouseAdPanel& ads) {
  const auto [window, panel] =
      UI::ModalWindow(scene, canvas, "HouseAdRewarded", kPanelSize, "Free spin");
  AdTag(scene, panel, "HouseAdRewarded");
  UIButton& area = UI::Button(
      scene, panel, "HouseAdRewardedArea", UI::Centered({0, 90}, {880, 840}), "",
      [&ads] { ads.Click(); }, "ui:panel");
  SceneObject& o = area.Object();
  o.FindBehaviour<UIImage>()->color = {0.15f, 0.17f, 0.24f, 1};
  UI::Image(scene, o, "HouseAdRewardedPicture", UI::Centered({0, 150}, {360, 360}), Rgba::White(),
            sprites::Item(CollectableType::Roll));
  UI::Label(scene, o, "HouseAdRewardedText", UI::Centered({0, -190}, {820, 200}),
            "Watch to the end and\nthe prize wheel spins for you.", 46, UI::kTextColor);
  // The track is the full length, 780; the bar is its child and is measured against it.
  SceneObject& track = UI::Image(scene, panel, "HouseAdProgressTrack",
                                 UI::At({0.5f, 0}, {0, 330}, {780, 36}), kTrack, "")
                           .Object();
  // Its width is the share of the countdown that has run.
  UIImage& progress = UI::Image(scene, track, "HouseAdProgress",
                                {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}}, kProgress, "");
  // The bar starts with no width, pinned to the track's left edge and as high as the track, so it
  // grows to the right: halfway through the countdown it covers 390 of 780. The behaviour needs
  // its layout rectangle, not its image, to do that.
  ads.rewardedProgress = progress.Object().FindBehaviour<LayoutRect>();
  ads.rewardedCountdown =
      &UI::Label(scene, panel, "HouseAdRewardedCountdown", UI::At({0.5f, 0}, {0, 250}, {600, 80}),
                 "", 46, UI::kTextColor);
  // Skipping goes through the same Close() as the interstitial's button, so it is up to the
  // behaviour to tell an ad left early from one watched to the end.
  UI::Button(scene, panel, "HouseAdSkipButton", UI::At({0.5f, 0}, {0, 100}, {520, 120}),
             "Skip (no spin)", [&ads] { ads.Close(); });
  ads.rewardedWindow = &window;
}

}  // namespace

void HouseAdPanels::Build(Scene& scene, const std::vector<SkinCatalog::Entry>& skins) {
  SceneObject& canvas = UI::Canvas(scene, "HouseAdCanvas", kSortOrder);
  // Added before the windows are built, since the builders fill its fields and their buttons refer
  // to it.
  auto& ads = canvas.AddBehaviour<HouseAdPanel>();
  BuildInterstitial(scene, canvas, ads, skins);
  BuildRewarded(scene, canvas, ads);
}

}  // namespace eg
