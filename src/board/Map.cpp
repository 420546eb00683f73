#include "board/Map.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Tile.h"
#include "board/TileCreator.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "items/DestructibleItem.h"
#include "menus/SpriteBundle.h"
#include "platform/Engine.h"
#include "platform/WorldSprite.h"
#include "spawning/CustomScore.h"
#include "spawning/PieceTypeGenerator.h"

namespace eg {

Map::Map() = default;
Map::~Map() = default;

void Map::OnCreate() {
  chessPieces.clear();
  collectables.clear();
  if (King* king = GetScene().FindFirst<King>(true)) chessPieces.emplace_back(king);
  creator = GetScene().FindFirst<TileCreator>(true);
  customScore = std::make_unique<CustomScore>(GetEngine(), GameManager::MaxScore);
}

// ---- Grid and tiles ----

void Map::Initialize() {
  if (customScore) customScore->ReadData();
  GenerateTiles();
  SetChessPieces();
}

Tile* Map::TileAt(int32_t x, int32_t y) const {
  if (x < 0 || x >= width || y < 0 || y >= height || tiles.empty()) return nullptr;
  return tiles[size_t(x + y * width)];
}

Int3 Map::GridToPos(Int2 p) const { return {p.x, p.y + yDisplacement, -2}; }

Int2 Map::PosToGrid(Int3 p) const { return {p.x, p.y - yDisplacement}; }

bool Map::IsPosEmpty(int32_t x, int32_t y) const {
  const Int2 c{x, y};
  for (const auto& ref : chessPieces)
    if (const ChessPiece* p = ref.Get(); p && p->pos == c) return false;
  for (const auto& ref : collectables)
    if (const Collectable* item = ref.Get(); item && item->Pos == c) return false;
  return true;
}

std::vector<Int2> Map::TakenCells() const {
  std::vector<Int2> taken;
  for (const auto& ref : chessPieces)
    if (const ChessPiece* p = ref.Get()) taken.push_back(p->pos);
  for (const auto& ref : collectables)
    if (const Collectable* item = ref.Get()) taken.push_back(item->Pos);
  return taken;
}

Int2 Map::GetEmptyPos() const {
  const std::vector<Int2> list = TakenCells();
  const std::unordered_set<Int2> taken(list.begin(), list.end());
  Int2 c{0, height - 1};
  while (taken.count(c)) {
    ++c.x;
    if (c.x >= width) {
      c.x = 0;
      --c.y;
      if (c.y <= 16) return {-1, -1};  // only the top four rows are searched
    }
  }
  return c;
}

Int2 Map::GetRandomEmptyPos() const {
  const std::vector<Int2> list = TakenCells();
  const std::unordered_set<Int2> taken(list.begin(), list.end());
  Random& random = GetEngine().random;
  for (int draw = 0; draw < 26; ++draw) {
    const int32_t x = random.Between(0, width - 2);
    const int32_t y = random.Between(height - 4, height - 2);
    if (!taken.count({x, y})) return {x, y};
  }
  return {-1, -1};
}

void Map::ShowPositions(const ChessPiece& cp) {
  for (const Move& m : GeneratePositions(cp))
    if (Tile* t = TileAt(m.pos.x, m.pos.y)) t->Show();
}

void Map::UnshowPositions() {
  for (Tile* t : tiles)
    if (t) t->Unshow();
}

void Map::SetCPSSprites(const std::vector<std::string>& sprites,
                        const std::vector<std::string>& sprites2) {
  playerPiecesSprites = sprites;
  enemyPiecesSprites = sprites2;
  if (sprites.size() <= size_t(PieceType::King)) return;
  if (King* king = GetScene().FindFirst<King>(true))
    if (king->SpRenderer) king->SpRenderer->sprite = sprites[size_t(PieceType::King)];
}

void Map::SetTilesSprites(const SpriteBundle& bundle) {
  if (creator) creator->SpritesBundle(bundle);
}

void Map::GenerateTiles() {
  tiles.assign(size_t(width * height), nullptr);
  if (!creator) return;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) tiles[size_t(x + y * width)] = &creator->GenerateTile(Object());
}

// ---- Move generation ----

bool Map::ListView::IsWalkable(Int2 c) const {
  const Tile* t = map.TileAt(c.x, c.y);
  return t && t->IsWalkable;
}

CellView Map::ListView::LookAt(Int2 c, int32_t team) const {
  CellView v;
  for (const auto& ref : map.chessPieces) {
    const ChessPiece* p = ref.Get();
    if (!p || p->pos != c) continue;
    (p->team == team ? v.friendHere : v.enemyHere) = true;
    v.captureValue = p->cost;
  }
  for (const auto& ref : map.collectables)
    if (const Collectable* item = ref.Get(); item && item->Pos == c) v.itemHere = true;
  return v;
}

std::vector<Move> Map::GeneratePositions(const ChessPiece& cp) const {
  std::vector<Move> moves;
  move_rules::GeneratePositions(ListView{*this}, cp.type, cp.pos, cp.team, moves);
  return moves;
}

std::vector<Move> Map::GeneratePlayerMoves() const {
  std::vector<Move> moves;
  for (const auto& ref : chessPieces) {
    const ChessPiece* p = ref.Get();
    if (!p || p->team == 1) continue;
    move_rules::GeneratePositions(ListView{*this}, p->type, p->pos, p->team, moves);
  }
  return moves;
}

// ---- Move resolution ----

void Map::AttachBoardCallbacks(ChessPiece& cp) {
  Ref<Map> self(this);
  cp.OnMove = [self](ChessPiece& piece, Int2 cell) { return self && self->CanMove(piece, cell); };
  cp.OnEndMove.Add([self](Int2 cell, ChessPiece& piece) {
    if (self) self->EndCpMove(cell, piece);
  });
}

void Map::SetChessPieces() {
  const std::vector<Ref<ChessPiece>> listed = chessPieces;
  for (const auto& ref : listed) {
    ChessPiece* cp = ref.Get();
    if (!cp) continue;
    AttachBoardCallbacks(*cp);
    OnAddChessPiece.Invoke(*cp);
  }
}

void Map::SetKing() {
  King* king = GetScene().FindFirst<King>(true);
  if (!king) return;
  const Vec3 p = king->Object().Position();
  king->pos = king->OldPos = {RoundHalfEven(p.x), RoundHalfEven(p.y)};
}

bool Map::CanMove(const ChessPiece& cp, Int2 desiredPos) const {
  for (const Move& m : GeneratePositions(cp))
    if (m.pos == desiredPos) return true;
  return false;
}

void Map::RemoveFromList(const ChessPiece& cp) {
  auto it = std::find_if(chessPieces.begin(), chessPieces.end(),
                         [&](const Ref<ChessPiece>& r) { return r.Raw() == &cp; });
  if (it != chessPieces.end()) chessPieces.erase(it);
}

void Map::EndCpMove(Int2 pos, ChessPiece& cp) {
  // Removing an entry shifts the next one into its place, and the scan goes
  // on past it, as it always has; the move rules never put two pieces there.
  for (size_t i = 0; i < chessPieces.size(); ++i) {
    ChessPiece* p = chessPieces[i].Get();
    if (!p || p == &cp || p->pos != pos || p->IsMoving) continue;
    ChessPiece& loser = (cp.team == 1 && p->Unbreakable) ? cp : *p;
    OnRemoveChessPiece.Invoke(loser);
    loser.Die(true);
    RemoveFromList(loser);
  }
  if (cp.team == 1) return;  // the opponent never picks up items
  for (size_t i = 0; i < collectables.size(); ++i) {
    Collectable* item = collectables[i].Get();
    if (!item || item->Pos != pos) continue;
    item->Collect(cp.team);
    collectables.erase(collectables.begin() + std::ptrdiff_t(i));
  }
}

void Map::DestroyCpIfOnEnd(Int2 pos, ChessPiece& cp) {
  if (pos.y != 0) return;
  OnRemoveChessPiece.Invoke(cp);
  cp.Die(false);
  RemoveFromList(cp);
}

// ---- Creation ----

const std::string& Map::PieceSprite(PieceType type, int32_t team) const {
  static const std::string kNone;
  const auto& list = team != 0 ? enemyPiecesSprites : playerPiecesSprites;
  const auto i = size_t(int32_t(type));
  return i < list.size() ? list[i] : kNone;
}

void Map::GenerateChessPiece(PieceType type, int32_t x, int32_t y, int32_t team, float moveTime,
                             float thinkTime) {
  if (!pieceTemplate) return;
  const std::string& sprite = PieceSprite(type, team);
  if (sprite.empty()) {
    GetEngine().log.Write("No sprite for piece code " + std::to_string(int32_t(type)) +
                          ": no piece made");
    return;
  }
  ChessPiece& cp = pieceTemplate.Clone(GetScene());
  cp.Initialize(team, type);
  if (cp.SpRenderer) cp.SpRenderer->sprite = sprite;
  cp.MoveTime = cp.BasicMoveTime = moveTime;
  cp.WaitTime = cp.BasicWaitTime = thinkTime;
  cp.IsMoving = cp.IsWaiting = false;
  cp.Object().SetPosition({float(x), float(y), ChessPiece::kRestDepth});
  cp.pos = cp.OldPos = {x, y - yDisplacement};
  AttachBoardCallbacks(cp);
  chessPieces.emplace_back(&cp);
  OnAddChessPiece.Invoke(cp);
}

void Map::MakeItem(CollectableType type, int32_t amount, Int2 cell, bool setAmount) {
  const auto index = size_t(int32_t(type));
  if (index >= CollectablesTemplates.size() || !CollectablesTemplates[index]) {
    GetEngine().log.Write("No template for item kind " + std::to_string(int32_t(type)) +
                          ": no item made");
    return;
  }
  Collectable& item = CollectablesTemplates[index].Clone(GetScene());
  if (auto* d = dynamic_cast<DestructibleItem*>(&item)) d->Initialize(amount);
  if (setAmount) item.Amount = amount;
  item.Pos = cell;
  item.Object().SetPosition({float(cell.x), float(cell.y + yDisplacement), -1});
  collectables.emplace_back(&item);
}

void Map::GenerateCollectable(CollectableType type, int32_t amount, int32_t x, int32_t y) {
  Int2 cell{x, y};
  if (x == -1 || y == -1) cell = GetEmptyPos();
  if (cell == Int2{-1, -1}) return;
  // A copy of another class than DestructibleItem keeps its template's amount.
  MakeItem(type, amount, cell, false);
}

bool Map::LayOutFormation(const std::string& formation, Int2 start, int32_t team, float moveTime,
                          float thinkTime) {
  Int2 cell = start;
  for (char c : formation) {
    if (c == ';') {
      cell = {start.x, cell.y - 1};
      continue;
    }
    // Formations never reach below row 17, and are cut at the right edge.
    const bool placeable = c != '_' && cell.y >= 17 && cell.x < width && IsPosEmpty(cell.x, cell.y);
    if (placeable) {
      const auto type = PieceTypeGenerator::CharToPiece(c);
      if (!type) {
        GetEngine().log.Write("spawns: the formation \"" + formation + "\" holds '" +
                              std::string(1, c) + "', which is no piece letter, \"_\" or \";\"");
        return false;
      }
      GenerateChessPiece(*type, cell.x, cell.y + yDisplacement, team, moveTime, thinkTime);
    }
    ++cell.x;
  }
  return true;
}

void Map::GenerateRandomChessPiece(int32_t score, int32_t team, int32_t x, int32_t y) {
  const CustomScore::ScoreKey* band = customScore ? customScore->GetKeyFromScore(score) : nullptr;
  if (!band) return;
  Random& random = GetEngine().random;
  const CustomScore::PieceKey* row = band->GetPieceKeyFromScore(random);
  if (!row) return;
  const float moveTime = random.Between(row->MinSpeed, row->MaxSpeed);
  const float thinkTime = random.Between(row->MinGear, row->MaxGear);
  const int32_t count = random.Between(band->MinPiecesSpawn, band->MaxPiecesSpawn);
  for (int32_t i = 0; i < count; ++i) {
    const Int2 start = (x == -1 || y == -1) ? GetEmptyPos() : Int2{x, y};
    if (start == Int2{-1, -1}) return;
    if (!LayOutFormation(row->Formation, start, team, moveTime, thinkTime)) return;
  }
}

void Map::GenerateRandomCollectable(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x,
                                    int32_t y) {
  const CustomScore::ScoreKey* band = customScore ? customScore->GetKeyFromScore(score) : nullptr;
  if (!band) return;
  Random& random = GetEngine().random;
  const CustomScore::CollectableKey* row = band->GetCollectableKeyFromScore(random);
  if (!row) return;
  CollectableType kind = row->Type;
  if (kind == CollectableType::None) return;
  if (kind == CollectableType::Ad) {
    if (!bonusEnabled) return;
    if (!adsEnabled) kind = CollectableType::Roll;  // the reward without the advertisement
  }
  const int32_t count = random.Between(band->MinCollectableSpawn, band->MaxCollectableSpawn);
  for (int32_t i = 0; i < count; ++i) {
    const Int2 cell = (x == -1 || y == -1) ? GetRandomEmptyPos() : Int2{x, y};
    if (cell == Int2{-1, -1}) return;
    MakeItem(kind, row->Amount, cell, true);
  }
}

// ---- Scrolling ----

void Map::MoveUp() {
  ++yDisplacement;
  for (int32_t x = 0; x < width && !tiles.empty(); ++x) {
    Tile* bottom = tiles[size_t(x)];
    for (int32_t y = 0; y + 1 < height; ++y)
      tiles[size_t(x + y * width)] = tiles[size_t(x + (y + 1) * width)];
    tiles[size_t(x + (height - 1) * width)] = bottom;
    if (creator && bottom) creator->ChangeTile(*bottom);
  }
  for (auto& ref : chessPieces) {
    ChessPiece* p = ref.Get();
    if (!p) continue;
    --p->pos.y;
    --p->OldPos.y;
    const bool enemyPawnAtEnd = p->pos.y == 0 && p->type == PieceType::Pawn && p->team == 1;
    if (p->pos.y < 0 || enemyPawnAtEnd) {
      OnRemoveChessPiece.Invoke(*p);
      p->Die(false);
      ref.Reset();
    }
  }
  std::erase_if(chessPieces, [](const Ref<ChessPiece>& r) { return !r; });
  for (auto& ref : collectables) {
    Collectable* item = ref.Get();
    if (!item) continue;
    --item->Pos.y;
    if (item->Pos.y < 0) {
      item->Remove();
      ref.Reset();
    }
  }
  std::erase_if(collectables, [](const Ref<Collectable>& r) { return !r; });
}

}  // namespace eg
