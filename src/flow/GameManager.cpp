#include "flow/GameManager.h"

#include <algorithm>
#include <memory>

#include "ads/AdsInitializer.h"
#include "ai/EnemyAi.h"
#include "board/ChessPiece.h"
#include "board/GridCells.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/TileCreator.h"
#include "flow/CameraHandler.h"
#include "flow/ItemUse.h"
#include "types/PrefKeys.h"
#include "flow/SavedGame.h"
#include "items/ItemButton.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "menus/LazyPanel.h"
#include "menus/RunSummary.h"
#include "menus/UpperBar.h"
#include "spawning/CustomScore.h"
#include "engine/Engine.h"
#include "engine/Saturating.h"
#include "engine/SoundPlayer.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "board/OpeningSpawn.h"

namespace eg {

GameManager* GameManager::Singleton = nullptr;

namespace {
constexpr Rgba kSoundOn{1, 1, 1, 1};
constexpr Rgba kSoundOff{0.5f, 0.5f, 0.5f, 1};

void SetLabel(UIText* label, int32_t value) {
  if (label) label->text = std::to_string(value);
}

// The part the builder handed over, or the scene's first of its kind.
template <class T>
T* Given(const Scene& scene, T* part) {
  return part ? part : scene.FindFirst<T>(true);
}
}  // namespace

void GameManager::OnCreate() {
  Singleton = this;
  Scene& scene = GetScene();
  map = Given(scene, parts.map);
  upperBar = Given(scene, parts.upperBar);
  ai = Given(scene, parts.ai);
  bottomBar = Given(scene, parts.bottomBar);
  adsInitializer = Given(scene, parts.adsInitializer);
  fortuneWheel = Given(scene, parts.fortuneWheel);
  runSummary = Given(scene, parts.runSummary);
  cameraHandler = Given(scene, parts.cameraHandler);
  if (runSummary) {
    Ref<GameManager> self(this);
    runSummary->OnDismissed.Add([self] {
      if (self && self->runOver) self->GetEngine().LoadScene("MainMenu");
    });
  }
  ListenToBoard();
  ListenToItems();
  Pause();
}

// The bar and the wheel hand their items to the run (the shop's offers
// as its panel is made).
void GameManager::ListenToItems() {
  Ref<GameManager> self(this);
  if (bottomBar) {
    bottomBar->useItem = [self](CollectableType type, Int3 cell) {
      return self && self->UseItem(type, cell, 0);
    };
    bottomBar->addItemToMenu = [self](CollectableType type, int32_t cost, int32_t amount) {
      if (self) self->AddItemToMenu(type, cost, amount);
    };
  }
  if (fortuneWheel) {
    fortuneWheel->maxScore = MaxScore;
    fortuneWheel->OnPrize.Add([self](CollectableType type, int32_t amount) {
      if (self) self->AddItemToMenu(type, 0, amount);
    });
    fortuneWheel->OnRollEnded.Add([self] {
      if (self) self->EndRoll();
    });
  }
}

// What the board and its pieces report, the run answers: a bounty for an
// enemy killed in a fight, an item collected, the end of the run with the king.
void GameManager::ListenToBoard() {
  Ref<GameManager> self(this);
  if (map) {
    map->OnPieceKilledInFight.Add([self](ChessPiece& cp) {
      if (self) self->PayBounty(cp);
    });
    map->OnItemCollected.Add([self](const ItemCollected& item) {
      if (self) self->ReceiveItem(item);
    });
  }
  if (King* king = Given(GetScene(), parts.king))
    king->OnEndGame.Add([self] {
      if (self) self->EndGame();
    });
}

// The tiles' level follows the score from the first score set on.
void GameManager::ConnectTiles() {
  TileCreator* creator = map ? map->Creator() : nullptr;
  if (!creator) return;
  creator->SetMaxScore(MaxScore);
  Ref<TileCreator> tiles(creator);
  OnScoreChanged.Add([tiles](int32_t value) {
    if (tiles) tiles->ScoreChanged(value);
  });
}

// An enemy killed in a fight pays a tenth of its cost.
void GameManager::PayBounty(const ChessPiece& cp) {
  if (cp.GetTeam() != Team::Opponent) return;
  const int32_t bounty = cp.Cost() / 10;
  SetWhitePoints(SaturatingAdd(whitePoints, bounty));
  if (bounty > 0) OnEarned.Invoke(Earning{Earning::Counter::WhitePoints, bounty, cp.Pos()});
}

// An item used on its cell may pay at once; what it paid is announced with
// the cell, from the counters themselves, so the rule stays in ItemUse.
void GameManager::ReceiveItem(const ItemCollected& item) {
  if (item.route == ItemCollected::Route::ItemMenu) {
    AddItemToMenu(item.type, 0, item.amount);
    return;
  }
  const int32_t white = whitePoints, dark = darkPoints, points = score;
  UseItem(item.type, item.team, item.cell, item.amount);
  const auto announce = [&](Earning::Counter counter, int32_t gained) {
    if (gained > 0) OnEarned.Invoke(Earning{counter, gained, item.cell});
  };
  announce(Earning::Counter::WhitePoints, whitePoints - white);
  announce(Earning::Counter::DarkPoints, darkPoints - dark);
  announce(Earning::Counter::Score, score - points);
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
    if (paused) KeepBestScore();
    if (paused && IsRunning()) OpenMenu();
  });
  backToken = engine.onBackRequested.Add([this] {
    if (IsRunning()) OpenMenu();
  });
}

bool GameManager::IsRunning() const { return GetEngine().time.timeScale > 0 && !runOver; }

void GameManager::OnStart() {
  ConnectTiles();
  PreferenceStore& store = GetEngine().prefs;
  ApplySound(store.GetText(prefs::kBackgroundAudio, prefs::kFalse) == prefs::kTrue);
  ads = store.GetText(prefs::kAdsEnabled, prefs::kTrue) == prefs::kTrue;
  bestScore = bestBefore = std::max(0, store.GetInteger(prefs::kBestScore, 0));
  // From outside: a checkpoint is 0 or a hundred up to the win.
  SetScore(std::clamp(store.GetInteger(prefs::kLastScore, 0), 0, MaxScore));
  SetWhitePoints(0);
  SetDarkPoints(store.GetInteger(prefs::kDarkPoints, 0));
  ApplySkins();
  if (upperBar && upperBar->SettingsMenuButton)
    upperBar->SettingsMenuButton->onPressed.Add([this] { OpenMenu(); });
  ListenToApplication();
  if (map) {
    auto spawnTable = std::make_unique<CustomScore>(GetEngine(), MaxScore);
    spawnTable->ReadData();
    map->Initialize(std::move(spawnTable));
  }
  if (score <= 0)
    LayOutFreshRun();
  else
    LoadLastGame();
  if (ai) ai->StartAI();
  Unpause();
}

void GameManager::ApplySound(bool on) {
  if (AudioBtn)
    if (auto* image = AudioBtn->FindBehaviour<UIImage>()) image->color = on ? kSoundOn : kSoundOff;
  if (!audioSource) return;
  if (on)
    audioSource->Play();
  else
    audioSource->Pause();
}

void GameManager::ApplySkins() {
  if (!map) return;
  PreferenceStore& store = GetEngine().prefs;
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

void GameManager::LayOutFreshRun() {
  if (StartGameUI) StartGameUI->SetActive(true);
  if (!map) return;
  map->SetKing();
  OpeningSpawn::PlaceItems(*map);
  StartRoutine(startSpawn());
}

Routine GameManager::startSpawn() {
  co_await WaitGameSeconds{OpeningSpawn::kPawnDelay};
  if (map) OpeningSpawn::PlacePawns(*map);
}

void GameManager::SetWhitePoints(int32_t value) {
  whitePoints = value;
  OnWhitePointsChange.Invoke(value);
  if (upperBar) SetLabel(upperBar->WhitePoints, value);
}

void GameManager::SetScore(int32_t value) {
  const int32_t old = score;
  bestScore = std::max(bestScore, value);
  if (old != 0) {
    // In 64 bits: a score at the top of the range must not wrap here.
    const int64_t reached = ((int64_t(value) + 1) / 100) * 100;
    const int64_t before = ((int64_t(old) + 1) / 100) * 100;
    if (before < reached) SaveLastGame(int32_t(reached));
  }
  score = value;
  OnScoreChanged.Invoke(value);
  ShowScore();
}

void GameManager::ShowScore() {
  if (!upperBar) return;
  SetLabel(upperBar->Score, score);
  upperBar->ShowBest(bestScore);
  upperBar->ShowProgress(float(score) / float(MaxScore));
}

void GameManager::KeepBestScore() {
  PreferenceStore& store = GetEngine().prefs;
  if (bestScore > store.GetInteger(prefs::kBestScore, 0)) store.SetInteger(prefs::kBestScore, bestScore);
}

void GameManager::SetDarkPoints(int32_t value) {
  OnDarkPointsChange.Invoke(value);  // listeners still read the old value
  GetEngine().prefs.SetInteger(prefs::kDarkPoints, value);
  darkPoints = value;
  if (upperBar) SetLabel(upperBar->DarkPoints, value);
}

void GameManager::Pause() {
  paused = true;
  if (blockadeUI) blockadeUI->SetActive(true);
  GetEngine().time.timeScale = 0;
  if (ai) ai->StopAI();
}

void GameManager::Unpause() {
  paused = false;
  if (blockadeUI) blockadeUI->SetActive(false);
  if (ShopShown()) return;  // the shop holds the game until it closes
  GetEngine().time.timeScale = 1;
  if (ai) ai->StartAI();
}

void GameManager::OpenMenu() {
  Pause();
  if (menuUI) menuUI->SetActive(true);
}

void GameManager::ToggleSound() {
  PreferenceStore& store = GetEngine().prefs;
  const bool wasOn = store.GetText(prefs::kBackgroundAudio, prefs::kFalse) == prefs::kTrue;
  store.SetText(prefs::kBackgroundAudio, wasOn ? prefs::kFalse : prefs::kTrue);
  ApplySound(!wasOn);
}

// Every piece dies without giving points, and the effects end.
void GameManager::EndRun() {
  KeepBestScore();
  for (ChessPiece* cp : GetScene().FindAll<ChessPiece>()) cp->Die(false);
  if (map) map->DestroyEffects();
}

void GameManager::GoToMenu() {
  backToMenu = true;
  EndRun();
  GetEngine().LoadScene("MainMenu");
}

// The king is lost. The board stands as the run left it, with no piece on
// it, while the summary shows over it; then the menu loads and keeps the
// summary until it is tapped away or its time is up. The clock is not
// stopped, so nothing of the run's timing changes; nothing moves either:
// no piece is left, the opponent stops and the board no longer scrolls.
void GameManager::EndGame() {
  if (backToMenu || runOver) return;
  runOver = true;
  if (ai) ai->StopAI();
  EndRun();
  if (!runSummary) {
    GetEngine().LoadScene("MainMenu");
    return;
  }
  ShowRunSummary();
  StartRoutine(leaveAfterSummary());
}

void GameManager::ShowRunSummary() {
  RunSummary::Numbers numbers;
  numbers.score = score;
  numbers.best = bestScore;
  numbers.newBest = bestScore > bestBefore;
  numbers.checkpoint = GetEngine().prefs.GetInteger(prefs::kLastScore, 0);
  runSummary->Show(numbers);
}

Routine GameManager::leaveAfterSummary() {
  co_await WaitRealSeconds{kSummaryOverBoardSeconds};
  if (runSummary) runSummary->HandOver(GetEngine().handOver);
  GetEngine().LoadScene("MainMenu");
}

void GameManager::Reward() {
  Unpause();
  if (fortuneWheel) fortuneWheel->Roll();
  if (ai) ai->StopAI();
}

void GameManager::EndRoll() {
  if (ai) ai->StartAI();
}

// A glide that ends after the king is lost scrolls and spawns nothing.
void GameManager::MoveMap(int32_t rows) {
  if (map && !runOver) map->MoveUp(rows);
}

void GameManager::GenerateOnScroll() {
  if (runOver) return;
  if (score >= MaxScore) {
    if (winGameWindow) winGameWindow->SetActive(true);
    GetEngine().prefs.SetInteger(prefs::kLastScore, 0);
    SetScore(0);
    SavedGameFile(GetEngine()).Delete();
    Pause();
  }
  if (!map) return;
  map->GenerateRandomCollectable(score, true, ads, kChooseCell, kChooseCell);
  map->GenerateRandomChessPiece(score, Team::Opponent, kChooseCell, kChooseCell);
}

// Written while score still holds the old value; the file stores
// "LastScore" itself, once the new file is safely on the disk.
void GameManager::SaveLastGame(int32_t checkpoint) {
  KeepBestScore();
  if (!map) return;
  const int32_t oldKingY = cameraHandler ? cameraHandler->OldKingY() : 0;
  const std::vector<std::string> items =
      bottomBar ? bottomBar->SaveItems() : std::vector<std::string>{};
  SavedGameFile(GetEngine())
      .Write(SavedGame::Lines(whitePoints, oldKingY, map->SaveTiles(), items), checkpoint);
}

// Every line is read before anything is restored: a broken file is kept
// aside and the run starts as if there were none.
void GameManager::LoadLastGame() {
  const SavedGameFile file(GetEngine());
  const std::optional<std::vector<std::string>> lines = file.Read();
  if (!lines || !map) return StartWithoutSavedGame();
  std::string error;
  const std::optional<SavedGame> saved =
      SavedGame::Read(*lines, {map->Width(), map->Height()}, GetEngine().culture, error);
  if (!saved) {
    file.SetAside(error);
    return StartWithoutSavedGame();
  }
  SetWhitePoints(saved->whitePoints);
  map->LoadTiles(saved->tiles);
  if (bottomBar && !bottomBar->LoadItems(saved->itemsIndex, *lines))
    GetEngine().log.Write("Saved game: the item bar could not take its lines");
  if (cameraHandler) cameraHandler->LoadCameraPos(saved->tiles.scrollCount, saved->oldKingY);
  for (ChessPiece* cp : GetScene().FindAll<ChessPiece>()) cp->SetOldPos(cp->Pos());
}

// The checkpoint is gone; the board stays as Initialize made it, with the
// king on the cell where it stands.
void GameManager::StartWithoutSavedGame() {
  SetScore(0);
  GetEngine().prefs.SetInteger(prefs::kLastScore, 0);
  if (map) map->SetKing();
}

void GameManager::AddItemToMenu(CollectableType type, int32_t cost, int32_t amount) {
  ItemUse(*this).AddItemToMenu(type, cost, amount);
}

bool GameManager::UseItem(CollectableType type, Int3 worldCell, int32_t amount) {
  return ItemUse(*this).UseItem(type, worldCell, amount);
}

void GameManager::UseItem(CollectableType type, Team team, Int2 cell, int32_t amount) {
  ItemUse(*this).UseItem(type, team, cell, amount);
}

// Before the run has started no balance has been announced: the prices
// keep the colour their labels were made with, as the first announcement
// finds them.
void GameManager::ConnectOffer(ItemButton& offer) {
  Ref<GameManager> self(this);
  offer.OnClick.Add([self](const ItemButton& b) {
    if (self) self->AddItemToMenu(b.type, b.cost, b.amount);
  });
  if (HasStarted()) offer.ShowBalances(whitePoints, darkPoints);
  // The setters announce before they store: the other balance is read, the
  // announced one taken as it comes.
  Ref<ItemButton> button(&offer);
  OnWhitePointsChange.Add([self, button](int32_t white) {
    if (self && button) button->ShowBalances(white, self->DarkPoints());
  });
  OnDarkPointsChange.Add([self, button](int32_t dark) {
    if (self && button) button->ShowBalances(self->WhitePoints(), dark);
  });
}

bool GameManager::ShopShown() const { return shopMenuUI && shopMenuUI->ActiveFlag(); }

// The game stands still while the shop is shown. Closing it lets the game
// go on only when the menu is not holding it paused, whether the menu
// paused it before the shop opened or while it was open.
void GameManager::OpenShopMenu() {
  if (!shopMenuUI) return;
  if (!shopMenuUI->ActiveFlag()) LazyPanel::FillAt(*shopMenuUI);
  shopMenuUI->SetActive(!shopMenuUI->ActiveFlag());
  if (ShopShown()) {
    GetEngine().time.timeScale = 0;
    if (ai) ai->StopAI();
    return;
  }
  if (paused) return;
  GetEngine().time.timeScale = 1;
  if (ai) ai->StartAI();
}

}  // namespace eg
