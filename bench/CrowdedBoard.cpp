/*
 * Starts a game, stops the opponent, swaps the pieces and items for a fixed layout and runs three
 * frames, so each construction lays out the same pattern for drawing.
 */
#include "CrowdedBoard.h"

#include "ai/EnemyAi.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "engine/SceneObject.h"

namespace eg {

CrowdedBoard::CrowdedBoard(int width, int height) {
  TestGame::Options o;
  o.screenWidth = width;
  o.screenHeight = height;
  game = std::make_unique<TestGame>(o);
  game->StartGame();
  if (game->manager().Ui().StartGameUI) game->manager().Ui().StartGameUI->SetActive(false);
  game->ai().StopAI();
  game->ClearPieces();
  game->ClearItems();
  Fill();
}

void CrowdedBoard::Fill() {
  static constexpr PieceType kKinds[] = {PieceType::Pawn, PieceType::Rook, PieceType::Knight, PieceType::Bishop,
                                         PieceType::Queen};
  int placed = 1;  // the king
  // Ten even rows of four slots, shifted a column on alternate rows: y = 2 takes x = 1, 3, 5, 7
  // and y = 4 takes 0, 2, 4, 6. Counting from 1, it stops after 39 placements.
  for (int y = 2; y < 21 && placed < 40; y += 2)
    for (int x = 0; x < 8 && placed < 40; x += 2, ++placed) {
      const int team = (x / 2 + y / 2) % 2;
      ChessPiece& p = game->Place(kKinds[placed % 5], team, x + (y / 2) % 2, y, 60, 60);
      // Every third travels for a long while (its line shows); every
      // third has arrived and counts down.
      if (placed % 3 == 0 || placed % 3 == 1) Send(p, placed % 3 == 0 ? 60.0f : 0.01f);
    }
  int items = 0;
  // Odd rows only, so items avoid the cells pieces were placed on; the twentieth lands at x = 4, y
  // = 13.
  for (int y = 1; y < 21 && items < 20; y += 2)
    for (int x = 1; x < 8 && items < 20; x += 3, ++items)
      game->PlaceItem(CollectableType(items % 24), 5 + items, x, y);
  game->Frames(3);
}

void CrowdedBoard::Send(ChessPiece& p, float moveTime) {
  const auto moves = game->map().GeneratePositions(p);
  // A piece without moves stays where it was placed.
  if (moves.empty()) return;
  p.SetMoveTime(moveTime);
  const Int2 cell = moves.front().pos;
  p.Move(cell, {cell.x, cell.y + game->map().YDisplacement(), 0});
}

}  // namespace eg
