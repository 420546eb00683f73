#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "flow/Checkpoints.h"
#include "flow/Currencies.h"
#include "flow/Earning.h"
#include "flow/GameParts.h"
#include "flow/GameUi.h"
#include "flow/ItemUse.h"
#include "flow/PauseState.h"
#include "flow/RunLifecycle.h"
#include "flow/SavedGameFile.h"
#include "types/CollectableType.h"
#include "types/SpriteBundle.h"
#include "types/Team.h"
#include "items/ShopOffer.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Int2.h"
#include "engine/Int3.h"

namespace eg {

class FortuneWheel;
class ItemButton;
class Map;
class MiniShop;

// The controller of the game scene and its face: what the scene's builder,
// its buttons and the game's other folders call. Each job is a part of its
// own, which this wires to the scene: PauseState (who holds the game
// still), Currencies (the score, the currencies, payments), RunLifecycle
// (a fresh start, the win, the run's end), Checkpoints (the saved game),
// ItemUse (every item received and used) and GameUi (the windows shown);
// RunListeners attaches the run's answers to what the scene reports.
class GameManager : public Behaviour {
 public:
  static constexpr int32_t MaxScore = Currencies::MaxScore;
  static constexpr float kSummaryOverBoardSeconds = RunLifecycle::kSummaryOverBoardSeconds;
  static constexpr const char* kSavedGameFile = SavedGameFile::kFileName;
  static GameManager* Singleton;
  using Parts = GameParts;

 private:
  // Declared ahead of the events below, which are the currencies' own.
  GameParts found;  // handed over by the builder, or looked for, at OnCreate
  GameUi ui;
  PauseState pauseState{*this, found, ui};
  Currencies currencies{*this, found};
  Checkpoints checkpoints{*this, found, currencies};
  RunLifecycle run{*this, found, currencies, pauseState, ui};

 public:
  Event<int32_t>& OnDarkPointsChange = currencies.OnDarkPointsChange;
  Event<int32_t>& OnScoreChanged = currencies.OnScoreChanged;
  Event<int32_t>& OnWhitePointsChange = currencies.OnWhitePointsChange;
  Event<const Earning&>& OnEarned = currencies.OnEarned;
  std::vector<std::string> itemsSpritesBox;
  std::vector<std::string> itemsSpritesCircle;
  std::vector<SpriteBundle> spriteBundles;
  std::vector<SoundClip> collectableItemsAudioClips;
  // What the shop sells, in the order its panel shows it: known before the
  // panel is made, which is when it is first shown.
  std::vector<ShopOffer> shopOffers;
  // The scene's parts, as its builder hands them over.
  Parts parts;

  GameManager();
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

  // The windows and controls, which the builder sets.
  GameUi& Ui() { return ui; }
  const GameUi& Ui() const { return ui; }
  Map* GetMap() const { return found.map; }
  MiniShop* BottomBar() const { return found.bottomBar; }
  FortuneWheel* Wheel() const { return found.fortuneWheel; }
  int32_t WhitePoints() const { return currencies.WhitePoints(); }
  void SetWhitePoints(int32_t value) { currencies.SetWhitePoints(value); }
  int32_t Score() const { return currencies.Score(); }
  void SetScore(int32_t value) { currencies.SetScore(value); }
  int32_t DarkPoints() const { return currencies.DarkPoints(); }
  void SetDarkPoints(int32_t value) { currencies.SetDarkPoints(value); }
  int32_t BestScore() const { return currencies.BestScore(); }
  bool Ads() const { return ads; }

  // The holder takes the game, or lets it go (PauseState says the rule).
  void Pause(PauseHolder holder);
  void Unpause(PauseHolder holder);
  std::vector<PauseHolder> PauseHolders() const { return pauseState.Holders(); }
  void OpenMenu();
  // A run is going on: no holder stops the clock, and its king is not lost.
  bool IsRunning() const;
  bool RunOver() const { return run.RunOver(); }
  void ToggleSound();
  void GoToMenu();
  void EndGame();
  void Reward();
  void EndRoll();
  // A rewarded ad closed before its reward: the pause window takes the hold.
  void RewardDeclined();
  // The start window of a new run is closed: the run begins.
  void CloseStart();

  // Scrolling and spawning after a camera step.
  void MoveMap(int32_t rows = 1);
  void GenerateOnScroll();

  // Every item the player receives, and every use of one.
  void AddItemToMenu(CollectableType type, int32_t cost, int32_t amount);
  bool UseItem(CollectableType type, Int3 worldCell, int32_t amount);
  void UseItem(CollectableType type, Team team, Int2 cell, int32_t amount);
  // Shows or hides the item shop; the game stands still while it is shown.
  void OpenShopMenu();
  bool ShopShown() const { return ui.ShopShown(); }
  // An offer of the shop, as its panel is made: a press buys it, and its
  // price shows whether the balance covers it.
  void ConnectOffer(ItemButton& offer);

 private:
  void FindParts();
  void ListenToApplication();
  void ApplySkins();
  // After the opening's delay of game time, the first enemy pawns.
  Routine startSpawn();

  // After the content it reads.
  ItemUse itemUse{*this,      found,           currencies,
                  pauseState, itemsSpritesBox, collectableItemsAudioClips};
  Event<bool>::Token appPauseToken = 0;
  Event<>::Token backToken = 0;
  bool ads = true;
};

}  // namespace eg
