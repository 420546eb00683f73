// The board's lists of pieces and items, and every change made to them.
#include "board/BoardLists.h"

#include <algorithm>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "items/Collectable.h"

namespace eg {

void BoardLists::Clear() {
  chessPieces_.clear();
  collectables_.clear();
}

void BoardLists::Add(ChessPiece& cp) { chessPieces_.emplace_back(&cp); }

void BoardLists::Add(Collectable& item) { collectables_.emplace_back(&item); }

void BoardLists::RemoveChessPiece(ChessPiece& cp, bool killedInFight) {
  onRemoveChessPiece_.Invoke(cp);
  cp.Die(killedInFight);
  auto it = std::find_if(chessPieces_.begin(), chessPieces_.end(),
                         [&](const Ref<ChessPiece>& r) { return r.Raw() == &cp; });
  if (it != chessPieces_.end()) chessPieces_.erase(it);
}

void BoardLists::RemoveChessPiecesButKing() {
  const std::vector<Ref<ChessPiece>> listed = chessPieces_;
  std::vector<Ref<ChessPiece>> kept;
  for (const auto& ref : listed) {
    ChessPiece* p = ref.Get();
    if (!p) continue;
    if (dynamic_cast<King*>(p)) {
      kept.push_back(ref);
      continue;
    }
    onRemoveChessPiece_.Invoke(*p);
    p->Die(false);
  }
  chessPieces_ = kept;
}

// The item leaves the list before it acts: what it does (a Teleport's
// score passing a checkpoint) must not find it still lying on the board.
void BoardLists::CollectItem(Collectable& item, Team team) {
  auto it = std::find_if(collectables_.begin(), collectables_.end(),
                         [&](const Ref<Collectable>& r) { return r.Raw() == &item; });
  if (it != collectables_.end()) collectables_.erase(it);
  item.Collect(team);
}

void BoardLists::SweepPieces(const std::function<bool(ChessPiece&)>& leaves) {
  for (auto& ref : chessPieces_) {
    ChessPiece* p = ref.Get();
    if (!p || !leaves(*p)) continue;
    onRemoveChessPiece_.Invoke(*p);
    p->Die(false);
    ref.Reset();
  }
  std::erase_if(chessPieces_, [](const Ref<ChessPiece>& r) { return !r; });
}

void BoardLists::SweepItems(const std::function<bool(Collectable&)>& leaves) {
  for (auto& ref : collectables_) {
    Collectable* item = ref.Get();
    if (!item || !leaves(*item)) continue;
    item->Remove();
    ref.Reset();
  }
  std::erase_if(collectables_, [](const Ref<Collectable>& r) { return !r; });
}

}  // namespace eg
