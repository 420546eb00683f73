// The run from its start to its end: the fresh start, the win, the way back to the menu.
#pragma once
#include <cstdint>

#include "engine/Routine.h"

namespace eg {

class Behaviour;
class Currencies;
class GameUi;
class PauseState;
struct GameParts;

// The layout of a fresh run, the win, and the two ends of a run: the king
// lost, with the run's summary over the board, or the player leaving
// through the menu. A resumed run starts from Checkpoints.
class RunLifecycle {
 public:
  // The lost run's summary shows this long over the board before the menu loads.
  static constexpr float kSummaryOverBoardSeconds = 1;

  RunLifecycle(Behaviour& host, const GameParts& parts, Currencies& currencies, PauseState& pause,
               const GameUi& ui)
      : host_(host), parts_(parts), currencies_(currencies), pause_(pause), ui_(ui) {}

  // Tapping the summary away after the run loads the menu at once.
  void ListenToSummary();
  // The start overlay, the king where it stands and the opening items;
  // true when there is a board for the first pawns to come to.
  bool LayOutFreshRun();

  // The king is lost: the summary shows over the board until the menu loads.
  bool RunOver() const { return runOver; }
  void GoToMenu();
  void EndGame();

  // A glide that ends after the king is lost scrolls and spawns nothing.
  void MoveMap(int32_t rows);
  // The win at the winning score, then one draw of items and of enemies.
  void GenerateOnScroll(bool ads);

 private:
  void EndRun();
  void ShowRunSummary();
  Routine leaveAfterSummary();
  void Win();
  void CountFinishedRun();

  Behaviour& host_;
  const GameParts& parts_;
  Currencies& currencies_;
  PauseState& pause_;
  const GameUi& ui_;
  bool backToMenu = false;
  bool runOver = false;
};

}  // namespace eg
