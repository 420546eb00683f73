#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "types/Team.h"
#include "flow/Earning.h"
#include "flow/SavedGameFile.h"
#include "types/CollectableType.h"
#include "items/ItemCollected.h"
#include "items/ShopOffer.h"
#include "types/SpriteBundle.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Int2.h"
#include "engine/Int3.h"

namespace eg {

class ChessPiece;
class SoundPlayer;
class EnemyAi;
class SceneObject;
class Map;
class UpperBar;
class MiniShop;
class FortuneWheel;
class CameraHandler;
class ItemButton;
class AdsInitializer;
class RunSummary;
class King;

// The controller of the game scene: the run's score and currencies, the
// start of a run, pausing, and the way back to the menu.
class GameManager : public Behaviour {
 public:
  static constexpr int32_t MaxScore = 2500;
  // The lost run's summary shows this long over the board before the menu loads.
  static constexpr float kSummaryOverBoardSeconds = 1;
  static constexpr const char* kSavedGameFile = SavedGameFile::kFileName;
  static GameManager* Singleton;

  Event<int32_t> OnDarkPointsChange;
  Event<int32_t> OnScoreChanged;
  Event<int32_t> OnWhitePointsChange;
  // A bounty paid or an item collected on the board raised a counter.
  Event<const Earning&> OnEarned;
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
  // What the shop sells, in the order its panel shows it: known before the
  // panel is made, which is when it is first shown.
  std::vector<ShopOffer> shopOffers;

  // The scene's parts, handed over by its builder so that OnCreate need not
  // look through the whole scene for each; one left out is looked for.
  struct Parts {
    Map* map = nullptr;
    UpperBar* upperBar = nullptr;
    EnemyAi* ai = nullptr;
    King* king = nullptr;
    MiniShop* bottomBar = nullptr;
    AdsInitializer* adsInitializer = nullptr;
    FortuneWheel* fortuneWheel = nullptr;
    RunSummary* runSummary = nullptr;
    CameraHandler* cameraHandler = nullptr;
  };
  Parts parts;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

  Map* GetMap() const { return map; }
  MiniShop* BottomBar() const { return bottomBar; }
  FortuneWheel* Wheel() const { return fortuneWheel; }
  int32_t WhitePoints() const { return whitePoints; }
  void SetWhitePoints(int32_t value);
  int32_t Score() const { return score; }
  void SetScore(int32_t value);
  int32_t DarkPoints() const { return darkPoints; }
  void SetDarkPoints(int32_t value);
  // The highest score of any run, kept under "BestScore"; never lowered.
  int32_t BestScore() const { return bestScore; }
  bool Ads() const { return ads; }

  void Pause();
  void Unpause();
  void OpenMenu();
  // A run is going on: not paused by the menu, the shop or the start, and
  // its king not lost.
  bool IsRunning() const;
  // The king is lost: the summary shows over the board until the menu loads.
  bool RunOver() const { return runOver; }
  void ToggleSound();
  void GoToMenu();
  void EndGame();
  void Reward();
  void EndRoll();

  // Scrolling and spawning after a camera step.
  void MoveMap(int32_t rows = 1);
  void GenerateOnScroll();

  // Every item the player receives, and every use of one (ItemUse).
  void AddItemToMenu(CollectableType type, int32_t cost, int32_t amount);
  bool UseItem(CollectableType type, Int3 worldCell, int32_t amount);
  void UseItem(CollectableType type, Team team, Int2 cell, int32_t amount);
  // Shows or hides the item shop; the game stands still while it is shown.
  void OpenShopMenu();
  bool ShopShown() const;
  // An offer of the shop, as its panel is made: a press buys it, and its
  // price shows whether the balance covers it.
  void ConnectOffer(ItemButton& offer);

 private:
  friend class ItemUse;
  void ListenToItems();
  void ListenToBoard();
  void ConnectTiles();
  void PayBounty(const ChessPiece& cp);
  void ReceiveItem(const ItemCollected& item);
  void ApplySound(bool on);
  void ApplySkins();
  void LayOutFreshRun();
  void EndRun();
  void ShowRunSummary();
  Routine leaveAfterSummary();
  void ShowScore();
  // Stores the best score when it has risen: at a checkpoint, at the end of
  // the run and when the game leaves the foreground, not at every point.
  void KeepBestScore();
  void ListenToApplication();
  // The saved game: written at each checkpoint, read at the start of a resumed run.
  void SaveLastGame(int32_t checkpoint);
  void LoadLastGame();
  void StartWithoutSavedGame();
  Routine startSpawn();

  Map* map = nullptr;
  UpperBar* upperBar = nullptr;
  EnemyAi* ai = nullptr;
  MiniShop* bottomBar = nullptr;
  AdsInitializer* adsInitializer = nullptr;
  FortuneWheel* fortuneWheel = nullptr;
  RunSummary* runSummary = nullptr;
  CameraHandler* cameraHandler = nullptr;  // found once: a checkpoint would look through every tile
  bool paused = false;  // by Pause, until Unpause
  bool backToMenu = false;
  bool runOver = false;
  Event<bool>::Token appPauseToken = 0;
  Event<>::Token backToken = 0;
  bool ads = true;
  int32_t whitePoints = 0;
  int32_t score = 0;
  int32_t darkPoints = 0;
  int32_t bestScore = 0;
  int32_t bestBefore = 0;  // the best score when the run started
};

}  // namespace eg
