// The script commands of the item bar, the shop and the prize wheel: each
// acts through the pointer where a player would, or on the game directly
// where a test needs a set-up.
#include "app/ItemScriptCommands.h"

#include <fstream>
#include <sstream>

#include "app/ScriptCall.h"
#include "flow/GameManager.h"
#include "items/ItemButton.h"
#include "items/ItemHolder.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "engine/UIButton.h"
#include "scenes/WheelCatalog.h"

namespace eg::item_commands {

namespace {

// Commands answer with an error text such as this one, or with std::nullopt when they succeed.
constexpr const char* kNoBar = "no item bar in this scene";
constexpr const char* kNoGame = "no game in this scene";
constexpr const char* kNoWheel = "no prize wheel in this scene";
// Eight moves take the pointer through points along the way instead of jumping straight to the
// end.
constexpr long kDragSteps = 8;

// The object must carry a LayoutRect, because the lookup is used unchecked. The centre is in
// screen units with z 0, the form the input queue takes.
Vec3 CentreOf(const SceneObject& o) {
  const Vec2 c = o.FindBehaviour<LayoutRect>()->ScreenRect().Center();
  return {c.x, c.y, 0};
}

// Press at from, move there in steps, release: one frame each.
void DragThroughPointer(ScriptCall& call, Vec3 from, Vec3 to) {
  Input& input = call.engine.input;
  input.QueuePress(from);
  call.Frames(1);
  for (long i = 1; i <= kDragSteps; ++i) {
    // The count starts at 1 because the press already stands at the start. Dragging x from 100 to
    // 180 gives 110 for i = 1 and exactly 180 for i = 8.
    input.QueueMove(from + (to - from) * (float(i) / float(kDragSteps)));
    call.Frames(1);
  }
  input.QueueRelease(to);
  call.Frames(1);
}

// Press and release go into separate frames, so the game runs one frame with the pointer down.
void ClickAt(ScriptCall& call, Vec3 at) {
  call.engine.input.QueuePress(at);
  call.Frames(1);
  call.engine.input.QueueRelease(at);
  call.Frames(1);
}

// The K-th icon of the bar (1-based, bar order), scrolled into view.
ScriptError FindIcon(ScriptCall& call, ItemHolder*& icon) {
  MiniShop* bar = call.Find<MiniShop>();
  if (!bar) return kNoBar;
  const std::optional<long> k = call.Integer(0);
  if (!k || *k < 1) return "K is a whole number from 1";
  const std::vector<ItemHolder*> icons = bar->Icons();
  // This test must come before the indexing: with 2 icons, K = 2 reads index 1 and K = 3 is
  // refused.
  if (size_t(*k) > icons.size())
    return "the bar holds " + std::to_string(icons.size()) + " icon(s)";
  icon = icons[size_t(*k - 1)];
  if (icon->IsDragged()) return "that icon is being dragged";
  // Scrolling comes last, so a refused call leaves the bar as it was. Callers must read the icon's
  // position after this, since scrolling may move it.
  bar->ShowIcon(size_t(*k - 1));
  return std::nullopt;
}

ScriptError ShopBuy(ScriptCall& call, GameManager& gm) {
  if (call.ArgumentCount() != 2) return call.Misused();
  const std::optional<CollectableType> kind = CollectableTypeFromText(call.Argument(1));
  if (!kind) return "unknown kind";
  if (!gm.ShopShown()) return "the shop is not open";
  for (ItemButton* offer : gm.GetScene().FindAll<ItemButton>(false))
    if (offer->type == *kind) {
      // The purchase goes through the offer's own place on screen. Success here means that the
      // click was made; whether the item was bought is not reported.
      ClickAt(call, CentreOf(offer->Object()));
      return std::nullopt;
    }
  return "the shop has no offer of that kind";
}

// The wheel may be null: the fixture is then stored as a resource and nothing is redrawn.
ScriptError LoadFixture(ScriptCall& call, FortuneWheel* wheel) {
  std::ifstream in(call.Argument(1), std::ios::binary);
  if (!in) return "cannot read the file";
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  // The text is parsed before anything is changed, so a bad fixture leaves the resource and the
  // wheel as they were.
  const std::optional<WheelCatalog::Content> content = WheelCatalog::Parse(text.str(), why);
  if (!content) return "bad wheel fixture: " + why;
  call.engine.resources.Override("wheel", text.str());
  // A wheel already in the scene gets the parsed values directly and is redrawn with the current
  // score, or with 0 when there is no game.
  if (wheel) {
    wheel->fants = content->fants;
    wheel->fantScores = content->fantScores;
    const GameManager* gm = call.Find<GameManager>();
    wheel->DrawDisc(gm ? gm->Score() : 0);
  }
  return std::nullopt;
}

}  // namespace

ScriptError BarDrag(ScriptCall& call) {
  // Argument 0 is the icon's number, read later by FindIcon; arguments 1 and 2 are the target in
  // world coordinates.
  const std::optional<double> x = call.Number(1), y = call.Number(2);
  if (!x || !y) return call.Misused();
  const Scene* scene = call.engine.ActiveScene();
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  // The camera is checked before FindIcon, so a call that cannot aim does not scroll the bar
  // either.
  if (!camera) return "no camera to aim with";
  ItemHolder* icon = nullptr;
  if (ScriptError why = FindIcon(call, icon)) return why;
  DragThroughPointer(call, CentreOf(icon->Object()), camera->WorldToScreen({float(*x), float(*y), 0}));
  return std::nullopt;
}

// Lifted and let go near the bar's top edge, still on the bar.
ScriptError BarDropBack(ScriptCall& call) {
  ItemHolder* icon = nullptr;
  if (ScriptError why = FindIcon(call, icon)) return why;
  // The bar needs no null check here, because FindIcon has already failed if there is none.
  const Rect bar = call.Find<MiniShop>()->Object().FindBehaviour<LayoutRect>()->ScreenRect();
  const Vec3 from = CentreOf(icon->Object());
  // The pointer keeps its x and moves to nine tenths of the bar's height: for a bar at y 0 with
  // height 100, that is y 90.
  DragThroughPointer(call, from, {from.x, bar.y + bar.height * 0.9f, 0});
  return std::nullopt;
}

// The icon lifted off the bar and held above it, the pointer still down,
// so that the game can go on, and save, while an icon is in the hand.
ScriptError BarPress(ScriptCall& call) {
  ItemHolder* icon = nullptr;
  if (ScriptError why = FindIcon(call, icon)) return why;
  const Rect bar = call.Find<MiniShop>()->Object().FindBehaviour<LayoutRect>()->ScreenRect();
  const Vec3 from = CentreOf(icon->Object());
  // Twice the height from the bar's lower edge is one full height past its top: y 200 for a bar at
  // y 0 with height 100.
  const Vec3 above{from.x, bar.y + bar.height * 2, 0};
  Input& input = call.engine.input;
  input.QueuePress(from);
  call.Frames(1);
  // These are the steps of DragThroughPointer without its release, so the pointer is still held on
  // return, which BarReleaseBack requires.
  for (long i = 1; i <= kDragSteps; ++i) {
    input.QueueMove(from + (above - from) * (float(i) / float(kDragSteps)));
    call.Frames(1);
  }
  return std::nullopt;
}

// The held pointer comes back to the bar and lets go there.
ScriptError BarReleaseBack(ScriptCall& call) {
  MiniShop* bar = call.Find<MiniShop>();
  if (!bar) return kNoBar;
  if (!call.engine.input.GetPointerHeld()) return "the pointer is not held";
  const Rect r = bar->Object().FindBehaviour<LayoutRect>()->ScreenRect();
  // The pointer's present x is kept, so it returns straight down from wherever it was held.
  const Vec3 onBar{call.engine.input.PointerPosition().x, r.y + r.height * 0.9f, 0};
  call.engine.input.QueueMove(onBar);
  call.Frames(1);
  call.engine.input.QueueRelease(onBar);
  call.Frames(1);
  return std::nullopt;
}

ScriptError Shop(ScriptCall& call) {
  GameManager* gm = call.Find<GameManager>();
  if (!gm) return kNoGame;
  const std::string& what = call.Argument(0);
  // "buy" is handled before the count is checked, because it takes a second argument and ShopBuy
  // does its own counting.
  if (what == "buy") return ShopBuy(call, *gm);
  if (call.ArgumentCount() != 1 || (what != "open" && what != "close")) return call.Misused();
  // The same call serves for opening and closing, and is made only when the shown state differs
  // from the wanted one. "open" on an open shop therefore does nothing.
  if (gm->ShopShown() != (what == "open")) gm->OpenShopMenu();
  return std::nullopt;
}

ScriptError Wheel(ScriptCall& call) {
  FortuneWheel* wheel = call.Find<FortuneWheel>();
  const std::string& what = call.Argument(0);
  // A fixture is accepted before the wheel is required, so it can be loaded in a scene that has
  // none.
  if (what == "fixture" && call.ArgumentCount() == 2) return LoadFixture(call, wheel);
  if (!wheel) return kNoWheel;
  if (what == "spin" && call.ArgumentCount() == 1) {
    if (!wheel->Object().ActiveInTree() || !wheel->spinBtn) return "the wheel is not shown";
    ClickAt(call, CentreOf(wheel->spinBtn->Object()));
    return std::nullopt;
  }
  if (what == "force" && call.ArgumentCount() == 2) {
    const std::optional<long> r = call.Integer(1);
    // The range check also guarantees that the narrowing to int32_t below loses nothing.
    if (!r || *r < 0 || *r > 359) return "R is a whole number from 0 to 359";
    wheel->ForceNextDraw(int32_t(*r));
    return std::nullopt;
  }
  return call.Misused();
}

ScriptError Give(ScriptCall& call) {
  const std::optional<CollectableType> kind = CollectableTypeFromText(call.Argument(0));
  const std::optional<long> amount = call.Integer(1);
  // An unknown kind or a missing amount counts as misuse, and is reported before the game is
  // looked for.
  if (!kind || !amount) return call.Misused();
  GameManager* gm = call.Find<GameManager>();
  if (!gm) return kNoGame;
  gm->AddItemToMenu(*kind, 0, int32_t(*amount));
  return std::nullopt;
}

}  // namespace eg::item_commands
