// How the run receives and uses items: charging, the bar, every effect.
#include "flow/ItemUse.h"

#include "ads/AdsInitializer.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "flow/Currencies.h"
#include "flow/GameParts.h"
#include "flow/PauseState.h"
#include "items/ItemCollected.h"
#include "items/ItemEffectTable.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "engine/Engine.h"
#include "engine/Saturating.h"

namespace eg {

void ItemUse::AddItemToMenu(CollectableType type, int32_t cost, int32_t amount) {
  if (type == CollectableType::Gold) {
    if (!currencies_.PayDarkPoints(cost)) return;
    UseItem(type, Int3{0, 0, 0}, amount);
    return;
  }
  if (!currencies_.PayWhitePoints(cost)) return;
  if (IsInstantKind(type)) {
    UseItem(type, Int3{0, 0, 0}, amount);
    return;
  }
  // None is no item: a prize or a saved line of it gives nothing.
  if (type == CollectableType::None || !IsValidCollectableType(int32_t(type))) return;
  if (!parts_.bottomBar) return;
  const auto index = size_t(int32_t(type));
  const std::string sprite = index < icons_.size() ? icons_[index] : "";
  parts_.bottomBar->AddUsableItem(type, sprite);
}

// What the item paid at once is read from the counters themselves, so the
// rule stays in one place.
void ItemUse::Receive(const ItemCollected& item) {
  if (item.route == ItemCollected::Route::ItemMenu) {
    AddItemToMenu(item.type, 0, item.amount);
    return;
  }
  const Currencies::Counters before = currencies_.Now();
  UseItem(item.type, item.team, item.cell, item.amount);
  currencies_.AnnounceEarnings(before, item.cell);
}

bool ItemUse::UseItem(CollectableType type, Int3 worldCell, int32_t amount) {
  if (IsPieceKind(type)) return PlacePiece(type, worldCell);
  if (!IsValidCollectableType(int32_t(type)) || type == CollectableType::None) return false;
  const int32_t shift = parts_.map ? parts_.map->YDisplacement() : 0;
  UseItem(type, Team::Player, Int2{worldCell.x, worldCell.y - shift}, amount);
  return true;
}

// A new piece of the player's side on a free cell of the board; a cell off
// the board, or with a piece or an item on it, is refused.
bool ItemUse::PlacePiece(CollectableType type, Int3 worldCell) {
  Map* map = parts_.map;
  if (!map) return false;
  const Int2 cell = map->PosToGrid(worldCell);
  const Tile* tile = map->TileAt(cell.x, cell.y);
  if (!tile || !tile->IsWalkable() || !map->IsPosEmpty(cell.x, cell.y)) return false;
  map->GenerateChessPiece(PieceTypeOf(type), worldCell.x, worldCell.y, Team::Player,
                          kPieceTimes, kPieceTimes);
  return true;
}

// UseAtOnce plays its own sound, so returning here keeps it from sounding twice. An item the
// opponent collects skips that step and so cannot raise the player's counters.
void ItemUse::UseItem(CollectableType type, Team team, Int2 cell, int32_t amount) {
  if (team == Team::Player && UseAtOnce(type, team, cell, amount)) return;
  PlaySound(type, cell);
  UseOnSquare(type, team, cell);
}

bool ItemUse::UseAtOnce(CollectableType type, Team, Int2 cell, int32_t amount) {
  switch (type) {
    case CollectableType::Ad:
      PlaySound(type, cell);
      // The rewarded ad's reward is the wheel (GameManager::Reward).
      if (parts_.adsInitializer) parts_.adsInitializer->LoadRewardAd();
      return true;
    case CollectableType::Ruby:
      PlaySound(type, cell);
      currencies_.SetDarkPoints(SaturatingAdd(currencies_.DarkPoints(), 1));  // whatever the amount
      return true;
    case CollectableType::Gold:
      PlaySound(type, cell);
      currencies_.SetWhitePoints(SaturatingAdd(currencies_.WhitePoints(), amount));
      return true;
    case CollectableType::Roll:
      PlaySound(type, cell);
      pause_.Hold(PauseHolder::Wheel);
      if (parts_.fortuneWheel) parts_.fortuneWheel->Roll();
      return true;
    case CollectableType::Teleport:
      PlaySound(type, cell);
      currencies_.SetScore(SaturatingAdd(currencies_.Score(), amount));
      return true;
    default:
      return false;
  }
}

void ItemUse::UseOnSquare(CollectableType type, Team team, Int2 cell) {
  const std::optional<ItemEffect> effect = EffectOf(type);
  if (!effect || !parts_.map) return;
  Map& map = *parts_.map;
  switch (effect->operation) {
    case ItemEffect::Operation::Modifier:
      map.UseModifier(cell, effect->bonusValue, effect->modifier, kModifierSeconds,
                      effect->effectLimit, team, effect->isGearModifier);
      break;
    case ItemEffect::Operation::LastingModifier:
      map.UseGoldModifier(cell, effect->bonusValue, effect->modifier, effect->effectLimit, team,
                          effect->isGearModifier);
      break;
    case ItemEffect::Operation::Bomb:
      map.UseBomb(cell, effect->effectLimit, team);
      break;
  }
}

void ItemUse::PlaySound(CollectableType type, Int2 cell) {
  const std::optional<ItemSound> sound = SoundOf(type);
  if (!sound) return;
  if (size_t(sound->clip) >= clips_.size()) return;
  host_.GetEngine().audio.PlayAt(clips_[size_t(sound->clip)], {float(cell.x), float(cell.y), 0},
                                 sound->volume);
}

}  // namespace eg
