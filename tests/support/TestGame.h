#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "types/PieceType.h"
#include "types/CollectableType.h"
#include "engine/Audio.h"
#include "engine/Engine.h"

namespace eg {

class ChessPiece;
class Collectable;
class EnemyAi;
class GameManager;
class King;
class Map;

// A headless game for tests: an engine with a fresh data folder, the real
// scenes, and helpers to set up positions and to act as the player would.
class TestGame {
 public:
  struct Options {
    uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 2340;
    std::string culture = "en-US";
    bool keepDataDir = false;
    // Another game's data folder, as a new start of the application finds it;
    // empty for a fresh one.
    std::filesystem::path dataDir;
    std::shared_ptr<FileStore> fileStore;  // instead of the data folder, when set
    // The house ads, as a player gets them; else a silent network that a
    // test drives through engine().ads.events.
    bool houseAds = false;
    // Advertising settings as the command line gives them ("appkey", ...).
    std::vector<std::pair<std::string, std::string>> adSettings;
  };
  TestGame() : TestGame(Options{}) {}
  explicit TestGame(const Options& options);
  ~TestGame();

  Engine& engine() { return *engine_; }
  RecordingAudioSink& sounds() { return sounds_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Loads the game scene and runs its first frame (every start handler);
  // a new run's start window is closed, as its Play button does.
  void StartGame();
  // The same, leaving a new run's start window up: it holds the game.
  void StartGameUnderStartWindow();
  // Loads the menu scene and runs its first frame.
  void StartMenu();
  // A checkpoint to resume from: "LastScore" and a saved game with the king
  // alone, on the cell where a run starts.
  void StageSavedGame(int32_t checkpoint);
  Scene& scene();
  Map& map();
  GameManager& manager();
  King& king();
  EnemyAi& ai();

  void Frames(int count);
  void Seconds(double seconds);  // whole frames of 1/60 s, rounded up
  // After the king is lost: the frames the run's summary shows over the
  // board, up to the frame that loads the menu.
  void SeeRunSummaryOverBoard();

  // Removes every piece but the king, and the opponent's pending decisions.
  void ClearPieces();
  void ClearItems();
  ChessPiece& Place(PieceType type, int team, int x, int y, float moveTime = 1,
                    float waitTime = 1);
  Collectable& PlaceItem(CollectableType kind, int amount, int x, int y);

  // The player's pointer, at world points.
  void Press(float x, float y);
  void MoveTo(float x, float y);
  void Release(float x, float y);
  void Drag(float fromX, float fromY, float toX, float toY);
  // Presses and releases on the centre of the active UI element of that name.
  void Click(const std::string& name);

 private:
  Vec3 ToScreen(float x, float y);
  std::filesystem::path dataDir_;
  bool keepDataDir_;
  RecordingAudioSink sounds_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace eg
