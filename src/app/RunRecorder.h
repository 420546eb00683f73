#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "app/RunRecord.h"
#include "engine/Int2.h"
#include "engine/Ref.h"
#include "types/CollectableType.h"

namespace eg {

class ChessPiece;
class Engine;
class GameManager;
class ItemButton;
class ItemHolder;
class Map;
class Scene;
struct Fight;

// Watches one run for its RunRecord. It only listens to what the game
// reports (the board's fights, removals and pickups, the currencies'
// changes, the wheel's prizes, the shop's presses, the ad network's
// events) and looks at the score, the bar and the moving enemies before
// every frame; it changes nothing, so a run plays the same with it or not.
// Call Observe before every frame and once after the last.
class RunRecorder {
 public:
  explicit RunRecorder(Engine& engine);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  void Observe();
  // What was seen so far; the player's summary fills in the rest.
  RunRecord Record() const;

 private:
  void Start(GameManager& gm, Map& map);
  void ListenToBoard(Map& map);
  void ListenToRun(GameManager& gm);
  void ListenToShop(Scene& scene, GameManager& gm);
  void Sample(GameManager& gm, Map& map);
  void NoteSetOuts(const Map& map);
  void NoteSpentIcons(const GameManager& gm);
  void OnFight(const Fight& fight, const Map& map);
  void OnCurrency(RunRecord::Currency& c, int32_t& last, int32_t value);
  int32_t BandOf(int32_t score) const;
  int32_t Score() const;

  Engine& engine_;
  RunRecord record_;
  bool started_ = false;
  bool over_ = false;
  int sceneLoad_ = 0;
  Ref<GameManager> gm_;
  double nextSample_ = RunRecord::kSampleSeconds;
  int32_t lastWhite_ = 0;
  int32_t lastDark_ = 0;
  // The last fall of a balance, for the shop's press that caused it.
  bool charged_ = false;
  int32_t charge_ = 0;
  // Where each moving enemy set out from, as a world cell.
  std::unordered_map<const ChessPiece*, Int2> setOut_;
  std::vector<std::pair<Ref<ItemHolder>, CollectableType>> icons_;
  bool shopHeard_ = false;
  RunRecord::Tally removed_;  // the player's pieces that left the board
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace eg
