// The run's score and currencies: their events, labels, stored values and payments.
#include "flow/Currencies.h"

#include <algorithm>
#include <string>

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "board/TileCreator.h"
#include "flow/GameParts.h"
#include "items/ItemButton.h"
#include "menus/ShopBar.h"
#include "menus/UpperBar.h"
#include "types/PrefKeys.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Saturating.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {
void SetLabel(UIText* label, int32_t value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

void Currencies::SetWhitePoints(int32_t value) {
  whitePoints = value;
  OnWhitePointsChange.Invoke(value);
  if (parts_.upperBar) SetLabel(parts_.upperBar->WhitePoints, value);
}

void Currencies::SetScore(int32_t value) {
  if (runEnded) return;
  const int32_t old = score;
  bestScore = std::max(bestScore, value);
  if (old != 0) {
    // In 64 bits: a score at the top of the range must not wrap here.
    const int64_t reached = ((int64_t(value) + 1) / 100) * 100;
    const int64_t before = ((int64_t(old) + 1) / 100) * 100;
    if (before < reached && takeCheckpoint) takeCheckpoint(int32_t(reached));
  }
  score = value;
  OnScoreChanged.Invoke(value);
  ShowScore();
}

void Currencies::ShowScore() {
  UpperBar* bar = parts_.upperBar;
  if (!bar) return;
  SetLabel(bar->Score, score);
  bar->ShowBest(bestScore);
  bar->ShowProgress(float(score) / float(MaxScore));
}

void Currencies::SetDarkPoints(int32_t value) {
  OnDarkPointsChange.Invoke(value);  // listeners still read the old value
  host_.GetEngine().prefs.SetInteger(prefs::kDarkPoints, value);
  darkPoints = value;
  if (parts_.upperBar) SetLabel(parts_.upperBar->DarkPoints, value);
}

void Currencies::Start() {
  const PreferenceStore& store = host_.GetEngine().prefs;
  bestScore = bestBefore = std::max(0, store.GetInteger(prefs::kBestScore, 0));
  // From outside: a checkpoint is 0 or a hundred up to the win.
  SetScore(std::clamp(store.GetInteger(prefs::kLastScore, 0), 0, MaxScore));
  bestScore = bestBefore;
  ShowScore();
  SetWhitePoints(0);
  SetDarkPoints(store.GetInteger(prefs::kDarkPoints, 0));
}

void Currencies::ReachedOnResume() {
  bestScore = std::max(bestScore, score);
  ShowScore();
}

void Currencies::KeepBestScore() {
  PreferenceStore& store = host_.GetEngine().prefs;
  if (bestScore > store.GetInteger(prefs::kBestScore, 0))
    store.SetInteger(prefs::kBestScore, bestScore);
}

void Currencies::ConnectTiles() {
  TileCreator* creator = parts_.map ? parts_.map->Creator() : nullptr;
  if (!creator) return;
  creator->SetMaxScore(MaxScore);
  Ref<TileCreator> tiles(creator);
  OnScoreChanged.Add([tiles](int32_t value) {
    if (tiles) tiles->ScoreChanged(value);
  });
}

// Set through the setter even at no price: it stores and announces.
bool Currencies::PayWhitePoints(int32_t cost) {
  if (whitePoints < cost) return false;
  SetWhitePoints(SaturatingSubtract(whitePoints, cost));
  return true;
}

bool Currencies::PayDarkPoints(int32_t cost) {
  if (darkPoints < cost) return false;
  SetDarkPoints(SaturatingSubtract(darkPoints, cost));
  return true;
}

void Currencies::PayBounty(const ChessPiece& cp) {
  if (cp.GetTeam() != Team::Opponent) return;
  const int32_t bounty = cp.Cost() / 10;
  SetWhitePoints(SaturatingAdd(whitePoints, bounty));
  if (bounty > 0) OnEarned.Invoke(Earning{Earning::Counter::WhitePoints, bounty, cp.Pos()});
}

void Currencies::AnnounceEarnings(const Counters& before, Int2 cell) {
  const auto announce = [&](Earning::Counter counter, int32_t gained) {
    if (gained > 0) OnEarned.Invoke(Earning{counter, gained, cell});
  };
  announce(Earning::Counter::WhitePoints, whitePoints - before.whitePoints);
  announce(Earning::Counter::DarkPoints, darkPoints - before.darkPoints);
  announce(Earning::Counter::Score, score - before.score);
}

// Before the run has started no balance has been announced: the prices
// keep the colour their labels were made with, as the first announcement
// finds them. The setters announce before they store: the other balance
// is read, the announced one taken as it comes.
void Currencies::ShowBalancesOn(ItemButton& offer, bool announced) {
  if (announced) offer.ShowBalances(whitePoints, darkPoints);
  Ref<ItemButton> button(&offer);
  OnWhitePointsChange.Add([this, button](int32_t white) {
    if (button) button->ShowBalances(white, darkPoints);
  });
  OnDarkPointsChange.Add([this, button](int32_t dark) {
    if (button) button->ShowBalances(whitePoints, dark);
  });
}

void Currencies::FollowOn(ShopBar& bar) {
  Ref<Behaviour> host(&host_);
  bar.OnFirstShown.Add([this, host](ShopBar& shown) {
    if (!host) return;
    shown.ShowDarkPoints(darkPoints);
    shown.ShowWhitePoints(whitePoints);
    Ref<ShopBar> self(&shown);
    OnDarkPointsChange.Add([self](int32_t v) {
      if (self) self->ShowDarkPoints(v);
    });
    OnWhitePointsChange.Add([self](int32_t v) {
      if (self) self->ShowWhitePoints(v);
    });
  });
}

}  // namespace eg
