/*
 * Turns the pointer into moves of the player's pieces. Each frame runs one of three steps: a press
 * picks up the piece under the pointer and has the map show its positions, holding moves the
 * marker and preview along, and a release clears these and gives the piece its order. The held
 * piece in cp links the steps, and it may die in between, so it is looked up again before use.
 */
#include "flow/DragAndDrop.h"

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "flow/DragPreview.h"
#include "flow/GameManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HitBox.h"

namespace eg {

namespace {
Vec3 PointerWorld(const Engine& engine, const Scene& scene) {
  const Camera* camera = scene.MainCamera();
  const Vec3 screen = engine.input.PointerPosition();
  // Without a main camera the screen point itself serves as the world point.
  return camera ? camera->ScreenToWorld(screen) : screen;
}
}  // namespace

void DragAndDrop::OnStart() {
  if (GameManager* gm = GameManager::Singleton) map = gm->GetMap();
}

void DragAndDrop::PointerInput() {
  const Input& input = GetEngine().input;
  if (input.GetPointerDown()) {
    Press();
  } else if (input.GetPointerUp()) {
    Release();
  } else if (cp) {
    Follow();
  }
}

void DragAndDrop::Follow() {
  const Vec3 p = PointerWorld(GetEngine(), GetScene());
  if (moveDirection) moveDirection->SetPosition({p.x, p.y, -2});
  if (preview) {
    if (const ChessPiece* piece = cp.Get())
      preview->Show(*piece, map, p);
    else
      preview->Hide();
  }
}

void DragAndDrop::Press() {
  const Vec3 p = PointerWorld(GetEngine(), GetScene());
  cp.Reset();
  if (HitBox* hit = HitBox::TopmostAt(GetScene(), {p.x, p.y})) {
    ChessPiece* piece = hit->Object().FindBehaviour<ChessPiece>();
    // A piece already on its way cannot be picked up.
    if (piece && piece->GetTeam() != Team::Opponent && !piece->IsMoving()) {
      cp = piece;
      if (map) map->ShowPositions(*piece);
    }
  }
  if (cp && moveDirection) moveDirection->SetActive(true);
  if (cp && preview) preview->Show(*cp, map, p);
}

void DragAndDrop::Release() {
  if (map) map->UnshowPositions();
  // The marker goes even when the held piece died while held; it is only
  // ever shown while a piece is held.
  if (moveDirection) moveDirection->SetActive(false);
  if (preview) preview->Hide();
  ChessPiece* piece = cp.Get();
  if (!piece) {
    cp.Reset();
    OnReleased.Invoke();
    return;
  }
  const Vec3 p = PointerWorld(GetEngine(), GetScene());
  // Halves go to the even cell: 2.5 becomes 2, 3.5 becomes 4.
  const Int3 world{RoundHalfEven(p.x), RoundHalfEven(p.y), -2};
  const Int2 grid = map ? map->PosToGrid(world) : Int2{world.x, world.y};
  // A waiting piece keeps the order for later. One that began to move while held gets none, yet
  // OnReleased is still raised.
  if (piece->IsWaiting()) {
    piece->QueueMove(grid, world);
    GetEngine().log.Write("Queue move");
  } else if (!piece->IsMoving()) {
    piece->Move(grid, world);
  }
  cp.Reset();
  OnReleased.Invoke();
}

}  // namespace eg
