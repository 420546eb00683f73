#include "flow/GameManager.h"

#include <algorithm>

#include "ai/EnemyAi.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "flow/PrefKeys.h"
#include "menus/UpperBar.h"
#include "platform/Engine.h"
#include "platform/SoundPlayer.h"
#include "platform/UIButton.h"
#include "platform/UIGraphic.h"

namespace eg {

GameManager* GameManager::Singleton = nullptr;

namespace {
constexpr Rgba kSoundOn{1, 1, 1, 1};
constexpr Rgba kSoundOff{0.5f, 0.5f, 0.5f, 1};

void SetLabel(UIText* label, int32_t value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

void GameManager::OnCreate() {
  Singleton = this;
  Scene& scene = GetScene();
  map = scene.FindFirst<Map>(true);
  upperBar = scene.FindFirst<UpperBar>(true);
  ai = scene.FindFirst<EnemyAi>(true);
  Pause();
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
    if (paused && IsRunning()) OpenMenu();
  });
  backToken = engine.onBackRequested.Add([this] {
    if (IsRunning()) OpenMenu();
  });
}

bool GameManager::IsRunning() const { return GetEngine().time.timeScale > 0; }

void GameManager::OnStart() {
  PreferenceStore& store = GetEngine().prefs;
  ApplySound(store.GetText(prefs::kBackgroundAudio, prefs::kFalse) == prefs::kTrue);
  ads = store.GetText(prefs::kAdsEnabled, prefs::kTrue) == prefs::kTrue;
  // From outside: a checkpoint is 0 or a hundred up to the win.
  SetScore(std::clamp(store.GetInteger(prefs::kLastScore, 0), 0, MaxScore));
  SetWhitePoints(0);
  SetDarkPoints(store.GetInteger(prefs::kDarkPoints, 0));
  ApplySkins();
  if (upperBar && upperBar->SettingsMenuButton)
    upperBar->SettingsMenuButton->onPressed.Add([this] { OpenMenu(); });
  ListenToApplication();
  if (map) map->Initialize();
  if (score <= 0) LayOutFreshRun();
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
  map->GenerateCollectable(CollectableType::CpPawn, 1, 3, 5);
  map->GenerateCollectable(CollectableType::CpPawn, 1, 4, 5);
  map->GenerateCollectable(CollectableType::WarmGears_S, 1, 2, 4);
  map->GenerateCollectable(CollectableType::WarmBoots_S, 1, 5, 4);
  StartRoutine(startSpawn());
}

Routine GameManager::startSpawn() {
  co_await WaitGameSeconds{1.25};
  static constexpr Int2 kCells[] = {{0, 22}, {2, 21}, {3, 20}, {4, 20}, {5, 21}, {7, 22}};
  for (Int2 c : kCells)
    if (map) map->GenerateChessPiece(PieceType::Pawn, c.x, c.y, 1, 1.8f, 1.8f);
}

void GameManager::SetWhitePoints(int32_t value) {
  whitePoints = value;
  OnWhitePointsChange.Invoke(value);
  if (upperBar) SetLabel(upperBar->WhitePoints, value);
}

void GameManager::SetScore(int32_t value) {
  const int32_t old = score;
  if (old != 0) {
    const int32_t reached = ((value + 1) / 100) * 100;
    const int32_t before = ((old + 1) / 100) * 100;
    if (before < reached) GetEngine().prefs.SetInteger(prefs::kLastScore, reached);
  }
  score = value;
  OnScoreChanged.Invoke(value);
  if (upperBar) SetLabel(upperBar->Score, value);
}

void GameManager::SetDarkPoints(int32_t value) {
  OnDarkPointsChange.Invoke(value);  // listeners still read the old value
  GetEngine().prefs.SetInteger(prefs::kDarkPoints, value);
  darkPoints = value;
  if (upperBar) SetLabel(upperBar->DarkPoints, value);
}

void GameManager::Pause() {
  if (blockadeUI) blockadeUI->SetActive(true);
  GetEngine().time.timeScale = 0;
  if (ai) ai->StopAI();
}

void GameManager::Unpause() {
  if (blockadeUI) blockadeUI->SetActive(false);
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

void GameManager::LeaveRun() {
  for (ChessPiece* cp : GetScene().FindAll<ChessPiece>()) cp->Die(false);
  GetEngine().LoadScene("MainMenu");
}

void GameManager::GoToMenu() {
  backToMenu = true;
  LeaveRun();
}

void GameManager::EndGame() {
  if (backToMenu) return;
  LeaveRun();
}

void GameManager::Reward() {
  Unpause();
  if (ai) ai->StopAI();
}

void GameManager::EndRoll() {
  if (ai) ai->StartAI();
}

void GameManager::MoveMap() {
  if (map) map->MoveUp();
}

void GameManager::GenerateOnScroll() {
  if (score >= MaxScore) {
    if (winGameWindow) winGameWindow->SetActive(true);
    GetEngine().prefs.SetInteger(prefs::kLastScore, 0);
    SetScore(0);
    if (GetEngine().files.Exists(kSavedGameFile)) GetEngine().files.Delete(kSavedGameFile);
    Pause();
  }
  if (!map) return;
  map->GenerateRandomCollectable(score, true, ads, -1, -1);
  map->GenerateRandomChessPiece(score, 1, -1, -1);
}

void GameManager::AddItemToMenu(CollectableType, int32_t, int32_t) {}

bool GameManager::UseItem(CollectableType, Int3, int32_t) { return false; }

void GameManager::UseItem(CollectableType, int32_t, Int2, int32_t) {}

}  // namespace eg
