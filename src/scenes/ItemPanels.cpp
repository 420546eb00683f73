/*
 * Builds the item bar, the shop, the prize wheel and the display of a won prize, and connects them
 * to GameManager. BuildShop loads the offers into gm.shopOffers and makes an empty window, which
 * the parts from ShopParts then fill row by row; it therefore has to run before ShopParts, which
 * counts those offers. BuildPrizeDisplay needs the wheel, whose OnPrize event it listens to, and
 * looks up the score and point counters by name, so these must be in the scene by then. Handlers
 * that may outlive the manager or the display hold a Ref and test it.
 */
#include "scenes/ItemPanels.h"

#include "flow/GameManager.h"
#include "items/ItemButton.h"
#include "items/ItemHolder.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "menus/HoldNotice.h"
#include "menus/PrizeDisplay.h"
#include "menus/ShopBar.h"
#include "types/GainText.h"
#include "types/SpriteNames.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/Ref.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/ShopCatalog.h"
#include "scenes/UiBuilder.h"
#include "scenes/WheelCatalog.h"

namespace eg {

namespace {

using UI = UiBuilder;

constexpr Rgba kOfferColor{0.19f, 0.21f, 0.29f, 1};
constexpr Rgba kDimText{0.80f, 0.82f, 0.88f, 1};
constexpr float kBarHeight = 190;
constexpr float kIconSize = 124;
constexpr float kIconPitch = 140;
constexpr size_t kShopColumns = 4;

// A holder is anchored to the left middle of its parent and starts at offset 0; the bar's
// iconPitch is the distance meant between neighbours, 140 for icons 124 wide.
Template<ItemHolder> IconTemplate() {
  return Template<ItemHolder>([](Scene& scene, SceneObject* parent) -> ItemHolder& {
    SceneObject& o = scene.CreateObject("ItemHolder", parent);
    UI::Rect(o, UI::At({0, 0.5f}, {0, 0}, {kIconSize, kIconSize}));
    o.AddBehaviour<UIImage>().color = Rgba::White();
    return o.AddBehaviour<ItemHolder>();
  });
}

// What an offer without an amount says it is.
std::string OfferCaption(CollectableType type) {
  // Works on the enum's numbers, so it depends on their order: 0 to 15 are four kinds of four
  // sizes each, 16 to 18 the bombs. For example, 6 gives kind 6 / 4 = 1 and size 6 % 4 = 2, "Haste
  // 7×7", and 17 gives "Bomb 5×5". Reordering the enum would change the captions without any
  // error.
  const auto k = int32_t(type);
  static constexpr const char* kSides[] = {"3×3", "5×5", "7×7", "5×5 ∞"};
  if (k >= 16 && k <= 18) return std::string("Bomb ") + kSides[k - 16];
  if (k >= 0 && k < 16) {
    static constexpr const char* kKinds[] = {"Slow", "Haste", "Stall", "Ready"};
    return std::string(kKinds[k / 4]) + " " + kSides[k % 4];
  }
  if (IsPieceKind(type)) {
    std::string name = sprites::PieceKindName(PieceTypeOf(type));
    // Turns the first letter into a capital by its distance from 'a'; this holds only for a name
    // that is not empty and starts with a small letter from a to z.
    name[0] = char(name[0] - 'a' + 'A');
    return name;
  }
  if (type == CollectableType::Roll) return "Spin";
  return std::string(CollectableTypeName(type));
}

void BuildOffer(Scene& scene, SceneObject& shop, GameManager& gm, const ShopOffer& offer, Vec2 at) {
  const std::string name = ItemPanels::OfferName(offer.type);
  // Built without a handler; the offer is connected through its ItemButton at the end.
  UIButton& button = UI::Button(scene, shop, name, UI::At({0.5f, 1}, at, {222, 252}), "", nullptr,
                                "ui:panel");
  SceneObject& o = button.Object();
  o.FindBehaviour<UIImage>()->color = kOfferColor;
  // A kind beyond the sprite list gets an empty sprite name instead of reading past its end. A
  // negative value becomes a huge size_t and is caught by the same test.
  const auto kind = size_t(int32_t(offer.type));
  UI::Image(scene, o, name + "Icon", UI::At({0.5f, 1}, {0, -70}, {108, 108}), Rgba::White(),
            kind < gm.itemsSpritesBox.size() ? gm.itemsSpritesBox[kind] : "");
  auto& item = o.AddBehaviour<ItemButton>();
  // Type, cost and amount are set before PaidInDarkPoints() is asked below, as it answers for this
  // item.
  item.type = offer.type;
  item.cost = offer.cost;
  item.amount = offer.amount;
  item.amountText = &UI::Label(scene, o, name + "Amount", UI::At({0.5f, 0.5f}, {0, -32}, {218, 56}),
                               OfferCaption(offer.type), 33, kDimText);
  UI::Image(scene, o, name + "Currency", UI::At({0.5f, 0}, {-52, 40}, {46, 46}), Rgba::White(),
            item.PaidInDarkPoints() ? "ui:dark-point" : "ui:white-point");
  item.costText = &UI::Label(scene, o, name + "Cost", UI::At({0.5f, 0}, {22, 40}, {110, 60}),
                             ItemButton::CostText(offer.cost), 46, UI::kTextColor);
  item.costText->bold = true;
  // Last, so that the manager receives an item with its type, price and labels in place.
  gm.ConnectOffer(item);
}

void BuildBalances(SceneObject& shop) {
  Scene& scene = shop.GetScene();
  // Relies on the ShopBar that BuildShop put on the window; there is no test for a missing one.
  // This part gives it the two labels.
  auto& balances = *shop.FindBehaviour<ShopBar>();
  UI::Image(scene, shop, "ShopWhitePointsIcon", UI::At({0.25f, 1}, {-110, -225}, {64, 64}),
            Rgba::White(), "ui:white-point");
  balances.WhitePoints = &UI::Label(scene, shop, "ShopWhitePoints",
                                    UI::At({0.25f, 1}, {20, -225}, {220, 90}), "0", 56, UI::kTextColor);
  UI::Image(scene, shop, "ShopDarkPointsIcon", UI::At({0.75f, 1}, {-110, -225}, {64, 64}),
            Rgba::White(), "ui:dark-point");
  balances.DarkPoints = &UI::Label(scene, shop, "ShopDarkPoints",
                                   UI::At({0.75f, 1}, {20, -225}, {220, 90}), "0", 56, UI::kTextColor);
}

// The offers of one row, from the first'th on.
void BuildOfferRow(SceneObject& shop, GameManager& gm, size_t first) {
  const std::vector<ShopOffer>& offers = gm.shopOffers;
  // Stops at the end of the list, so the last row may be short.
  for (size_t i = first; i < offers.size() && i < first + kShopColumns; ++i) {
    // Columns are spread evenly about the middle: -354, -118, 118 and 354. The column is made a
    // float before the subtraction, as an unsigned one would wrap below zero.
    const float x = (float(i % kShopColumns) - (kShopColumns - 1) / 2.0f) * 236;
    // Rows count from the start of the whole list, so the offer with index 5 goes to column 1 of
    // row 1, at (-118, -665). A fifth row, at -1445 in a window 1500 high, would run into the
    // close button.
    const float y = -405 - float(i / kShopColumns) * 260;
    BuildOffer(shop.GetScene(), shop, gm, offers[i], {x, y});
  }
}

// While the shop is open the disc stands still; a banner over it says why.
void BuildShopNotice(Scene& scene, SceneObject& panel, GameManager& gm) {
  // The behaviour sits on the wheel's panel and not on the banner, which is inactive at first.
  auto& hold = panel.AddBehaviour<HoldNotice>();
  UIImage& banner = UI::Image(scene, panel, "WheelShopNotice", UI::Centered({0, -10}, {720, 140}),
                              UI::kPanelColor, "ui:panel");
  // Keeps the banner from taking presses meant for what lies under it.
  banner.hitTestable = false;
  UI::Label(scene, banner.Object(), "WheelShopNoticeText", UI::Fill(), "Close the shop to spin", 52,
            UI::kTextColor);
  banner.Object().SetActive(false);
  hold.notice = &banner.Object();
  Ref<GameManager> manager(&gm);
  // Asked anew each time it is called, and false once the manager is gone.
  hold.holds = [manager] { return manager && manager->ShopShown(); };
}

// What a prize is worth: the points, dark points or score it paid, else
// what it is.
std::string PrizeCaption(CollectableType type, int32_t amount) {
  switch (type) {
    case CollectableType::Gold:
    case CollectableType::Teleport:
      return GainText(amount);
    case CollectableType::Ruby:
      return GainText(1);  // one, whatever the amount
    default:
      return OfferCaption(type);
  }
}

const LayoutRect* RectNamed(const Scene& scene, const char* name) {
  const SceneObject* o = scene.FindByName(name, true);
  return o ? o->FindBehaviour<LayoutRect>() : nullptr;
}

// The counter a prize paid into, or its icon in the bar; the bar itself
// when the icon is scrolled out of view.
std::function<const LayoutRect*(CollectableType)> Destinations(const Scene& scene, GameManager& gm) {
  // Looked up once, here, and kept as plain pointers, so the counters must exist already and must
  // not be rebuilt later. A counter that is not found gives null as the destination of its prizes.
  const LayoutRect* points = RectNamed(scene, "WhitePointsIcon");
  const LayoutRect* darkPoints = RectNamed(scene, "DarkPointsIcon");
  const LayoutRect* score = RectNamed(scene, "ScoreIcon");
  Ref<GameManager> manager(&gm);
  return [=](CollectableType type) -> const LayoutRect* {
    if (type == CollectableType::Gold) return points;
    if (type == CollectableType::Ruby) return darkPoints;
    if (type == CollectableType::Teleport) return score;
    // The other instant kinds, roll and ad, leave nothing to fly to, so they have no destination;
    // nor is there one without a manager or a bar.
    if (IsInstantKind(type) || !manager || !manager->BottomBar()) return nullptr;
    const MiniShop& bar = *manager->BottomBar();
    const std::vector<ItemHolder*> icons = bar.Icons();
    // The last icon is taken to be the prize's, so the prize must have been added to the bar
    // before this is asked.
    if (!icons.empty() && icons.back()->Object().ActiveInTree())
      return icons.back()->Object().FindBehaviour<LayoutRect>();
    return bar.Object().FindBehaviour<LayoutRect>();
  };
}

}  // namespace

std::string ItemPanels::OfferName(CollectableType type) {
  return "Offer_" + std::string(CollectableTypeName(type));
}

MiniShop& ItemPanels::BuildBar(Scene& scene, SceneObject& canvas, GameManager& gm) {
  UIImage& barImage = UI::Image(scene, canvas, "MiniShop",
                                {{0, 0}, {1, 0}, {0, 12}, {-24, kBarHeight}, {0.5f, 0}},
                                UI::kPanelColor, "ui:panel");
  SceneObject& barObject = barImage.Object();
  barObject.SetTag(MiniShop::kTag);
  auto& bar = barObject.AddBehaviour<MiniShop>();
  bar.itemHolderTemplate = IconTemplate();
  bar.iconPitch = kIconPitch;
  // Scroll buttons at both ends of the row, the shop's button at its right.
  constexpr float kLeft = 84, kRight = 84 + 170;
  // The row stretches with the bar, less 84 on the left and 254 on the right. As the margins
  // differ, its centre moves by (84 - 254) / 2 = -85 and its width shrinks by 338: in a bar 1056
  // wide it is 718 wide and runs from 84 to 802.
  const UI::Place rowPlace{{0, 0}, {1, 1}, {(kLeft - kRight) / 2, 0}, {-(kLeft + kRight), -20}};
  // The hint has the same place as the container, so it fills the row while there are no icons to
  // show.
  bar.emptyHint = &UI::Label(scene, barObject, "BarHint", rowPlace,
                             "Items your pieces collect wait here", 40, kDimText)
                       .Object();
  bar.container = UI::Element(scene, barObject, "ItemsContainer", rowPlace).FindBehaviour<LayoutRect>();
  bar.scrollBack = &UI::Button(scene, barObject, "BarScrollBack",
                               UI::At({0, 0.5f}, {44, 0}, {64, 150}), "<", nullptr);
  bar.scrollOn = &UI::Button(scene, barObject, "BarScrollOn",
                             UI::At({1, 0.5f}, {-(kRight - 40), 0}, {64, 150}), ">", nullptr);
  // Both scroll buttons start hidden and have no handler from here; MiniShop reaches them through
  // its fields.
  bar.scrollBack->Object().SetActive(false);
  bar.scrollOn->Object().SetActive(false);
  UI::Button(scene, barObject, "ShopButton", UI::At({1, 0.5f}, {-92, 0}, {150, 150}), "",
             [&gm] { gm.OpenShopMenu(); }, "ui:shop");
  return bar;
}

// The offers are read with the scene, so that a fault in them is logged
// as the scene loads, whether or not the shop is ever shown.
SceneObject& ItemPanels::BuildShop(Scene& scene, SceneObject& canvas, GameManager& gm) {
  Engine& engine = scene.GetEngine();
  SceneObject& shop = UI::Window(scene, canvas, "ShopMenu", {1000, 1500}, "Shop");
  // Added now, as the first of ShopParts looks for it on the window.
  shop.AddBehaviour<ShopBar>();
  gm.shopOffers = ShopCatalog::Load(engine.resources, engine.log);
  shop.SetActive(false);
  gm.Ui().shopMenuUI = &shop;
  return shop;
}

// The shop's contents a row at a time: a part is a frame's work.
std::vector<LazyPanel::Part> ItemPanels::ShopParts(GameManager& gm) {
  // The number of parts is fixed by the offers at the time of this call: balances, one part for
  // each row of up to four, and the close button. With 14 offers the rows start at 0, 4, 8 and 12,
  // which makes six parts; with none, only the balances and the button remain.
  Ref<GameManager> manager(&gm);
  std::vector<LazyPanel::Part> parts{BuildBalances};
  for (size_t first = 0; first < gm.shopOffers.size(); first += kShopColumns)
    parts.emplace_back([manager, first](SceneObject& shop) {
      if (manager) BuildOfferRow(shop, *manager, first);
    });
  parts.emplace_back([manager](SceneObject& shop) {
    if (!manager) return;
    // Calls the same method as the bar's shop button, so it counts on OpenShopMenu() to hide a
    // shop that is already open.
    UI::Button(shop.GetScene(), shop, "ShopCloseButton", UI::At({0.5f, 0}, {0, 82}, {420, 112}),
               "Close", [manager] {
                 if (manager) manager->OpenShopMenu();
               });
  });
  return parts;
}

FortuneWheel& ItemPanels::BuildWheel(Scene& scene, SceneObject& canvas, GameManager& gm) {
  Engine& engine = scene.GetEngine();
  SceneObject& panel = UI::Window(scene, canvas, "FortuneWheel", {940, 1220}, "Prize wheel");
  panel.FindBehaviour<UIImage>()->color.a = 1;  // the shop it may open over does not show through
  auto& wheel = panel.AddBehaviour<FortuneWheel>();
  const WheelCatalog::Content content = WheelCatalog::Load(engine.resources, engine.log);
  // Copied into the wheel before the disc is made, because the disc's picture is derived from
  // wheel.fants.
  wheel.fants = content.fants;
  wheel.fantScores = content.fantScores;
  UIImage& disc = UI::Image(scene, panel, "WheelSpinner", UI::Centered({0, -10}, {760, 760}),
                            Rgba::White(), sprites::Wheel(wheel.fants, 0));
  disc.hitTestable = false;
  wheel.spinner = &disc.Object();
  // The disc's centre is at -10 and its radius is 380, so its top is at 370. The pointer's centre
  // lies 8 above that, and being 96 high it reaches 40 down over the rim.
  UI::Image(scene, panel, "WheelPointer", UI::Centered({0, -10 + 380 + 8}, {84, 96}),
            Rgba::White(), "ui:wheel-pointer");
  // Has no handler from here; the wheel gets the button through spinBtn.
  wheel.spinBtn = &UI::Button(scene, panel, "SpinButton", UI::At({0.5f, 0}, {0, 100}, {420, 130}),
                              "Spin", nullptr);
  BuildShopNotice(scene, panel, gm);
  panel.SetActive(false);
  return wheel;
}

PrizeDisplay& ItemPanels::BuildPrizeDisplay(Scene& scene, SceneObject& canvas, FortuneWheel& wheel,
                                            GameManager& gm) {
  // A child of the canvas, not of the wheel's panel, with the same offset from the centre as the
  // disc.
  SceneObject& o = UI::Element(scene, canvas, "WheelPrize", UI::Centered({0, -10}, {400, 430}));
  auto& display = o.AddBehaviour<PrizeDisplay>();
  UIImage& card = UI::Image(scene, o, "WheelPrizeCard", UI::Centered({0, 0}, {400, 430}),
                            UI::kPanelColor, "ui:panel");
  card.color.a = 0.96f;
  card.hitTestable = false;
  display.card = &card.Object();
  display.caption = &UI::Label(scene, card.Object(), "WheelPrizeText",
                               UI::At({0.5f, 0}, {0, 75}, {380, 90}), "", 66, UI::kTextColor);
  display.caption->bold = true;
  // The icon is a sibling of the card, so it can travel to its destination without taking the card
  // and caption along.
  display.icon = &UI::Image(scene, o, "WheelPrizeIcon", UI::Centered({0, 45}, {230, 230}),
                            Rgba::White(), "");
  display.icon->hitTestable = false;
  display.describe = PrizeCaption;
  display.destination = Destinations(scene, gm);
  Ref<PrizeDisplay> shown(&display);
  // The subscription is made while the display is still to be hidden below, so bringing it into
  // view is left to Show().
  wheel.OnPrize.Add([shown](CollectableType type, int32_t amount) {
    if (shown) shown->Show(type, amount);
  });
  o.SetActive(false);
  return display;
}

}  // namespace eg
