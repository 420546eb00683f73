#pragma once
#include <vector>

#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/ItemHolder.h"
#include "items/MiniShop.h"
#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "engine/UIButton.h"
#include "support/TestGame.h"

namespace eg {

// The item bar as a player works it: icons handed over as prizes are, and
// dragged through the pointer from their place in the bar.
inline MiniShop& Bar(TestGame& game) { return *game.manager().BottomBar(); }

inline std::vector<CollectableType> BarKinds(TestGame& game) {
  std::vector<CollectableType> kinds;
  for (const ItemHolder* icon : Bar(game).Icons()) kinds.push_back(icon->Item());
  return kinds;
}

inline void Give(TestGame& game, CollectableType kind, int32_t amount = 0) {
  game.manager().AddItemToMenu(kind, 0, amount);
}

inline Vec3 ScreenCentre(const SceneObject& o) {
  const Vec2 c = o.FindBehaviour<LayoutRect>()->ScreenRect().Center();
  return {c.x, c.y, 0};
}

inline Vec3 WorldOnScreen(TestGame& game, float x, float y) {
  return game.scene().MainCamera()->WorldToScreen({x, y, 0});
}

// Presses the icon at index (bar order), moves and lets go at a screen point.
inline void DragIconTo(TestGame& game, size_t index, Vec3 screen) {
  MiniShop& bar = Bar(game);
  bar.ShowIcon(index);
  const Vec3 from = ScreenCentre(bar.Icons()[index]->Object());
  Input& input = game.engine().input;
  input.QueuePress(from);
  game.Frames(1);
  input.QueueMove((from + screen) * 0.5f);
  game.Frames(1);
  input.QueueRelease(screen);
  game.Frames(1);
}

// Onto the cell of the board's window at grid (x, y).
inline void DragIconToCell(TestGame& game, size_t index, int x, int y) {
  DragIconTo(game, index, WorldOnScreen(game, float(x), float(y + game.map().YDisplacement())));
}

// Presses and releases on a UI element, as a click.
inline void Click(TestGame& game, const SceneObject& o) {
  const Vec3 at = ScreenCentre(o);
  game.engine().input.QueuePress(at);
  game.Frames(1);
  game.engine().input.QueueRelease(at);
  game.Frames(1);
}

}  // namespace eg
