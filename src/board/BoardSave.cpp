// The board's part of the saved game: what is recorded, and restoring it.
#include "board/BoardSave.h"

#include <cassert>
#include <unordered_map>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "items/Collectable.h"
#include "engine/SceneObject.h"

namespace eg {

TileRecords BoardSave::Capture(const Map& map) {
  TileRecords section;
  section.scrollCount = map.YDisplacement();
  for (const auto& ref : map.Collectables())
    if (const Collectable* item = ref.Get())
      section.records.emplace_back(TileRecords::Item{item->Pos, item->Type(), item->Amount});
  std::vector<const ChessPiece*> pieces;
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get()) pieces.push_back(p);
  const std::vector<Int2> cells = RestingCells(pieces);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const ChessPiece& p = *pieces[i];
    section.records.emplace_back(
        TileRecords::Piece{cells[i], p.Type(), p.Team(), p.BasicMoveTime, p.BasicWaitTime});
  }
  return section;
}

// A piece in mid-move rests where its move began, unless another piece has
// come to stand there meanwhile: then at its target, which it holds alone.
// Each round moves at least one piece to its target, so it ends.
std::vector<Int2> BoardSave::RestingCells(const std::vector<const ChessPiece*>& pieces) {
  std::vector<Int2> cells;
  for (const ChessPiece* p : pieces) cells.push_back(p->OldPos);
  for (bool moved = true; moved;) {
    moved = false;
    std::unordered_map<Int2, int> count;
    for (const Int2& c : cells) ++count[c];
    for (size_t i = 0; i < pieces.size(); ++i)
      if (count[cells[i]] > 1 && cells[i] != pieces[i]->Pos) {
        cells[i] = pieces[i]->Pos;
        moved = true;
      }
  }
  return cells;
}

void BoardSave::Restore(const TileRecords& section) const {
  assert(map.YDisplacement() == 0 && "a saved board is restored before any scroll");
  const int32_t base = section.scrollCount;
  for (const TileRecords::Record& record : section.records) {
    if (const auto* item = std::get_if<TileRecords::Item>(&record)) {
      // Every class of item gets its saved amount back, as the spawner gave it.
      if (Collectable* made =
              map.AddCollectable(item->kind, item->amount, {item->cell.x, base + item->cell.y}))
        made->Amount = item->amount;
      continue;
    }
    const auto& piece = std::get<TileRecords::Piece>(record);
    const Int2 cell{piece.cell.x, base + piece.cell.y};
    if (piece.type == PieceType::King && piece.team == Team::Player)
      PlaceKing(piece, cell);
    else
      map.GenerateChessPiece(piece.type, cell.x, cell.y, piece.team, piece.moveTime,
                             piece.waitTime);
  }
}

void BoardSave::PlaceKing(const TileRecords::Piece& piece, Int2 cell) const {
  King* king = map.GetScene().FindFirst<King>(true);
  if (!king) return;
  king->Pos = king->OldPos = cell;
  const Vec3 at = king->Object().Position();
  king->Object().SetPosition({float(cell.x), float(cell.y), at.z});
  king->MoveTime = king->BasicMoveTime = piece.moveTime;
  king->WaitTime = king->BasicWaitTime = piece.waitTime;
}

}  // namespace eg
