#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/Team.h"
#include "flow/SavedGameFile.h"
#include "items/CollectableType.h"
#include "items/ItemCollected.h"
#include "menus/SpriteBundle.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Int2.h"
#include "platform/Int3.h"

namespace eg {

class ChessPiece;
class SoundPlayer;
class EnemyAi;
class SceneObject;
class Map;
class UpperBar;

// The controller of the game scene: the run's score and currencies, the
// start of a run, pausing, and the way back to the menu.
class GameManager : public Behaviour {
 public:
  static constexpr int32_t MaxScore = 2500;
  static constexpr const char* kSavedGameFile = SavedGameFile::kFileName;
  static GameManager* Singleton;

  Event<int32_t> OnDarkPointsChange;
  Event<int32_t> OnScoreChanged;
  Event<int32_t> OnWhitePointsChange;
  std::vector<std::string> itemsSpritesBox;
  std::vector<std::string> itemsSpritesCircle;
  std::vector<SpriteBundle> spriteBundles;
  SceneObject* shopMenuUI = nullptr;
  SceneObject* blockadeUI = nullptr;
  SceneObject* menuUI = nullptr;
  SceneObject* StartGameUI = nullptr;
  SceneObject* AudioBtn = nullptr;
  SoundPlayer* audioSource = nullptr;
  SceneObject* winGameWindow = nullptr;
  std::vector<SoundClip> collectableItemsAudioClips;
  // The item bar's side of the saved game: its lines in bar order, and
  // restoring the bar from the line at itemsIndex to the last (false for a
  // malformed line). The bar is not in this scene yet: it saves no line.
  std::function<std::vector<std::string>()> saveItems = [] { return std::vector<std::string>{}; };
  std::function<bool(size_t itemsIndex, const std::vector<std::string>& lines)> loadItems =
      [](size_t, const std::vector<std::string>&) { return true; };

  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

  Map* GetMap() const { return map; }
  int32_t WhitePoints() const { return whitePoints; }
  void SetWhitePoints(int32_t value);
  int32_t Score() const { return score; }
  void SetScore(int32_t value);
  int32_t DarkPoints() const { return darkPoints; }
  void SetDarkPoints(int32_t value);
  bool Ads() const { return ads; }

  void Pause();
  void Unpause();
  void OpenMenu();
  // A run is going on: not paused by the menu, the shop or the start.
  bool IsRunning() const;
  void ToggleSound();
  void GoToMenu();
  void EndGame();
  void Reward();
  void EndRoll();

  // Scrolling and spawning after a camera step.
  void MoveMap();
  void GenerateOnScroll();

  // Every item the player receives, and every use of one.
  void AddItemToMenu(CollectableType type, int32_t cost, int32_t amount);
  bool UseItem(CollectableType type, Int3 worldCell, int32_t amount);
  void UseItem(CollectableType type, Team team, Int2 cell, int32_t amount);

 private:
  void ListenToBoard();
  void ConnectTiles();
  void PayBounty(const ChessPiece& cp);
  void ReceiveItem(const ItemCollected& item);
  void ApplySound(bool on);
  void ApplySkins();
  void LayOutFreshRun();
  void LeaveRun();
  void ListenToApplication();
  // The saved game: written at each checkpoint, read at the start of a resumed run.
  void SaveLastGame(int32_t checkpoint);
  void LoadLastGame();
  void StartWithoutSavedGame();
  Routine startSpawn();

  Map* map = nullptr;
  UpperBar* upperBar = nullptr;
  EnemyAi* ai = nullptr;
  bool backToMenu = false;
  Event<bool>::Token appPauseToken = 0;
  Event<>::Token backToken = 0;
  bool ads = true;
  int32_t whitePoints = 0;
  int32_t score = 0;
  int32_t darkPoints = 0;
};

}  // namespace eg
