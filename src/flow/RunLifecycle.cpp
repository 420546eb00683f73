// The run from its start to its end: the fresh start, the win, the way back to the menu.
#include "flow/RunLifecycle.h"

#include "board/ChessPiece.h"
#include "board/GridCells.h"
#include "board/Map.h"
#include "board/OpeningSpawn.h"
#include "flow/Currencies.h"
#include "flow/GameParts.h"
#include "flow/GameUi.h"
#include "flow/PauseState.h"
#include "flow/SavedGameFile.h"
#include "menus/RunSummary.h"
#include "types/PrefKeys.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Saturating.h"

namespace eg {

namespace {
constexpr const char* kMenuScene = "MainMenu";
}  // namespace

void RunLifecycle::ListenToSummary() {
  if (!parts_.runSummary) return;
  Ref<Behaviour> host(&host_);
  parts_.runSummary->OnDismissed.Add([this, host] {
    if (host && runOver) host->GetEngine().LoadScene(kMenuScene);
  });
}

bool RunLifecycle::LayOutFreshRun() {
  ui_.ShowStart();
  if (!parts_.map) return false;
  parts_.map->SetKing();
  OpeningSpawn::PlaceItems(*parts_.map);
  return true;
}

// Every piece dies without giving points, and the effects end.
void RunLifecycle::EndRun() {
  currencies_.KeepBestScore();
  for (ChessPiece* cp : host_.GetScene().FindAll<ChessPiece>()) cp->Die(false);
  if (parts_.map) parts_.map->DestroyEffects();
}

void RunLifecycle::GoToMenu() {
  backToMenu = true;
  EndRun();
  host_.GetEngine().LoadScene(kMenuScene);
}

// The king is lost. The board stands as the run left it, with no piece on
// it, while the summary shows over it; then the menu loads and keeps the
// summary until it is tapped away or its time is up. The clock is not
// stopped, so nothing of the run's timing changes; nothing moves either:
// no piece is left, the opponent stops and the board no longer scrolls.
void RunLifecycle::EndGame() {
  if (backToMenu || runOver) return;
  runOver = true;
  CountFinishedRun();
  currencies_.EndRun();
  pause_.Hold(PauseHolder::RunOver);
  EndRun();
  if (!parts_.runSummary) {
    host_.GetEngine().LoadScene(kMenuScene);
    return;
  }
  ShowRunSummary();
  host_.StartRoutine(leaveAfterSummary());
}

void RunLifecycle::ShowRunSummary() {
  RunSummary::Numbers numbers;
  numbers.score = currencies_.Score();
  numbers.best = currencies_.BestScore();
  numbers.newBest = currencies_.BestRaised();
  numbers.checkpoint = host_.GetEngine().prefs.GetInteger(prefs::kLastScore, 0);
  parts_.runSummary->Show(numbers);
}

Routine RunLifecycle::leaveAfterSummary() {
  co_await WaitRealSeconds{kSummaryOverBoardSeconds};
  Engine& engine = host_.GetEngine();
  if (parts_.runSummary) parts_.runSummary->HandOver(engine.handOver);
  engine.LoadScene(kMenuScene);
}

// A run lost or won, never one quit: the ads' grace counts them.
void RunLifecycle::CountFinishedRun() {
  PreferenceStore& store = host_.GetEngine().prefs;
  store.SetInteger(prefs::kFinishedRuns, SaturatingAdd(store.GetInteger(prefs::kFinishedRuns, 0), 1));
}

void RunLifecycle::MoveMap(int32_t rows) {
  if (parts_.map && !runOver) parts_.map->MoveUp(rows);
}

void RunLifecycle::GenerateOnScroll(bool ads) {
  if (runOver) return;
  if (currencies_.Score() >= currencies_.MaxScore) Win();
  Map* map = parts_.map;
  if (!map) return;
  const int32_t score = currencies_.Score();
  map->GenerateRandomCollectable(score, true, ads, kChooseCell, kChooseCell);
  map->GenerateRandomChessPiece(score, Team::Opponent, kChooseCell, kChooseCell);
}

// The win leaves no checkpoint and no saved game, and holds the game still
// under its window.
void RunLifecycle::Win() {
  ui_.ShowWin();
  CountFinishedRun();
  Engine& engine = host_.GetEngine();
  engine.prefs.SetInteger(prefs::kLastScore, 0);
  currencies_.SetScore(0);
  SavedGameFile(engine).Delete();
  pause_.Hold(PauseHolder::Win);
}

}  // namespace eg
