// The board's part of the saved game: what is recorded, and restoring it.
#include "board/BoardSave.h"

#include <unordered_map>
#include <vector>

#include "board/BoardLists.h"
#include "board/BoardPlacement.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "items/Collectable.h"
#include "engine/SceneObject.h"

namespace eg {

TileRecords BoardSave::Capture(const BoardLists& lists, int32_t yDisplacement) {
  TileRecords section;
  section.scrollCount = yDisplacement;
  for (const auto& ref : lists.Collectables())
    if (const Collectable* item = ref.Get())
      section.records.emplace_back(TileRecords::Item{item->Pos(), item->Type(), item->Amount()});
  std::vector<const ChessPiece*> pieces;
  for (const auto& ref : lists.ChessPieces())
    if (const ChessPiece* p = ref.Get()) pieces.push_back(p);
  const std::vector<Int2> cells = RestingCells(pieces);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const ChessPiece& p = *pieces[i];
    section.records.emplace_back(TileRecords::Piece{cells[i], p.Type(), p.GetTeam(),
                                                    p.BasicMoveTime(), p.BasicWaitTime()});
    if (dynamic_cast<const King*>(&p)) section.kingCell = cells[i];
  }
  return section;
}

// A piece in mid-move rests where its move began, unless another piece has
// come to stand there meanwhile: then at its target, which it holds alone.
// Each round moves at least one piece to its target, so it ends.
std::vector<Int2> BoardSave::RestingCells(const std::vector<const ChessPiece*>& pieces) {
  std::vector<Int2> cells;
  for (const ChessPiece* p : pieces) cells.push_back(p->OldPos());
  for (bool moved = true; moved;) {
    moved = false;
    std::unordered_map<Int2, int> count;
    for (const Int2& c : cells) ++count[c];
    for (size_t i = 0; i < pieces.size(); ++i)
      if (count[cells[i]] > 1 && cells[i] != pieces[i]->Pos()) {
        cells[i] = pieces[i]->Pos();
        moved = true;
      }
  }
  return cells;
}

void BoardSave::Restore(const TileRecords& section, BoardPlacement& board, King* king) {
  const int32_t base = section.scrollCount;
  const std::optional<size_t> runKing = section.RunKing();
  for (size_t i = 0; i < section.records.size(); ++i) {
    const TileRecords::Record& record = section.records[i];
    if (const auto* item = std::get_if<TileRecords::Item>(&record)) {
      // Every class of item gets its saved amount back, as the spawner gave it.
      if (Collectable* made =
              board.AddCollectable(item->kind, item->amount, {item->cell.x, base + item->cell.y}))
        made->SetAmount(item->amount);
      continue;
    }
    const auto& piece = std::get<TileRecords::Piece>(record);
    const Int2 cell{piece.cell.x, base + piece.cell.y};
    if (i == runKing) {
      if (king) PlaceKing(piece, cell, *king);
    } else {  // an extra king of the player's too
      board.AddChessPiece(piece.type, cell, piece.team, piece.moveTime, piece.waitTime);
    }
  }
}

void BoardSave::PlaceKing(const TileRecords::Piece& piece, Int2 cell, King& king) {
  king.StandOn(cell);
  const Vec3 at = king.Object().Position();
  king.Object().SetPosition({float(cell.x), float(cell.y), at.z});
  king.SetMoveTime(piece.moveTime);
  king.SetBasicMoveTime(piece.moveTime);
  king.SetWaitTime(piece.waitTime);
  king.SetBasicWaitTime(piece.waitTime);
}

}  // namespace eg
