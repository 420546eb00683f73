// The run's score and currencies: their events, labels, stored values and payments.
#pragma once
#include <cstdint>
#include <functional>

#include "flow/Earning.h"
#include "engine/Event.h"
#include "engine/Int2.h"

namespace eg {

class Behaviour;
class ChessPiece;
class ItemButton;
class ShopBar;
struct GameParts;

// Score, WhitePoints and DarkPoints, and the best score of any run. Each
// setter announces the new value and writes the top bar; the Score setter
// also takes the checkpoint one point before each hundred.
class Currencies {
 public:
  static constexpr int32_t MaxScore = 2500;

  Event<int32_t> OnDarkPointsChange;
  Event<int32_t> OnScoreChanged;
  Event<int32_t> OnWhitePointsChange;
  // A bounty paid or an item collected on the board raised a counter.
  Event<const Earning&> OnEarned;
  // The checkpoint, with the hundred reached, while Score still holds the old value.
  std::function<void(int32_t)> takeCheckpoint;

  // The three counters at one moment.
  struct Counters {
    int32_t whitePoints = 0;
    int32_t darkPoints = 0;
    int32_t score = 0;
  };

  Currencies(Behaviour& host, const GameParts& parts) : host_(host), parts_(parts) {}

  int32_t WhitePoints() const { return whitePoints; }
  void SetWhitePoints(int32_t value);
  int32_t Score() const { return score; }
  void SetScore(int32_t value);
  int32_t DarkPoints() const { return darkPoints; }
  void SetDarkPoints(int32_t value);
  // The highest score of any run, kept under "BestScore"; never lowered.
  int32_t BestScore() const { return bestScore; }
  bool BestRaised() const { return bestScore > bestBefore; }  // since the run started
  Counters Now() const { return {whitePoints, darkPoints, score}; }

  // The counters as the stored preferences have them at the scene's start.
  // The checkpoint's score raises the best score only once its board is
  // back (ReachedOnResume): a start whose saved game is lost begins at 0.
  void Start();
  void ReachedOnResume();
  // The king is lost: the run's score stays as it ended and takes no more
  // checkpoints, whatever still arrives (a prize landing under the summary).
  void EndRun() { runEnded = true; }
  // Stores the best score when it has risen: at a checkpoint, at the end of
  // the run and when the game leaves the foreground, not at every point.
  void KeepBestScore();
  // The tiles' level follows the score from the first score set on.
  void ConnectTiles();

  // A price is paid only when the balance covers it.
  bool PayWhitePoints(int32_t cost);
  bool PayDarkPoints(int32_t cost);
  // An enemy killed in a fight pays a tenth of its cost.
  void PayBounty(const ChessPiece& cp);
  // Announces every counter that has risen since before, with the cell.
  void AnnounceEarnings(const Counters& before, Int2 cell);

  // A shop offer's price shows whether the balance covers it; announced:
  // the balances have been, so the offer takes them at once.
  void ShowBalancesOn(ItemButton& offer, bool announced);
  // The shop's labels follow the balances from its first showing.
  void FollowOn(ShopBar& bar);

 private:
  void ShowScore();

  Behaviour& host_;
  const GameParts& parts_;
  // Zero until Start sets them.
  int32_t whitePoints = 0;
  int32_t score = 0;
  int32_t darkPoints = 0;
  int32_t bestScore = 0;
  int32_t bestBefore = 0;  // the best score when the run started
  bool runEnded = false;
};

}  // namespace eg
