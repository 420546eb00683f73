#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace eg {

class GameManager;
class HudLayout;
class King;

// The view of the game scene: fits the screen shape, scores the king's
// advance and follows it upward in steps, scrolling the board behind it.
// A portrait screen takes its view size from the nearest known shape and
// stands the board on the item bar; a landscape one shows the rows a
// portrait phone shows between its bars, filling its height.
class CameraHandler : public Behaviour {
 public:
  struct Framing {
    int longSide;
    int shortSide;
    float viewSize;
    float height;
    bool squat;
  };
  static const Framing kFramings[11];

  Ref<King> king;
  GameManager* gameManager = nullptr;
  const HudLayout* layout = nullptr;  // the bars the board is framed between; none: the whole screen
  bool smallMap = false;
  int32_t upDist = 4;

  // Before the game manager's start, which may restore a saved game.
  int StartOrder() const override { return -10; }
  void OnStart() override;
  void OnDestroyed() override;

  int32_t OldKingY() const { return oldKingY; }
  void RepositionCamera();
  void CompleteMovement();
  void LoadCameraPos(int32_t yDist, int32_t oldY);
  // Index of the framing row nearest to an aspect (width / height).
  static int NearestFraming(float aspect);
  // The table's row of a portrait screen; -1 on a landscape one.
  int FramingRow() const { return framingRow; }
  // The camera's height before any climb (no row scrolled).
  float BaseHeight() const { return baseHeight; }
  // The rows of the board a portrait phone (1080 × 2340) shows between its
  // two bars, some 16: a landscape screen shows as many.
  static float PortraitRowsShown();
  // The grid rows now wholly in view and under no bar.
  struct Rows {
    int32_t first = 0;
    int32_t last = -1;
  };
  Rows RowsShown() const;

 private:
  static bool SetCameraAspectRatio(const Framing& row, float aspect, float& bestDistance);
  void FrameView();
  void ReframeAfterResize();
  bool Landscape() const;
  // The height that stands the board's lower edge on the item bar.
  float OnTheItemBar(float viewSize) const;

  int32_t oldKingY = 0;
  // Rows that started glides will scroll when they end, and the height the
  // last of them aims at.
  int32_t pendingRows = 0;
  float glideTarget = 0;
  int framingRow = -1;
  float baseHeight = 6;
  Event<>::Token resizeToken = 0;
};

}  // namespace eg
