/*
 * Builds a RunRecord from two sources: handlers attached to the game's events, and values polled
 * once per Observe. Observe waits until the run has started, then Start takes the opening balances
 * and attaches the handlers, and later calls sample until the run ends. The flag over_ is set once
 * and not cleared; after that the handlers and Observe leave the record as it is. Each handler
 * holds this recorder's address, so each has a matching remover in unsubscribe_ for the destructor
 * to run.
 */
#include "app/RunRecorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/ChessPiece.h"
#include "board/Fight.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/ItemButton.h"
#include "items/ItemHolder.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "menus/LazyPanel.h"
#include "engine/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/RemoveAdsOffer.h"
#include "scenes/SkinCatalog.h"
#include "spawning/CustomScore.h"
#include "types/SpriteNames.h"

namespace eg {

namespace {

std::string PieceName(const ChessPiece& p) { return sprites::PieceKindName(p.Type()); }
std::string KindName(CollectableType kind) { return std::string(CollectableTypeName(kind)); }
// The king is left out because his end has its own entry, kingTaken.
bool IsPlayersOwn(const ChessPiece& p) {
  return p.GetTeam() == Team::Player && p.Type() != PieceType::King;
}

// Attaches handler to the event that select finds on owner, to be taken
// off again while owner lasts.
template <class Owner, class Select, class Handler>
std::function<void()> ListenVia(Owner& owner, Select select, Handler handler) {
  const auto token = select(owner).Add(std::move(handler));
  // The remover keeps a Ref, not a pointer, because the owner may be destroyed before the
  // recorder; Get then gives null and there is nothing to take off.
  return [ref = Ref<Owner>(owner), select, token] {
    if (Owner* o = ref.Get()) select(*o).Remove(token);
  };
}

template <class Owner, class Handler, class... Args>
std::function<void()> Listen(Owner& owner, Event<Args...> Owner::*event, Handler handler) {
  return ListenVia(owner, [event](Owner& o) -> Event<Args...>& { return o.*event; },
                   std::move(handler));
}

std::vector<std::pair<std::string, int32_t>> DarkPrices(const Engine& engine) {
  Log quiet;  // a faulty skins file is the menu's to report
  std::vector<std::pair<std::string, int32_t>> prices;
  for (const SkinCatalog::Entry& skin : SkinCatalog::LoadEntries(engine.resources, quiet))
    if (skin.cost > 0) prices.emplace_back(skin.bundle.id, skin.cost);
  // Skins that cost nothing are skipped above; the offer comes last, even when no skin has a
  // price.
  prices.emplace_back("RemoveAds", RemoveAdsOffer::kCost);
  return prices;
}

// As the board compares: in 32-bit floats; a bound far out of range is clamped.
int32_t TopScore(const CustomScore::ScoreKey& band, int32_t maxScore) {
  // A score belongs to a band while it is at or below the bound, so the floor is the highest whole
  // score inside: 0.5 of 25 is 12.5, which gives 12. The product is taken in float before it is
  // widened, and the clamp comes before the cast because converting an out-of-range double to
  // int32_t is undefined.
  const double top = std::floor(double(band.Percentage * float(maxScore)));
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  return int32_t(std::clamp(top, -1.0, kMax));
}

}  // namespace

RunRecorder::RunRecorder(Engine& engine) : engine_(engine) {
  AdEvents& ads = engine_.ads.events;
  // Ad handlers are attached at construction, ahead of the run, so each checks started_ as well as
  // over_. The advertising events are held by plain reference: the engine must outlive this
  // recorder.
  const auto count = [this, &ads](Event<> AdEvents::*event, int32_t RunRecord::Ads::*field) {
    const auto token = (ads.*event).Add([this, field] {
      if (started_ && !over_) ++(record_.ads.*field);
    });
    unsubscribe_.push_back([&ads, event, token] { (ads.*event).Remove(token); });
  };
  count(&AdEvents::interstitialOpened, &RunRecord::Ads::interstitials);
  count(&AdEvents::rewardedOpened, &RunRecord::Ads::rewarded);
  count(&AdEvents::rewardedEarned, &RunRecord::Ads::rewards);
}

RunRecorder::~RunRecorder() {
  for (const auto& off : unsubscribe_) off();
}

int32_t RunRecorder::Score() const {
  const GameManager* gm = gm_.Get();
  // Once the manager is gone, the highest score sampled stands in.
  return gm ? gm->Score() : record_.score;
}

// Takes the first band whose top is not below the score. With tops 50 and 200, a score of 50 is
// band 0, 51 is band 1, and 500, above them all, stays in the last band, 1. Without a spawn table
// there are no tops and the answer is 0.
int32_t RunRecorder::BandOf(int32_t score) const {
  for (size_t b = 0; b < record_.bandTops.size(); ++b)
    if (score <= record_.bandTops[b]) return int32_t(b);
  return std::max(0, int32_t(record_.bandTops.size()) - 1);
}

void RunRecorder::Observe() {
  if (over_) return;
  Scene* scene = engine_.ActiveScene();
  const bool inGame = scene && scene->Name() == GameScenes::kGame;
  GameManager* gm = inGame ? scene->FindFirst<GameManager>(true) : nullptr;
  Map* map = inGame ? scene->FindFirst<Map>(true) : nullptr;
  if (!started_) {
    // From the run's start on: the start sets the balances held, which are no income.
    if (!gm || !map || !gm->HasStarted()) return;
    Start(*gm, *map);
  }
  // Any of these ends the record for good, and no sample is taken on this call. The load count is
  // compared as well as the manager, so a game scene loaded again is not taken for the same run.
  if (!gm || !map || gm != gm_.Get() || gm->RunOver() || engine_.SceneLoadCount() != sceneLoad_) {
    over_ = true;
    return;
  }
  Sample(*gm, *map);
  // Tried again on each call until the offers exist to listen to.
  if (!shopHeard_) ListenToShop(*scene, *gm);
}

void RunRecorder::Start(GameManager& gm, Map& map) {
  started_ = true;
  sceneLoad_ = engine_.SceneLoadCount();
  gm_ = Ref<GameManager>(gm);
  // Must be set before the handlers are attached: OnCurrency measures the first change against
  // these.
  lastWhite_ = gm.WhitePoints();
  lastDark_ = gm.DarkPoints();
  if (const CustomScore* table = map.SpawnTable())
    for (size_t b = 0; b < table->KeyCount(); ++b)
      record_.bandTops.push_back(TopScore(table->KeyAt(b), table->MaxScore()));
  record_.darkPrices = DarkPrices(engine_);
  ListenToBoard(map);
  ListenToRun(gm);
}

void RunRecorder::ListenToBoard(Map& map) {
  // Capturing the map by reference holds because the handler sits on that same map's event.
  unsubscribe_.push_back(Listen(map, &Map::OnFight, [this, &map](const Fight& fight) {
    OnFight(fight, map);
  }));
  unsubscribe_.push_back(Listen(map, &Map::OnPieceKilledInFight, [this](ChessPiece& cp) {
    if (over_) return;
    if (cp.GetTeam() == Team::Opponent) ++record_.enemiesTaken[PieceName(cp)];
    if (IsPlayersOwn(cp)) ++record_.piecesLost[PieceName(cp)];
  }));
  // Counts every departure of these pieces, killed or not; Record sorts the two apart.
  unsubscribe_.push_back(Listen(map, &Map::OnRemoveChessPiece, [this](ChessPiece& cp) {
    if (!over_ && IsPlayersOwn(cp)) ++removed_[PieceName(cp)];
  }));
  unsubscribe_.push_back(Listen(map, &Map::OnItemCollected, [this](const ItemCollected& item) {
    if (!over_ && item.team == Team::Player) ++record_.itemsCollected[KindName(item.type)];
  }));
}

void RunRecorder::ListenToRun(GameManager& gm) {
  // The event carries the new balance, not the change, so OnCurrency needs the last value seen.
  unsubscribe_.push_back(ListenVia(gm, [](GameManager& g) -> auto& { return g.OnWhitePointsChange; }, [this](int32_t v) {
    OnCurrency(record_.whitePoints, lastWhite_, v);
  }));
  unsubscribe_.push_back(ListenVia(gm, [](GameManager& g) -> auto& { return g.OnDarkPointsChange; }, [this](int32_t v) {
    OnCurrency(record_.darkPoints, lastDark_, v);
  }));
  FortuneWheel* wheel = gm.Wheel();
  // A scene without a wheel returns here, so listeners that do not depend on it belong above this
  // line.
  if (!wheel) return;
  unsubscribe_.push_back(
      Listen(*wheel, &FortuneWheel::OnPrize, [this](CollectableType kind, int32_t amount) {
        if (over_) return;
        ++record_.itemsWon[KindName(kind)];
        record_.wheelPrizes.emplace_back(KindName(kind), amount);
      }));
  unsubscribe_.push_back(Listen(*wheel, &FortuneWheel::OnRollEnded, [this] {
    if (!over_) ++record_.spins;
  }));
}

// The shop's offers are made when it is first shown (or in the frames after
// the start); a press that the game charged for is a purchase. The game's
// own handler, attached when the offer was made, has charged by the time
// this one runs.
void RunRecorder::ListenToShop(Scene& scene, GameManager& gm) {
  const LazyPanel* panel = gm.Ui().shopMenuUI ? gm.Ui().shopMenuUI->FindBehaviour<LazyPanel>() : nullptr;
  // Returning before shopHeard_ is set lets Observe try again next time; past this point the
  // offers are searched for once only.
  if (panel && !panel->Filled()) return;
  shopHeard_ = true;
  for (ItemButton* offer : scene.FindAll<ItemButton>(true))
    unsubscribe_.push_back(Listen(*offer, &ItemButton::OnClick, [this](const ItemButton& b) {
      // A press counts when the latest fall in a balance equals the offer's cost: 100 down to 70
      // matches a cost of 30. The flag is then cleared, so one charge cannot pay for two presses.
      if (!over_ && charged_ && charge_ == b.cost) ++record_.itemsBought[KindName(b.type)];
      charged_ = false;
    }));
}

void RunRecorder::OnCurrency(RunRecord::Currency& c, int32_t& last, int32_t value) {
  if (over_) return;
  // Widened first, since the difference of two int32_t values may not fit in one.
  const int64_t delta = int64_t(value) - int64_t(last);
  last = value;
  if (delta > 0) c.earned += delta;
  // From 50 to 20 delta is -30, so spent grows by 30 and charge_ becomes 30. A report of an
  // unchanged balance is noted as a charge of 0, which lets an offer that costs 0 count as bought.
  if (delta <= 0) {
    c.spent -= delta;
    charged_ = true;
    charge_ = int32_t(-delta);
  }
}

void RunRecorder::OnFight(const Fight& fight, const Map& map) {
  const ChessPiece* loser = fight.loser;
  if (over_ || !loser || loser->GetTeam() != Team::Player || loser->Type() != PieceType::King)
    return;
  RunRecord::KingTaken taken;
  taken.by = fight.winner ? PieceName(*fight.winner) : "none";
  // The displacement turns the board row into a world row, the same terms as setOut_. An enemy
  // that left (3, 5) at displacement 10 is kept as (3, 15); if it takes the king on (4, 3) at
  // displacement 11, his world cell is (4, 14) and from is (-1, 1).
  const Int2 king{fight.cell.x, fight.cell.y + map.YDisplacement()};
  if (fight.winner)
    if (const auto it = setOut_.find(fight.winner); it != setOut_.end())
      taken.from = Int2{it->second.x - king.x, it->second.y - king.y};
  taken.score = Score();
  taken.band = BandOf(taken.score);
  taken.gameSeconds = engine_.time.gameClock;
  record_.kingTaken = taken;
  over_ = true;  // what the end of the run clears away is no loss of play
}

void RunRecorder::Sample(GameManager& gm, Map& map) {
  // A fall in an earlier frame must not be matched with a press in this one.
  charged_ = false;
  const int32_t score = gm.Score();
  // The highest score seen is kept, and the band below follows it, not the current score.
  record_.score = std::max(record_.score, score);
  const double now = engine_.time.gameClock;
  // Catches up after a long frame: if the clock goes from 9 to 31, the marks at 10, 20 and 30 all
  // receive the current score, which keeps each entry's position tied to its time.
  for (; now >= nextSample_; nextSample_ += RunRecord::kSampleSeconds)
    record_.scoreOverTime.push_back(score);
  auto& checkpoints = record_.checkpointSeconds;
  // A jump from 90 to 250 passes two checkpoints, 100 and 200, and gives both the same time; the
  // next one is then 300.
  while (score >= RunRecord::kCheckpointEvery * int32_t(checkpoints.size() + 1))
    checkpoints.push_back(now);
  record_.band = BandOf(record_.score);
  record_.whitePoints.held = gm.WhitePoints();
  record_.darkPoints.held = gm.DarkPoints();
  NoteSetOuts(map);
  NoteSpentIcons(gm);
}

// Of the player's pieces that left the board, those not killed were left behind.
RunRecord RunRecorder::Record() const {
  // Works on a copy, so it may be called repeatedly without counting anything twice. With 5 rooks
  // removed and 3 of them lost in fights, 2 were left behind; a difference of zero adds no key.
  RunRecord record = record_;
  for (const auto& [type, count] : removed_) {
    const auto lost = record.piecesLost.find(type);
    const int32_t left = count - (lost == record.piecesLost.end() ? 0 : lost->second);
    if (left > 0) record.piecesLeftBehind[type] = left;
  }
  return record;
}

// A moving piece's OldPos is the cell it left; kept as a world cell, since
// the board may scroll under it before it lands.
void RunRecorder::NoteSetOuts(const Map& map) {
  // Rebuilt at each sample, so addresses of pieces that are gone do not linger. The keys serve for
  // lookup only and are not followed.
  setOut_.clear();
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get(); p && p->GetTeam() == Team::Opponent && p->IsMoving())
      setOut_[p] = Int2{p->OldPos().x, p->OldPos().y + map.YDisplacement()};
}

// An icon is destroyed when its item is used; dropped back it stays.
void RunRecorder::NoteSpentIcons(const GameManager& gm) {
  // The list still holds the icons of the previous sample, so the empty refs must be counted
  // before it is refilled. Each icon's kind is stored beside its ref because a destroyed icon can
  // no longer be asked.
  for (const auto& [icon, kind] : icons_)
    if (!icon) ++record_.itemsUsed[KindName(kind)];
  icons_.clear();
  if (const MiniShop* bar = gm.BottomBar())
    for (ItemHolder* icon : bar->Icons()) icons_.emplace_back(Ref<ItemHolder>(icon), icon->Item());
}

}  // namespace eg
