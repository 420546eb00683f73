// Where the game scene's two bars sit, for the shape of the screen.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/LayoutRect.h"

namespace eg {

// On a portrait screen the top bar runs along the top edge and the item bar
// along the lower one, the board standing on it. On a screen wider than
// tall the board fills the height in the middle and the two bars stand
// beside it, each by the board's edge: the top bar at the upper left, its
// contents in a column, and the item bar at the lower right, by the
// board's lowest rows. Laid out at start and again whenever the screen
// changes size. The bars keep clear of what the system covers (the
// screen's safe area): the top bar goes below a status bar or a notch, with
// a strip of its colour filling the edge above it.
class HudLayout : public Behaviour {
 public:
  // An element inside one of the bars, with a place for each shape.
  struct Entry {
    LayoutRect* rect = nullptr;
    LayoutPlace portrait;
    LayoutPlace landscape;
  };

  static constexpr float kMargin = 24;
  static constexpr float kTopBarHeight = 150;        // portrait, along the top: what it always hid of the board
  static constexpr float kTopColumnHeight = 700;     // landscape, beside the board
  static constexpr float kTopColumnMaxWidth = 640;   // landscape: what its column of counters needs
  static constexpr float kItemBarMaxWidth = 1056;    // landscape: as wide as on a phone
  static constexpr float kItemBarHeight = 190;
  static constexpr float kItemBarLift = 12;          // portrait, above the lower edge
  static constexpr float kBoardGap = 12;             // portrait, from the item bar to the board
  static constexpr float kBoardColumns = 8;

  LayoutRect* topBar = nullptr;
  LayoutRect* topBarFront = nullptr;  // the top bar's place above the blocker: its menu button
  LayoutRect* itemBar = nullptr;
  LayoutRect* topBarInset = nullptr;  // the strip above the top bar, over what the system covers
  std::vector<Entry> entries;

  void OnStart() override;
  void OnDestroyed() override;
  void Apply();

  // Wider than tall: the bars go beside the board.
  bool Landscape() const;
  // Screen pixels the bars keep from the board at the screen's lower edge
  // (the item bar, its lift and the gap above it) and at its upper edge (the
  // top bar): the camera frames the board between them. None on a landscape
  // screen, where the bars stand beside the board.
  float BottomCover() const;
  float TopCover() const;

 private:
  // Canvas units beside the board on each side, on a landscape screen.
  float SideWidth() const;
  // The screen's safe-area insets in canvas units.
  struct Insets {
    float top, right, bottom, left;
  };
  Insets SafeInsets() const;

  Event<>::Token resizeToken_ = 0;
};

}  // namespace eg
