#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace eg {

class GameManager;
class King;

// The view of the game scene: fits the screen shape, scores the king's
// advance and follows it upward in steps, scrolling the board behind it.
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
  int FramingRow() const { return framingRow; }

 private:
  static bool SetCameraAspectRatio(const Framing& row, float aspect, float& bestDistance);
  void FrameView();
  void ReframeAfterResize();

  int32_t oldKingY = 0;
  // Rows that started glides will scroll when they end, and the height the
  // last of them aims at.
  int32_t pendingRows = 0;
  float glideTarget = 0;
  int framingRow = -1;
  Event<>::Token resizeToken = 0;
};

}  // namespace eg
