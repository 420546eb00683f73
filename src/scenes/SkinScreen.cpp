/*
 * Builds the skin screen as a tree of elements under one panel, with a Customize behaviour on the
 * panel that keeps pointers to the parts that change. Build adds that behaviour first, then the
 * helpers for balance, preview, offers and purchase window fill in its fields, and each offer row
 * gets a CustomizationItem of its own. The skin list must start with a piece skin and a tile skin,
 * the order SkinCatalog produces. The panel and the purchase window are left inactive.
 */
#include "scenes/SkinScreen.h"

#include "types/PieceType.h"
#include "menus/CustomizationItem.h"
#include "menus/Customize.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {

using UI = UiBuilder;

constexpr Rgba kRow{0.16f, 0.17f, 0.24f, 1};
constexpr Rgba kInUse{0.55f, 0.86f, 0.62f, 1};
constexpr float kRowHeight = 140;
// From one row to the next, which leaves a gap of 12 between rows 140 high.
constexpr float kRowStep = 152;

// The two pictures of an offer: the skin's king and its opponent's knight,
// or a tile of the first and of the last board level.
std::pair<std::string, std::string> Pictures(const SpriteBundle& bundle) {
  // An index past the end gives an empty name instead of a read outside the list.
  const auto at = [](const std::vector<std::string>& list, size_t i) {
    return i < list.size() ? list[i] : std::string();
  };
  if (bundle.isChessPiecesSprites)
    return {at(bundle.sprites, size_t(PieceType::King)),
            at(bundle.sprites2, size_t(PieceType::Knight))};
  // TileSkin adds names level by level, so the first is level 0 and the last is level 2: indexes 0
  // and 8 with 3 variants.
  return {at(bundle.sprites, 0), bundle.sprites.empty() ? std::string() : bundle.sprites.back()};
}

CustomizationItem& BuildOffer(Scene& scene, SceneObject& container, const SkinCatalog::Entry& skin,
                              float y) {
  const std::string& id = skin.bundle.id;
  SceneObject& row = UI::Image(scene, container, id + "Offer",
                               UI::Centered({0, y}, {960, kRowHeight}), kRow, "ui:panel")
                         .Object();
  auto& offer = row.AddBehaviour<CustomizationItem>();
  offer.id = id;
  offer.itemName = skin.name;
  offer.cost = skin.cost;
  offer.isCpSprite = skin.bundle.isChessPiecesSprites;
  const auto [first, second] = Pictures(skin.bundle);
  // The two pictures are 112 wide and their positions 120 apart, so 8 units stay free between
  // them.
  offer.image = &UI::Image(scene, row, id + "Picture", UI::At({0, 0.5f}, {85, 0}, {112, 112}),
                           Rgba::White(), first);
  UI::Image(scene, row, id + "Picture2", UI::At({0, 0.5f}, {205, 0}, {112, 112}), Rgba::White(),
            second);
  UIText& name = UI::Label(scene, row, id + "Name", UI::At({0, 0.5f}, {445, 0}, {330, 90}),
                           skin.name, 52, UI::kTextColor);
  name.align = TextAlign::Left;

  // The select button, the in-use mark and the buy button all share this place. What is made later
  // lies on top, so keep them in that order.
  const UI::Place button = UI::At({1, 0.5f}, {-170, 0}, {290, 108});
  // No handler is attached here or to the buy button; the offer keeps the pointers through which
  // one can be added.
  offer.selectBtn = &UI::Button(scene, row, id + "SelectButton", button, "Use", nullptr);
  // Drawn over the select button, and no button itself: pressing it does nothing.
  SceneObject& mark = UI::Image(scene, row, id + "InUse", button, kInUse, "ui:button").Object();
  UI::Label(scene, mark, id + "InUseCaption", UI::Fill(), "In use", 44, {0.10f, 0.22f, 0.12f, 1});
  // Hidden at first; BuildOffers calls ShowSelected for the default skin of each kind.
  mark.SetActive(false);
  offer.selectedMark = &mark;
  // Last, so it lies over the select button until the skin is owned.
  offer.buyBtn = &UI::Button(scene, row, id + "BuyButton", button,
                             "Buy " + std::to_string(skin.cost), nullptr);
  return offer;
}

void BuildBalance(Scene& scene, SceneObject& panel, Customize& screen) {
  UI::Image(scene, panel, "SkinsDarkPointsIcon", UI::At({1, 1}, {-270, -110}, {76, 76}),
            Rgba::White(), "ui:dark-point");
  // The "0" stands until the text is set through the pointer kept in the screen.
  screen.darkPoints = &UI::Label(scene, panel, "SkinsDarkPoints",
                                 UI::At({1, 1}, {-130, -110}, {200, 90}), "0", 60, UI::kTextColor);
}

// A tile of the chosen tile skin with the chosen king standing on it.
void BuildPreview(Scene& scene, SceneObject& panel, Customize& screen,
                  const std::vector<SkinCatalog::Entry>& skins) {
  // Entry 0 must be the piece skin and entry 1 the tile skin, and both are read without a size
  // check, so the list needs at least two entries.
  SceneObject& frame =
      UI::Image(scene, panel, "SkinPreview", UI::Centered({0, 600}, {330, 330}), kRow, "ui:panel")
          .Object();
  // Made before the king, so the king is drawn over it. At 290 units in a centred place it leaves
  // a margin of 20 on each side of the 330 frame.
  screen.mapImage = &UI::Image(scene, frame, "TilePreview", UI::Centered({0, 0}, {290, 290}),
                               Rgba::White(), Pictures(skins[1].bundle).first);
  screen.cpImage = &UI::Image(scene, frame, "PiecePreview", UI::Centered({0, 0}, {250, 250}),
                              Rgba::White(), Pictures(skins[0].bundle).first);
}

void BuildOffers(Scene& scene, SceneObject& panel, Customize& screen,
                 const std::vector<SkinCatalog::Entry>& skins) {
  SceneObject& container = UI::Element(scene, panel, "SkinOffers", UI::Fill());
  screen.itemsContainer = &container;
  // Each value then serves as its section's running row position, lowered by kRowStep before a row
  // is placed: the first piece rows land at 188 and 36, the first tile row at -402. Pieces and
  // tiles may therefore be mixed in the list.
  float y[2] = {340, -250};  // the section headers, pieces then tiles
  UI::Label(scene, container, "PiecesHeader", UI::Centered({0, y[0]}, {900, 80}), "Pieces", 50,
            UI::kDim);
  UI::Label(scene, container, "TilesHeader", UI::Centered({0, y[1]}, {900, 80}), "Tiles", 50,
            UI::kDim);
  // One flag per section. The assignment inside the ShowSelected call sets the flag and passes
  // true at once, so one offer in each section is marked.
  bool defaultShown[2] = {false, false};
  for (const SkinCatalog::Entry& skin : skins) {
    const int section = skin.bundle.isChessPiecesSprites ? 0 : 1;
    y[section] -= kRowStep;
    CustomizationItem& offer = BuildOffer(scene, container, skin, y[section]);
    // The first of each kind is what the game uses until another is chosen.
    if (!defaultShown[section]) offer.ShowSelected(defaultShown[section] = true);
  }
}

void BuildBuyWindow(Scene& scene, SceneObject& panel, Customize& screen) {
  // Here window names the Modal's shade and box its panel. The shade is the parent of the panel,
  // so keeping and hiding the shade covers the whole dialog.
  const auto [window, box] =
      UI::ModalWindow(scene, panel, "BuyCustomizationWindow", {900, 600}, "Buy skin");
  screen.buyCustomizationWindow = &window;
  // This text and the balance below start empty and are reached later through the pointers in the
  // screen.
  screen.buyCustomizationTxt =
      &UI::Label(scene, box, "BuyCustomizationText", UI::Centered({0, 60}, {820, 110}), "", 56,
                 UI::kTextColor);
  screen.buyBalanceTxt = &UI::Label(scene, box, "BuyCustomizationBalance",
                                    UI::Centered({0, -40}, {840, 70}), "", 38, UI::kDim);
  // The handlers hold the Customize by reference, so it must outlive the buttons; it sits on the
  // panel they all descend from.
  UIButton& buy = UI::Button(scene, box, "BuyConfirmButton", UI::At({0.5f, 0}, {-200, 110}, {340, 130}),
                             "Buy", [&screen] { screen.Buy(); });
  // UiBuilder::Button puts the UIImage and the UIButton on the same object, so the image is found
  // there.
  screen.buyConfirmImage = buy.Object().FindBehaviour<UIImage>();
  UI::Button(scene, box, "BuyCancelButton", UI::At({0.5f, 0}, {200, 110}, {340, 130}), "Cancel",
             [&screen] { screen.Back(); });
  window.SetActive(false);
}

}  // namespace

Customize& SkinScreen::Build(Scene& scene, SceneObject& canvas,
                             const std::vector<SkinCatalog::Entry>& skins) {
  SceneObject& panel =
      UI::Image(scene, canvas, "CustomizationMenu", UI::Fill(), UI::kBackground, "").Object();
  // Added before any child, since the Back handler captures it and the helpers below write their
  // pointers into it.
  auto& screen = panel.AddBehaviour<Customize>();
  UI::Label(scene, panel, "SkinsTitle", UI::At({0.5f, 1}, {0, -110}, {460, 120}), "Skins", 80,
            UI::kTextColor)
      .bold = true;
  UI::Button(scene, panel, "SkinsBackButton", UI::At({0, 1}, {160, -110}, {250, 110}), "Back",
             [&screen] { screen.QuitCustomization(); });
  BuildBalance(scene, panel, screen);
  BuildPreview(scene, panel, screen, skins);
  BuildOffers(scene, panel, screen, skins);
  BuildBuyWindow(scene, panel, screen);
  // Hidden once everything is built; whoever opens the screen has to activate the panel.
  panel.SetActive(false);
  return screen;
}

}  // namespace eg
