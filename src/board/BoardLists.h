// The board's lists of pieces and items, and every change made to them.
#pragma once
#include <functional>
#include <vector>

#include "types/Team.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace eg {

class ChessPiece;
class Collectable;

// Every piece on the board, both sides, and every item lying on it, each
// in order of joining. Whatever changes them goes through here, and a piece
// that leaves is announced first, on the board's OnRemoveChessPiece.
class BoardLists {
 public:
  explicit BoardLists(const Event<ChessPiece&>& onRemoveChessPiece)
      : onRemoveChessPiece_(onRemoveChessPiece) {}

  const std::vector<Ref<ChessPiece>>& ChessPieces() const { return chessPieces_; }
  const std::vector<Ref<Collectable>>& Collectables() const { return collectables_; }

  void Clear();
  void Add(ChessPiece& cp);
  void Add(Collectable& item);
  // Announces cp's leaving, lets it die and takes it off the list.
  void RemoveChessPiece(ChessPiece& cp, bool killedInFight);
  // Every piece but the run's king leaves, as if removed one by one.
  void RemoveChessPiecesButKing();
  // A piece of team collects the item, which then leaves the list.
  void CollectItem(Collectable& item, Team team);

  // One pass by index: every piece for which leaves() is true is announced
  // and dies, not killed in a fight; every such item is removed. The entries
  // go in one sweep after the pass, so that the indexes hold during it.
  void SweepPieces(const std::function<bool(ChessPiece&)>& leaves);
  void SweepItems(const std::function<bool(Collectable&)>& leaves);

 private:
  friend struct MapTestAccess;  // tests list what play cannot

  const Event<ChessPiece&>& onRemoveChessPiece_;
  std::vector<Ref<ChessPiece>> chessPieces_;
  std::vector<Ref<Collectable>> collectables_;
};

}  // namespace eg
