// What the scene's other parts report, and how the run answers.
#include "flow/RunListeners.h"

#include "ads/AdsInitializer.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "menus/QuitWindow.h"
#include "menus/ShopBar.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/UIButton.h"

namespace eg {

void RunListeners::Attach() const {
  ListenToBoard();
  ListenToItems();
  ListenToAds();
  ListenToMenus();
}

// A bounty for an enemy killed in a fight, an item collected, the end of
// the run with the king. The parts live as long as the manager.
void RunListeners::ListenToBoard() const {
  Ref<GameManager> self(&gm_);
  if (Map* map = parts_.map) {
    Currencies* currencies = &currencies_;
    map->OnPieceKilledInFight.Add([self, currencies](ChessPiece& cp) {
      if (self) currencies->PayBounty(cp);
    });
    ItemUse* items = &items_;
    map->OnItemCollected.Add([self, items](const ItemCollected& item) {
      if (self) items->Receive(item);
    });
  }
  if (King* king = parts_.king)
    king->OnEndGame.Add([self] {
      if (self) self->EndGame();
    });
}

// The bar and the wheel hand their items to the run (the shop's offers
// as its panel is made); the wheel's prizes go by the run's score.
void RunListeners::ListenToItems() const {
  Ref<GameManager> self(&gm_);
  if (MiniShop* bar = parts_.bottomBar) {
    bar->useItem = [self](CollectableType type, Int3 cell) {
      return self && self->UseItem(type, cell, 0);
    };
    bar->addItemToMenu = [self](CollectableType type, int32_t cost, int32_t amount) {
      if (self) self->AddItemToMenu(type, cost, amount);
    };
  }
  if (FortuneWheel* wheel = parts_.fortuneWheel) {
    wheel->maxScore = GameManager::MaxScore;
    wheel->currentScore = [self] { return self ? self->Score() : 0; };
    wheel->OnPrize.Add([self](CollectableType type, int32_t amount) {
      if (self) self->AddItemToMenu(type, 0, amount);
    });
    wheel->OnRollEnded.Add([self] {
      if (self) self->EndRoll();
    });
  }
}

// An ad holds the game and lets it go; the rewarded one pays a spin.
void RunListeners::ListenToAds() const {
  AdsInitializer* ads = parts_.adsInitializer;
  if (!ads) return;
  Ref<GameManager> self(&gm_);
  ads->OnHoldGame.Add([self] {
    if (self) self->Pause(PauseHolder::Ad);
  });
  ads->OnReleaseGame.Add([self] {
    if (self) self->Unpause(PauseHolder::Ad);
  });
  ads->OnReward.Add([self] {
    if (self) self->Reward();
  });
  ads->OnRewardDeclined.Add([self] {
    if (self) self->RewardDeclined();
  });
}

// The pause window leaves the run or goes back to it; the start window's
// button begins the run; the shop's labels follow the balances.
void RunListeners::ListenToMenus() const {
  Ref<GameManager> self(&gm_);
  if (QuitWindow* quit = ui_.menuUI ? ui_.menuUI->FindBehaviour<QuitWindow>() : nullptr) {
    quit->OnQuit.Add([self] {
      if (self) self->GoToMenu();
    });
    quit->OnBack.Add([self] {
      if (self) self->Unpause(PauseHolder::Menu);
    });
  }
  if (UIButton* start = ui_.StartGameUI ? ui_.StartGameUI->FindBehaviourBelow<UIButton>(true) : nullptr)
    start->onPressed.Add([self] {
      if (self) self->CloseStart();
    });
  if (ShopBar* balances = ui_.shopMenuUI ? ui_.shopMenuUI->FindBehaviour<ShopBar>() : nullptr)
    currencies_.FollowOn(*balances);
}

}  // namespace eg
