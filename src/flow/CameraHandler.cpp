#include "flow/CameraHandler.h"

#include <cmath>

#include "board/King.h"
#include "flow/GameManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Saturating.h"

namespace eg {

// Known screen shapes, long side : short side, with the view that fits each.
const CameraHandler::Framing CameraHandler::kFramings[11] = {
    {39, 18, 9.5f, 5.25f, false}, {19, 9, 9.3f, 5.05f, false}, {56, 27, 9.0f, 4.95f, false},
    {37, 18, 8.9f, 4.8f, false},  {18, 9, 8.3f, 4.5f, false},  {19, 10, 7.9f, 4.25f, false},
    {16, 9, 7.35f, 3.9f, false},  {16, 10, 6.6f, 3.5f, false}, {3, 2, 6.2f, 3.2f, true},
    {4, 3, 5.4f, 2.8f, true},     {5, 3, 6.9f, 3.7f, true}};

bool CameraHandler::SetCameraAspectRatio(const Framing& row, float aspect, float& bestDistance) {
  const float ratio = float(row.shortSide) / float(row.longSide);
  const float d = std::fabs(aspect - ratio);
  if (d >= bestDistance) return false;
  bestDistance = d;
  return true;
}

int CameraHandler::NearestFraming(float aspect) {
  float best = 10;
  int row = -1;
  for (int i = 0; i < 11; ++i)
    if (SetCameraAspectRatio(kFramings[i], aspect, best)) row = i;
  return row;
}

void CameraHandler::FrameView() {
  Camera* camera = Object().FindBehaviour<Camera>();
  const float aspect = camera ? camera->Aspect() : GetEngine().screen.Aspect();
  framingRow = NearestFraming(aspect);
  // No row at all keeps the table's fallback view.
  const float size = framingRow >= 0 ? kFramings[framingRow].viewSize : 6;
  const float height = framingRow >= 0 ? kFramings[framingRow].height : 6;
  smallMap = framingRow >= 0 && kFramings[framingRow].squat;
  if (camera) camera->viewSize = size;
  Vec3 p = Object().Position();
  p.y = height;
  Object().SetPosition(p);
}

void CameraHandler::OnStart() {
  FrameView();
  upDist = smallMap ? 2 : 4;
  gameManager = GameManager::Singleton;
  king = GetScene().FindFirst<King>(true);
  if (King* k = king.Get()) {
    k->Initialize(Team::Player, PieceType::King);
    Ref<CameraHandler> self(this);
    k->OnStartMove.Add([self] {
      if (self) self->RepositionCamera();
    });
    if (oldKingY == 0) oldKingY = k->Pos().y;
  }
  Ref<CameraHandler> self(this);
  resizeToken = GetEngine().onScreenResized.Add([self] {
    if (self) self->ReframeAfterResize();
  });
}

void CameraHandler::OnDestroyed() { GetEngine().onScreenResized.Remove(resizeToken); }

// A window resized mid-run keeps the rows it has climbed and its step size.
void CameraHandler::ReframeAfterResize() {
  const float oldBase = framingRow >= 0 ? kFramings[framingRow].height : 6;
  const float climbed = Object().Position().y - oldBase;
  const bool wasSmall = smallMap;
  FrameView();
  smallMap = wasSmall;
  Vec3 p = Object().Position();
  p.y += climbed;
  Object().SetPosition(p);
}

void CameraHandler::RepositionCamera() {
  King* k = king.Get();
  if (!k) return;
  const int32_t r = k->Pos().y;
  if (r > oldKingY) {
    oldKingY = r;
    if (gameManager) gameManager->SetScore(SaturatingAdd(gameManager->Score(), 1));
  }
  // A step still gliding will lower the king by its rows: judge the row on
  // the board as it will be, or a quick king is scrolled off the board.
  if (r - pendingRows <= 4) return;
  const float from = pendingRows > 0 ? glideTarget : Object().Position().y;
  glideTarget = from + float(upDist);
  pendingRows += upDist;
  Ref<CameraHandler> self(this);
  GetEngine()
      .tweens.MoveY(Object(), glideTarget, k->MoveTime())
      .SetEase(Ease::InOutSine)
      .OnComplete([self] {
        if (self) self->CompleteMovement();
      });
}

void CameraHandler::CompleteMovement() {
  pendingRows = pendingRows > upDist ? pendingRows - upDist : 0;
  for (int32_t i = 0; i < upDist; ++i) {
    oldKingY = 0;
    if (gameManager) gameManager->MoveMap();
  }
  if (gameManager) gameManager->GenerateOnScroll();
}

void CameraHandler::LoadCameraPos(int32_t yDist, int32_t oldY) {
  oldKingY = oldY;
  Vec3 p = Object().Position();
  p.y += float(yDist);
  Object().SetPosition(p);
  if (gameManager) gameManager->MoveMap(yDist);
}

}  // namespace eg
