#include "flow/CameraHandler.h"

#include <algorithm>
#include <cmath>

#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "menus/HudLayout.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/Saturating.h"

namespace eg {

// Known screen shapes, long side : short side, with the view that fits each.
const CameraHandler::Framing CameraHandler::kFramings[11] = {
    {39, 18, 9.5f, 5.25f, false}, {19, 9, 9.3f, 5.05f, false}, {56, 27, 9.0f, 4.95f, false},
    {37, 18, 8.9f, 4.8f, false},  {18, 9, 8.3f, 4.5f, false},  {19, 10, 7.9f, 4.25f, false},
    {16, 9, 7.35f, 3.9f, false},  {16, 10, 6.6f, 3.5f, false}, {3, 2, 6.2f, 3.2f, true},
    {4, 3, 5.4f, 2.8f, true},     {5, 3, 6.9f, 3.7f, true}};

// Reports whether this row is nearer than the best so far and, if so, lowers bestDistance. On a
// tie the earlier row stays.
bool CameraHandler::SetCameraAspectRatio(const Framing& row, float aspect, float& bestDistance) {
  const float ratio = float(row.shortSide) / float(row.longSide);
  const float d = std::fabs(aspect - ratio);
  if (d >= bestDistance) return false;
  bestDistance = d;
  return true;
}

// Aspects are width over height, so the table's ratios are short over long: a 9 by 16 screen gives
// 0.5625 and matches row 6 exactly. The result is -1 when no ratio lies within 10 of the aspect.
int CameraHandler::NearestFraming(float aspect) {
  float best = 10;
  int row = -1;
  for (int i = 0; i < 11; ++i)
    if (SetCameraAspectRatio(kFramings[i], aspect, best)) row = i;
  return row;
}

namespace {
constexpr float kBoardEdge = 0.5f;  // from row 0's centre down to the board's lower edge
constexpr float kPhoneWidth = 1080;  // the portrait phone a landscape screen shows the rows of
}  // namespace

bool CameraHandler::Landscape() const {
  if (layout) return layout->Landscape();
  const Screen& screen = GetEngine().screen;
  return screen.width > screen.height;
}

float CameraHandler::PortraitRowsShown() {
  const Framing& phone = kFramings[0];
  const float rows = 2 * phone.viewSize;
  const float height = kPhoneWidth * float(phone.longSide) / float(phone.shortSide);
  // The phone's canvas is as wide as the reference, so its units are pixels.
  const float covered = HudLayout::kTopBarHeight + HudLayout::kItemBarLift + HudLayout::kItemBarHeight +
                        HudLayout::kBoardGap;
  return rows - covered / (height / rows);
}

float CameraHandler::OnTheItemBar(float viewSize) const {
  const float cell = float(GetEngine().screen.height) / (2 * viewSize);
  const float cover = layout ? layout->BottomCover() : 0;
  return viewSize - kBoardEdge - cover / cell;
}

// The table's height leaves a band under the board that shows nothing; the
// view is raised to close it, never lowered. On a landscape screen row 0's
// lower edge is the window's.
void CameraHandler::FrameView() {
  Camera* camera = Object().FindBehaviour<Camera>();
  const float aspect = camera ? camera->Aspect() : GetEngine().screen.Aspect();
  float size = 6, height = 6;  // no row at all keeps the table's fallback view
  if (Landscape()) {
    framingRow = -1;
    smallMap = false;
    size = PortraitRowsShown() / 2;
    height = size - kBoardEdge;
  } else {
    framingRow = NearestFraming(aspect);
    if (framingRow >= 0) {
      size = kFramings[framingRow].viewSize;
      height = std::max(kFramings[framingRow].height, OnTheItemBar(size));
    }
    smallMap = framingRow >= 0 && kFramings[framingRow].squat;
  }
  if (camera) camera->viewSize = size;
  baseHeight = height;
  Vec3 p = Object().Position();
  p.y = height;
  Object().SetPosition(p);
}

CameraHandler::Rows CameraHandler::RowsShown() const {
  const Camera* camera = Object().FindBehaviour<Camera>();
  const Screen& screen = GetEngine().screen;
  if (!camera || camera->viewSize <= 0 || screen.height <= 0) return {};
  const float cell = float(screen.height) / (2 * camera->viewSize);
  // A bar covers the board where it lies across the board's columns.
  const float left = camera->WorldToScreen({-kBoardEdge, 0, 0}).x;
  const float right = camera->WorldToScreen({7 + kBoardEdge, 0, 0}).x;
  const auto across = [&](const LayoutRect* bar) {
    if (!bar) return false;
    const Rect r = bar->ScreenRect();
    return r.x < right && r.x + r.width > left;
  };
  float below = 0, above = 0;
  if (layout && across(layout->itemBar)) {
    const Rect r = layout->itemBar->ScreenRect();
    below = r.y + r.height;
  }
  if (layout && across(layout->topBar)) above = float(screen.height) - layout->topBar->ScreenRect().y;
  const float y = Object().Position().y;
  const float low = y - camera->viewSize + below / cell, high = y + camera->viewSize - above / cell;
  const Map* map = gameManager ? gameManager->GetMap() : nullptr;
  const float scrolled = map ? float(map->YDisplacement()) : 0;
  constexpr float kSlack = 1e-3f;  // a row whose edge is the bar's own is shown
  return {int32_t(std::ceil(low + kBoardEdge - scrolled - kSlack)),
          int32_t(std::floor(high - kBoardEdge - scrolled + kSlack))};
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
  const float climbed = Object().Position().y - baseHeight;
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

// Puts a restored view in place at once, with no glide and no score. It must come after OnStart,
// because FrameView sets the height outright and would lose the rows added here.
void CameraHandler::LoadCameraPos(int32_t yDist, int32_t oldY) {
  oldKingY = oldY;
  Vec3 p = Object().Position();
  p.y += float(yDist);
  Object().SetPosition(p);
  if (gameManager) gameManager->MoveMap(yDist);
}

}  // namespace eg
