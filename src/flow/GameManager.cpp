#include "flow/GameManager.h"

#include <memory>

#include "ads/AdsInitializer.h"
#include "ai/EnemyAi.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/OpeningSpawn.h"
#include "flow/CameraHandler.h"
#include "flow/RunListeners.h"
#include "items/ItemButton.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "menus/RunSummary.h"
#include "menus/UpperBar.h"
#include "spawning/CustomScore.h"
#include "types/PrefKeys.h"
#include "engine/Engine.h"
#include "engine/UIButton.h"

namespace eg {

GameManager* GameManager::Singleton = nullptr;

namespace {
// The part the builder handed over, or the scene's first of its kind.
template <class T>
T* Given(const Scene& scene, T* part) {
  return part ? part : scene.FindFirst<T>(true);
}
}  // namespace

GameManager::GameManager() {
  currencies.takeCheckpoint = [this](int32_t checkpoint) { checkpoints.SaveLastGame(checkpoint); };
}

void GameManager::OnCreate() {
  Singleton = this;
  FindParts();
  run.ListenToSummary();
  RunListeners(*this, found, ui, currencies, itemUse).Attach();
  Pause(PauseHolder::Start);
}

void GameManager::FindParts() {
  const Scene& scene = GetScene();
  found.map = Given(scene, parts.map);
  found.upperBar = Given(scene, parts.upperBar);
  found.ai = Given(scene, parts.ai);
  found.bottomBar = Given(scene, parts.bottomBar);
  found.adsInitializer = Given(scene, parts.adsInitializer);
  found.fortuneWheel = Given(scene, parts.fortuneWheel);
  found.runSummary = Given(scene, parts.runSummary);
  // Found once: a checkpoint would look through every tile.
  found.cameraHandler = Given(scene, parts.cameraHandler);
  found.king = Given(scene, parts.king);
}

void GameManager::OnDestroyed() {
  if (Singleton == this) Singleton = nullptr;
  Engine& engine = GetEngine();
  engine.onApplicationPause.Remove(appPauseToken);
  engine.onBackRequested.Remove(backToken);
}

// A phone game must not go on while the player is away: losing the
// foreground, or asking to go back, during a running run opens the menu.
void GameManager::ListenToApplication() {
  Engine& engine = GetEngine();
  appPauseToken = engine.onApplicationPause.Add([this](bool paused) {
    if (paused) currencies.KeepBestScore();
    if (paused && IsRunning()) OpenMenu();
  });
  backToken = engine.onBackRequested.Add([this] {
    if (IsRunning()) OpenMenu();
  });
}

bool GameManager::IsRunning() const { return GetEngine().time.timeScale > 0 && !run.RunOver(); }

// A fresh run when no checkpoint is stored, else the saved game. The
// scene's start holds the game until then; a new run's start window holds
// it on until it is closed.
void GameManager::OnStart() {
  currencies.ConnectTiles();
  const PreferenceStore& store = GetEngine().prefs;
  ui.ApplyStoredSound(store);
  ads = store.GetText(prefs::kAdsEnabled, prefs::kTrue) == prefs::kTrue;
  currencies.Start();
  ApplySkins();
  if (found.upperBar && found.upperBar->SettingsMenuButton)
    found.upperBar->SettingsMenuButton->onPressed.Add([this] { OpenMenu(); });
  ListenToApplication();
  if (found.map) {
    auto spawnTable = std::make_unique<CustomScore>(GetEngine(), MaxScore);
    spawnTable->ReadData();
    found.map->Initialize(std::move(spawnTable));
  }
  if (currencies.Score() > 0)
    checkpoints.LoadLastGame();
  else if (run.LayOutFreshRun())
    StartRoutine(startSpawn());
  if (!ui.StartShown()) Unpause(PauseHolder::Start);
}

// The last chosen skin of each kind; elements 0 and 1 when none is.
void GameManager::ApplySkins() {
  Map* map = found.map;
  if (!map) return;
  const PreferenceStore& store = GetEngine().prefs;
  const SpriteBundle* pieces = nullptr;
  const SpriteBundle* tiles = nullptr;
  for (const SpriteBundle& bundle : spriteBundles) {
    if (store.GetText(bundle.id, prefs::kFalse) != prefs::kTrue) continue;
    (bundle.isChessPiecesSprites ? pieces : tiles) = &bundle;
  }
  if (!pieces && !spriteBundles.empty()) pieces = &spriteBundles[0];
  if (!tiles && spriteBundles.size() > 1) tiles = &spriteBundles[1];
  if (pieces) map->SetCPSSprites(pieces->sprites, pieces->sprites2);
  if (tiles) map->SetTilesSprites(*tiles);
}

Routine GameManager::startSpawn() {
  co_await WaitGameSeconds{OpeningSpawn::kPawnDelay};
  if (found.map) OpeningSpawn::PlacePawns(*found.map);
}

void GameManager::Pause(PauseHolder holder) { pauseState.Hold(holder); }

void GameManager::Unpause(PauseHolder holder) { pauseState.Release(holder); }

void GameManager::OpenMenu() {
  Pause(PauseHolder::Menu);
  ui.ShowMenu();
}

// The ad lets go after this, so the run stays paused under the window.
void GameManager::RewardDeclined() { OpenMenu(); }

void GameManager::CloseStart() {
  ui.HideStart();
  Unpause(PauseHolder::Start);
}

void GameManager::ToggleSound() { ui.ToggleSound(GetEngine().prefs); }

void GameManager::GoToMenu() { run.GoToMenu(); }

void GameManager::EndGame() { run.EndGame(); }

// The wheel holds the opponent until its last roll ends; the ad lets go
// after this, so the opponent does not start in between.
void GameManager::Reward() {
  Pause(PauseHolder::Wheel);
  if (found.fortuneWheel) found.fortuneWheel->Roll();
}

void GameManager::EndRoll() { Unpause(PauseHolder::Wheel); }

void GameManager::MoveMap(int32_t rows) { run.MoveMap(rows); }

void GameManager::GenerateOnScroll() { run.GenerateOnScroll(ads); }

void GameManager::AddItemToMenu(CollectableType type, int32_t cost, int32_t amount) {
  itemUse.AddItemToMenu(type, cost, amount);
}

bool GameManager::UseItem(CollectableType type, Int3 worldCell, int32_t amount) {
  return itemUse.UseItem(type, worldCell, amount);
}

void GameManager::UseItem(CollectableType type, Team team, Int2 cell, int32_t amount) {
  itemUse.UseItem(type, team, cell, amount);
}

void GameManager::ConnectOffer(ItemButton& offer) {
  Ref<GameManager> self(this);
  offer.OnClick.Add([self](const ItemButton& b) {
    if (self) self->AddItemToMenu(b.type, b.cost, b.amount);
  });
  currencies.ShowBalancesOn(offer, HasStarted());
}

void GameManager::OpenShopMenu() {
  if (!ui.ToggleShop()) return;
  if (ui.ShopShown())
    Pause(PauseHolder::Shop);
  else
    Unpause(PauseHolder::Shop);
}

}  // namespace eg
