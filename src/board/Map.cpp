// The board's face: its state, its notifications, the operations others call.
#include "board/Map.h"

#include <algorithm>
#include <cassert>

#include "board/BoardConsistency.h"
#include "board/BoardFactory.h"
#include "board/BoardSave.h"
#include "board/BoardScroll.h"
#include "board/BoardView.h"
#include "board/ChessPiece.h"
#include "board/FreeCells.h"
#include "board/GridCells.h"
#include "board/ItemEffects.h"
#include "board/King.h"
#include "board/MoveResolution.h"
#include "board/Tile.h"
#include "board/TileCreator.h"
#include "items/Collectable.h"
#include "types/SpriteBundle.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "spawning/CustomScore.h"
#include "board/FormationSpawner.h"
#include "board/ItemSpawner.h"
#include "spawning/PieceTypeGenerator.h"

namespace eg {

Map::Map() : effects(std::make_unique<ItemEffects>(*this)) {}
Map::~Map() = default;

void Map::OnCreate() {
  chessPieces.clear();
  collectables.clear();
  if (King* king = GetScene().FindFirst<King>(true)) {
    chessPieces.emplace_back(king);
    ForwardReports(*king);
  }
  creator = GetScene().FindFirst<TileCreator>(true);
}

// ---- Grid and tiles ----

void Map::Initialize(int32_t maxScore) {
  customScore = std::make_unique<CustomScore>(GetEngine(), maxScore);
  customScore->ReadData();
  GenerateTiles();
  SetChessPieces();
}

void Map::GenerateTiles() { tiles.Generate(width, height, creator, Object()); }

bool Map::IsPosEmpty(int32_t x, int32_t y) const { return FreeCells(*this).IsFree({x, y}); }

Int2 Map::GetEmptyPos() const { return FreeCells(*this).FirstFromTheTop(); }

Int2 Map::GetRandomEmptyPos() const {
  return FreeCells(*this).RandomNearTheTop(GetEngine().random);
}

void Map::ShowPositions(const ChessPiece& cp) { tiles.Show(GeneratePositions(cp)); }

void Map::UnshowPositions() { tiles.UnshowAll(); }

void Map::SetCPSSprites(const std::vector<std::string>& sprites,
                        const std::vector<std::string>& sprites2) {
  playerPiecesSprites = sprites;
  enemyPiecesSprites = sprites2;
  if (sprites.size() <= size_t(PieceType::King)) return;
  if (King* king = GetScene().FindFirst<King>(true))
    if (king->SpRenderer()) king->SpRenderer()->sprite = sprites[size_t(PieceType::King)];
}

void Map::SetTilesSprites(const SpriteBundle& bundle) {
  if (creator) creator->SpritesBundle(bundle);
}

// ---- The lists ----

void Map::RemoveFromList(const ChessPiece& cp) {
  auto it = std::find_if(chessPieces.begin(), chessPieces.end(),
                         [&](const Ref<ChessPiece>& r) { return r.Raw() == &cp; });
  if (it != chessPieces.end()) chessPieces.erase(it);
}

void Map::RemoveChessPiece(ChessPiece& cp, bool killedInFight) {
  OnRemoveChessPiece.Invoke(cp);
  cp.Die(killedInFight);
  RemoveFromList(cp);
}

void Map::RemoveChessPiecesButKing() {
  const std::vector<Ref<ChessPiece>> listed = chessPieces;
  std::vector<Ref<ChessPiece>> kept;
  for (const auto& ref : listed) {
    ChessPiece* p = ref.Get();
    if (!p) continue;
    if (dynamic_cast<King*>(p)) {
      kept.push_back(ref);
      continue;
    }
    OnRemoveChessPiece.Invoke(*p);
    p->Die(false);
  }
  chessPieces = kept;
}

void Map::CollectItem(Collectable& item, Team team) {
  item.Collect(team);
  auto it = std::find_if(collectables.begin(), collectables.end(),
                         [&](const Ref<Collectable>& r) { return r.Raw() == &item; });
  if (it != collectables.end()) collectables.erase(it);
}

// ---- Move generation ----

std::vector<Move> Map::GeneratePositions(const ChessPiece& cp) const {
  std::vector<Move> moves;
  BoardView(*this).AppendMoves(cp, moves);
  return moves;
}

std::vector<Move> Map::GeneratePlayerMoves() const {
  std::vector<Move> moves;
  BoardView(*this).AppendPlayerMoves(moves);
  return moves;
}

// ---- Move resolution ----

// Every piece that joins the board gets these, in this order: the bottom-row
// rule of pawns runs after the arrival's captures.
void Map::AttachBoardCallbacks(ChessPiece& cp) {
  Ref<Map> self(this);
  cp.SetOnMove([self](ChessPiece& piece, Int2 cell) { return self && self->CanMove(piece, cell); });
  cp.OnEndMove.Add([self](Int2 cell, ChessPiece& piece) {
    if (self) self->EndCpMove(cell, piece);
  });
  if (cp.Type() == PieceType::Pawn)
    cp.OnEndMove.Add([self](Int2 cell, ChessPiece& piece) {
      if (self) self->DestroyCpIfOnEnd(cell, piece);
    });
}

// Once per piece or item, when it joins the lists: what it reports, the board
// reports on.
void Map::ForwardReports(ChessPiece& cp) {
  Ref<Map> self(this);
  cp.OnKilledInFight.Add([self](ChessPiece& piece) {
    if (self) self->OnPieceKilledInFight.Invoke(piece);
  });
}

void Map::ForwardReports(Collectable& item) {
  Ref<Map> self(this);
  item.OnCollected.Add([self](const ItemCollected& collected) {
    if (self) self->OnItemCollected.Invoke(collected);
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
  king->StandOn({RoundHalfEven(p.x), RoundHalfEven(p.y)});
}

bool Map::CanMove(const ChessPiece& cp, Int2 desiredPos) const {
  return MoveResolution::CanMove(*this, cp, desiredPos);
}

void Map::EndCpMove(Int2 pos, ChessPiece& cp) { MoveResolution(*this).EndCpMove(pos, cp); }

void Map::DestroyCpIfOnEnd(Int2 pos, ChessPiece& cp) {
  MoveResolution(*this).DestroyCpIfOnEnd(pos, cp);
}

// ---- Creation ----

void Map::GenerateChessPiece(PieceType type, int32_t x, int32_t y, Team team, float moveTime,
                             float waitTime) {
  ChessPiece* cp =
      BoardFactory(*this).MakePiece(type, PosToGrid({x, y, 0}), team, moveTime, waitTime);
  if (!cp) return;
  AttachBoardCallbacks(*cp);
  ForwardReports(*cp);
  chessPieces.emplace_back(cp);
  OnAddChessPiece.Invoke(*cp);
}

Collectable* Map::AddCollectable(CollectableType type, int32_t amount, Int2 cell) {
  Collectable* item = BoardFactory(*this).MakeItem(type, amount, cell);
  if (!item) return nullptr;
  ForwardReports(*item);
  collectables.emplace_back(item);
  return item;
}

void Map::GenerateCollectable(CollectableType type, int32_t amount, int32_t x, int32_t y) {
  const Int2 cell = AsksToChoose(x, y) ? GetEmptyPos() : Int2{x, y};
  if (cell == kNoCell) return;
  AddCollectable(type, amount, cell);
}

void Map::GenerateRandomChessPiece(int32_t score, Team team, int32_t x, int32_t y) {
  FormationSpawner(*this).Spawn(score, team, x, y);
}

void Map::GenerateRandomCollectable(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x,
                                    int32_t y) {
  ItemSpawner(*this).Spawn(score, bonusEnabled, adsEnabled, x, y);
}

// ---- Scrolling ----

// The tiles' looks draw nothing the pieces' and items' lowering does, so
// all the rows' tiles can go first.
void Map::MoveUp(int32_t rows) {
  if (rows <= 0) return;
  yDisplacement += rows;
  tiles.RotateUp(creator, rows);
  BoardScroll scroll(*this);
  for (int32_t i = 0; i < rows; ++i) {
    scroll.LowerPieces(chessPieces);
    scroll.LowerItems(collectables);
  }
}

// ---- The saved game ----

std::vector<std::string> Map::SaveTiles() const {
  return BoardSave::Capture(*this).Lines({width, height}, GetEngine().culture);
}

void Map::LoadTiles(const TileRecords& section) { BoardSave(*this).Restore(section); }

// ---- Item effects ----

namespace {
EffectRun ModifierRun(EffectRun::Kind kind, Int2 pos, float bonusValue, float modifier,
                      int32_t effectLimit, Team team, bool isGearModifier) {
  EffectRun run;
  run.kind = kind;
  run.square = {pos, effectLimit};
  run.team = team;
  run.warm = modifier < ItemEffects::kWarmBelow;  // the size of the change is bonusValue alone
  run.isGearModifier = isGearModifier;
  run.bonusValue = bonusValue;
  return run;
}
}  // namespace

void Map::UseModifier(Int2 pos, float bonusValue, float modifier, float time,
                      int32_t effectLimit, Team team, bool isGearModifier) {
  StartRoutine(effects->TemporaryModifier(
      effects->Begin(ModifierRun(EffectRun::Kind::Modifier, pos, bonusValue, modifier,
                                 effectLimit, team, isGearModifier)),
      time));
}

void Map::UseGoldModifier(Int2 pos, float bonusValue, float modifier, int32_t effectLimit,
                          Team team, bool isGearModifier) {
  StartRoutine(effects->LastingModifier(
      effects->Begin(ModifierRun(EffectRun::Kind::LastingModifier, pos, bonusValue, modifier,
                                 effectLimit, team, isGearModifier))));
}

void Map::UseBomb(Int2 pos, int32_t effectLimit, Team team) {
  EffectRun run;
  run.kind = EffectRun::Kind::Bomb;
  run.square = {pos, effectLimit};
  run.team = team;
  StartRoutine(effects->Bomb(effects->Begin(std::move(run))));
}

void Map::DestroyEffects() { effects->DestroyAnimations(); }

std::vector<const EffectRun*> Map::RunningEffects() const { return effects->Running(); }

// ---- Consistency ----

std::string Map::ConsistencyFault() const { return BoardConsistency::FirstFault(*this); }

void Map::CheckConsistency() const {
  const std::string fault = ConsistencyFault();
  if (fault.empty()) return;
  GetEngine().log.Write("board: " + fault);
  assert(!"the board's lists and grid hold together");
}

}  // namespace eg
