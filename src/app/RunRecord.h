#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Int2.h"

namespace eg {

// What one run did, for the balance lab: written as one line of JSON at the
// end of an autoplay run (--record) and read by scripts/balance-report.
// Names are the dump's (piece types, item kinds), keys in a fixed order and
// tallies sorted by name, so a seeded run writes the same bytes every time.
struct RunRecord {
  using Tally = std::map<std::string, int32_t>;

  // The king's end in a fight: who took it, from where (the cell the taker
  // set out from, less the king's cell), at what score.
  struct KingTaken {
    std::string by;
    std::optional<Int2> from;
    int32_t score = 0;
    int32_t band = 0;
    double gameSeconds = 0;
  };
  struct Currency {
    int64_t earned = 0;
    int64_t spent = 0;
    int32_t held = 0;  // at the end
  };
  struct Ads {
    int32_t interstitials = 0;  // opened
    int32_t rewarded = 0;       // opened
    int32_t rewards = 0;        // watched to their end
  };

  static constexpr double kSampleSeconds = 10;
  static constexpr int32_t kCheckpointEvery = 100;

  uint64_t seed = 0;
  std::string end = "playing";  // "playing", "king-lost" or "won", as the summary line
  int32_t score = 0;
  int32_t deepestRow = 0;
  double gameSeconds = 0;
  int64_t frames = 0;
  // The score at kSampleSeconds, twice that, … of game time, while the run lasted.
  std::vector<int32_t> scoreOverTime;
  // The game seconds at which the score first reached 100, 200, …
  std::vector<double> checkpointSeconds;
  // The spawn table's band of the final score, and every band's top score.
  int32_t band = 0;
  std::vector<int32_t> bandTops;
  std::optional<KingTaken> kingTaken;
  Tally piecesLost;        // the player's, killed in a fight
  Tally piecesLeftBehind;  // the player's, scrolled off the board
  Tally enemiesTaken;      // killed in a fight or by a bomb
  Tally itemsCollected;    // from the board
  Tally itemsUsed;         // bar icons spent on the board
  Tally itemsBought;       // in the shop
  Tally itemsWon;          // on the wheel
  Currency whitePoints;
  Currency darkPoints;
  int32_t spins = 0;
  std::vector<std::pair<std::string, int32_t>> wheelPrizes;  // kind and amount, in turn
  Ads ads;
  // What dark points buy, as this build sells it: each skin with a price and
  // the remove-ads offer ("RemoveAds").
  std::vector<std::pair<std::string, int32_t>> darkPrices;

  std::string ToJson() const;
};

}  // namespace eg
