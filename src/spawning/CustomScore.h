// The spawn table: score bands with their piece and item rows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "types/CollectableType.h"
#include "engine/Rgba.h"

namespace eg {

class Engine;
class Random;

// The spawn table: score bands, each with weighted piece rows and item rows,
// read from the text resource "spawns".
//
// Storage: bands and rows live in vectors of unique_ptr, so a pointer handed
// out by a query stays valid until the table is read again or destroyed.
// Rows are stored const: once inserted they never change.
class CustomScore {
 public:
  // One piece row: a formation and the speed range of its pieces.
  class PieceKey {
   public:
    PieceKey(Rgba color, float percentage, std::string formation, float minSpeed, float maxSpeed,
             float minGear, float maxGear);

    Rgba Color;
    float Percentage;  // cumulative selection threshold
    std::string Formation;
    float MinSpeed;  // move time range
    float MaxSpeed;
    float MinGear;  // wait time range
    float MaxGear;
  };

  // One item row: the kind and the amount each item of it carries.
  class CollectableKey {
   public:
    CollectableKey(Rgba color, CollectableType type, float percentage, int32_t amount);

    Rgba Color;
    float Percentage;  // cumulative selection threshold
    int32_t Amount;
    CollectableType Type;
  };

  // One score band: covers scores up to Percentage × maxScore.
  class ScoreKey {
   public:
    ScoreKey(Rgba color, float percentage);
    // A copy has rows of its own.
    ScoreKey(const ScoreKey& other);
    ScoreKey(ScoreKey&&) = default;
    ScoreKey& operator=(const ScoreKey&) = delete;
    ScoreKey& operator=(ScoreKey&&) = default;

    Rgba Color;
    float Percentage;
    int32_t MinPiecesSpawn = 1;
    int32_t MaxPiecesSpawn = 1;
    int32_t MinCollectableSpawn = 1;
    int32_t MaxCollectableSpawn = 1;

    // Insert in ascending Percentage, behind rows of equal Percentage.
    int AddPieceKey(PieceKey key);
    int AddCollectableKey(CollectableKey key);

    // One draw of random.Value(); the first row whose threshold is at least
    // the draw, or nullptr when the draw is above every threshold.
    const PieceKey* GetPieceKeyFromScore(Random& random) const;
    const CollectableKey* GetCollectableKeyFromScore(Random& random) const;

    void Clear();

    size_t PieceKeyCount() const { return pieceKeys.size(); }
    const PieceKey& PieceKeyAt(size_t index) const { return *pieceKeys[index]; }
    size_t CollectableKeyCount() const { return collectableKeys.size(); }
    const CollectableKey& CollectableKeyAt(size_t index) const { return *collectableKeys[index]; }

   private:
    std::vector<std::unique_ptr<const PieceKey>> pieceKeys;
    std::vector<std::unique_ptr<const CollectableKey>> collectableKeys;
  };

  // What a row may hold. A table comes from outside, so the reader refuses a
  // band or row beyond these with one log line naming its line: a count of
  // two billion formations of "_" would search for free cells for ever.
  static constexpr int32_t kMaxSpawnCount = 64;  // formations or items a call, either sign
  static constexpr size_t kMaxFormationLength = 128;
  static constexpr float kMaxSeconds = 600;  // move and wait times, from 0
  static constexpr int32_t kMaxAmount = 100000;

  // The engine gives the resource, the log and the random numbers; maxScore
  // is the score that wins the run.
  explicit CustomScore(Engine& engine, int32_t maxScore = 2500);
  CustomScore(const CustomScore&) = delete;
  CustomScore& operator=(const CustomScore&) = delete;
  ~CustomScore();

  // Empties the table and reads "spawns" into it. A missing resource leaves
  // it empty; a malformed one stops at the first bad line with one log line,
  // keeping what was inserted before. A band or row beyond the limits above
  // is left out with one log line, and the reading goes on. Every new board
  // reads the same text: the last text read cleanly on this thread is kept,
  // and a table let go hands its bands of it back (unless changed since),
  // for the next table to take instead of parsing again.
  void ReadData();
  // Reads "spawns" ahead, before any board wants it (at start-up), so that
  // the first board takes a clean reading instead of parsing the text in
  // the frame it starts; nothing is logged, and a faulty text is left for
  // that board to read and report as ever.
  static void ReadAhead(Engine& engine);
  // Empties the table and reads text as ReadData reads the resource, with
  // source naming it in the log lines. False after an error or a refusal.
  bool ReadText(const std::string& text, std::string_view source);

  // The first band whose bound the score does not exceed. Above every band:
  // logs an error and returns the last band; an empty table logs it too and gives nullptr.
  const ScoreKey* GetKeyFromScore(int32_t score) const;

  // Insert in ascending Percentage, behind bands of equal Percentage.
  int AddKey(ScoreKey key);

  size_t KeyCount() const { return scoreKeys.size(); }
  const ScoreKey& KeyAt(size_t index) const { return *scoreKeys[index]; }
  int32_t MaxScore() const { return maxScore; }

 private:
  void Clear();

  Engine* engine;
  int32_t maxScore;
  std::vector<std::unique_ptr<ScoreKey>> scoreKeys;
  uint64_t cleanGeneration = 0;  // scoreKeys are that clean reading, as read; 0: not one
  bool quiet = false;  // reading ahead: nothing goes to the log
};

}  // namespace eg
