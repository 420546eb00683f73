// The board's face: its state, its notifications, the operations others call.
#include "board/Map.h"

#include <cassert>

#include "board/BoardConsistency.h"
#include "board/BoardFactory.h"
#include "board/BoardSave.h"
#include "board/BoardScroll.h"
#include "board/BoardView.h"
#include "board/ChessPiece.h"
#include "board/FormationSpawner.h"
#include "board/FreeCells.h"
#include "board/ItemEffects.h"
#include "board/ItemSpawner.h"
#include "board/King.h"
#include "board/MoveResolution.h"
#include "board/TileCreator.h"
#include "items/Collectable.h"
#include "spawning/CustomScore.h"
#include "types/SpriteBundle.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"

namespace eg {

// Holds the board's state and passes most jobs to helpers made for a single call, which work on
// the same lists, tiles and scroll count. The effects object is kept instead, because its runs
// outlast the call that starts them. A piece enters in two steps: List records it and forwards its
// death in a fight, then Join puts it under the move rules and announces it. OnCreate has to come
// before Initialize, which uses the tile creator and the king found there.
Map::Map() : effects_(std::make_unique<ItemEffects>(lists_, content_, yDisplacement_)) {}
Map::~Map() = default;

void Map::OnCreate() {
  lists_.Clear();
  // The king is only listed here; SetChessPieces joins it later, once the tiles exist.
  if (King* king = GetScene().FindFirst<King>(true)) List(*king);
  creator_ = GetScene().FindFirst<TileCreator>(true);
}

BoardView Map::View() const { return BoardView(lists_, tiles_, Size()); }

FreeCells Map::Cells() const { return FreeCells(lists_, Size()); }

void Map::Initialize(std::unique_ptr<const CustomScore> spawnTable) {
  customScore_ = std::move(spawnTable);
  GenerateTiles();
  SetChessPieces();
}

void Map::GenerateTiles() { tiles_.Generate(Width(), Height(), creator_, Object()); }

bool Map::IsPosEmpty(int32_t x, int32_t y) const { return Cells().IsFree({x, y}); }

Int2 Map::GetEmptyPos() const { return Cells().FirstFromTheTop(); }

Int2 Map::GetRandomEmptyPos() const { return Cells().RandomNearTheTop(GetEngine().random); }

void Map::ShowPositions(const ChessPiece& cp) { tiles_.Show(GeneratePositions(cp)); }

void Map::UnshowPositions() { tiles_.UnshowAll(); }

void Map::SetCPSSprites(const std::vector<std::string>& sprites,
                        const std::vector<std::string>& sprites2) {
  content_.playerPiecesSprites = sprites;
  content_.enemyPiecesSprites = sprites2;
  // The sprites are indexed by piece type, so a list too short to reach the king's index leaves
  // the king's picture as it is.
  if (sprites.size() <= size_t(PieceType::King)) return;
  if (King* king = GetScene().FindFirst<King>(true))
    if (king->SpRenderer()) king->SpRenderer()->sprite = sprites[size_t(PieceType::King)];
}

void Map::SetTilesSprites(const SpriteBundle& bundle) {
  if (creator_) creator_->SpritesBundle(bundle);
}

std::vector<Move> Map::GeneratePositions(const ChessPiece& cp) const { return View().Moves(cp); }

std::vector<Move> Map::GeneratePlayerMoves() const { return View().PlayerMoves(); }

// Once per piece or item, when it joins the lists: what it reports, the board
// reports on.
void Map::List(ChessPiece& cp) {
  // The handler holds a Ref and tests it, so a piece that outlives the board does not call into a
  // destroyed one.
  cp.OnKilledInFight.Add([self = Ref<Map>(this)](ChessPiece& piece) {
    if (self) self->OnPieceKilledInFight.Invoke(piece);
  });
  lists_.Add(cp);
}

void Map::List(Collectable& item) {
  item.OnCollected.Add([self = Ref<Map>(this)](const ItemCollected& collected) {
    if (self) self->OnItemCollected.Invoke(collected);
  });
  lists_.Add(item);
}

// A listed piece comes under the board's rules, and is announced. The
// bottom-row rule of pawns runs after the arrival's captures.
void Map::Join(ChessPiece& cp) {
  const Ref<Map> self(this);
  // With the board gone the answer is false, so the move is refused.
  cp.SetOnMove([self](ChessPiece& piece, Int2 cell) { return self && self->CanMove(piece, cell); });
  cp.OnEndMove.Add([self](Int2 cell, ChessPiece& piece) {
    if (self) self->EndCpMove(cell, piece);
  });
  if (cp.Type() == PieceType::Pawn)
    cp.OnEndMove.Add([self](Int2 cell, ChessPiece& piece) {
      if (self) self->DestroyCpIfOnEnd(cell, piece);
    });
  OnAddChessPiece.Invoke(cp);
}

void Map::SetChessPieces() {
  // Works on a copy, because Join announces each piece and a listener that adds another would
  // change the list during the loop. Join adds its handlers anew each time, so run this before
  // AddChessPiece has joined pieces of its own; a second join would resolve each arrival twice.
  const std::vector<Ref<ChessPiece>> listed = lists_.ChessPieces();
  for (const auto& ref : listed)
    if (ChessPiece* cp = ref.Get()) Join(*cp);
}

void Map::SetKing() {
  King* king = GetScene().FindFirst<King>(true);
  if (!king) return;
  const Vec3 p = king->Object().Position();
  // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. No scroll is subtracted: the
  // scene position is taken directly as a grid cell.
  king->StandOn({RoundHalfEven(p.x), RoundHalfEven(p.y)});
}

bool Map::CanMove(const ChessPiece& cp, Int2 desiredPos) const {
  return MoveResolution::CanMove(View(), cp, desiredPos);
}

void Map::EndCpMove(Int2 pos, ChessPiece& cp) {
  MoveResolution(lists_, OnFight).EndCpMove(pos, cp);
}

void Map::DestroyCpIfOnEnd(Int2 pos, ChessPiece& cp) {
  MoveResolution(lists_, OnFight).DestroyCpIfOnEnd(pos, cp);
}

void Map::GenerateChessPiece(PieceType type, int32_t x, int32_t worldRow, Team team,
                             float moveTime, float waitTime) {
  // With 5 rows scrolled, world row 25 becomes grid row 20. The depth of 0 plays no part in the
  // conversion.
  AddChessPiece(type, PosToGrid({x, worldRow, 0}), team, moveTime, waitTime);
}

void Map::AddChessPiece(PieceType type, Int2 cell, Team team, float moveTime, float waitTime) {
  ChessPiece* cp = BoardFactory(content_, GetScene(), yDisplacement_)
                       .MakePiece(type, cell, team, moveTime, waitTime);
  if (!cp) return;
  // Listing comes first, so that listeners to the announcement in Join already find the piece in
  // the lists.
  List(*cp);
  Join(*cp);
}

Collectable* Map::AddCollectable(CollectableType type, int32_t amount, Int2 cell) {
  Collectable* item =
      BoardFactory(content_, GetScene(), yDisplacement_).MakeItem(type, amount, cell);
  // Items need no Join, as they make no moves; null goes back to the caller when the factory made
  // nothing.
  if (item) List(*item);
  return item;
}

void Map::GenerateCollectable(CollectableType type, int32_t amount, int32_t x, int32_t y) {
  // One -1 is enough to give up both coordinates: (3, -1) takes the first free cell, not one in
  // column 3. A cell given in full is used without asking whether it is free.
  const Int2 cell = AsksToChoose(x, y) ? GetEmptyPos() : Int2{x, y};
  if (cell == kNoCell) return;
  AddCollectable(type, amount, cell);
}

void Map::GenerateRandomChessPiece(int32_t score, Team team, int32_t x, int32_t y) {
  // Until Initialize has handed over the spawn table, random spawning does nothing.
  if (!customScore_) return;
  FormationSpawner(*customScore_, Cells(), GetEngine()).Spawn(score, team, x, y, *this);
}

void Map::GenerateRandomCollectable(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x,
                                    int32_t y) {
  if (!customScore_) return;
  ItemSpawner(*customScore_, Cells(), GetEngine().random)
      .Spawn(score, bonusEnabled, adsEnabled, x, y, *this);
}

// The tiles' looks draw nothing the pieces' and items' lowering does, so
// all the rows' tiles can go first.
void Map::MoveUp(int32_t rows) {
  if (rows <= 0) return;
  // Scroll count and grid rows change together to keep world rows fixed: a piece on grid row 6 at
  // scroll 10 is on world row 16, and after one row it is on grid row 5 at scroll 11, still 16.
  // Running effects read this count at their next sweep and lower their squares to match.
  yDisplacement_ += rows;
  tiles_.RotateUp(creator_, rows);
  for (int32_t i = 0; i < rows; ++i) BoardScroll::LowerOneRow(lists_);
}

std::vector<std::string> Map::SaveTiles() const {
  return BoardSave::Capture(lists_, yDisplacement_).Lines(Size(), GetEngine().culture);
}

void Map::LoadTiles(const TileRecords& section) {
  assert(yDisplacement_ == 0 && "a saved board is restored before any scroll");
  BoardSave::Restore(section, *this, GetScene().FindFirst<King>(true));
}

void Map::UseModifier(Int2 pos, float bonusValue, float modifier, float time,
                      int32_t effectLimit, Team team, bool isGearModifier) {
  // The run is listed while this argument is evaluated, before the routine starts. Its 16 sweeps,
  // 0.05 s apart, take about 0.8 s, and only then does time begin to count; with a time of 5, a
  // piece changed by the first sweep gets its change undone after about 5.8 s.
  StartRoutine(effects_->UseModifier({pos, effectLimit}, bonusValue, modifier, time, team,
                                     isGearModifier, yDisplacement_));
}

void Map::UseGoldModifier(Int2 pos, float bonusValue, float modifier, int32_t effectLimit,
                          Team team, bool isGearModifier) {
  // Takes no time because nothing is undone: the piece's basic time changes along with its current
  // one.
  StartRoutine(effects_->UseGoldModifier({pos, effectLimit}, bonusValue, modifier, team,
                                         isGearModifier, yDisplacement_));
}

void Map::UseBomb(Int2 pos, int32_t effectLimit, Team team) {
  StartRoutine(effects_->UseBomb({pos, effectLimit}, team, yDisplacement_));
}

// Ends the pictures only. The runs themselves are left alone, so a temporary modifier still waits
// for its undo.
void Map::DestroyEffects() { effects_->DestroyAnimations(); }

// The pointers do not keep their runs alive. Use them at once and don't store them, since a run
// goes when its routine lets go of it.
std::vector<const EffectRun*> Map::RunningEffects() const { return effects_->Running(); }

std::string Map::ConsistencyFault() const {
  return BoardConsistency::FirstFault(lists_, tiles_, Size());
}

void Map::CheckConsistency() const {
  BoardConsistency::Check(lists_, tiles_, Size(), GetEngine().log);
}

}  // namespace eg
