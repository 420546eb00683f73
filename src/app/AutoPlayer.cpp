/*
 * Plays a run by queueing pointer presses, moves and releases, and sums up how the run goes.
 * BeforeFrame first folds the current state into summary_, then, unless the run has ended, calls
 * Act. Act sends one queued step per frame, so nothing new is decided until a whole click or drag
 * has gone out. A click is then followed by a wait on click_, a drag by the thinkFrames_ pause.
 * Menus, ads and the shop are dealt with before the pieces.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "ads/HouseAdPanel.h"
#include "app/AutoMoveChooser.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/MiniShop.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HitBox.h"
#include "engine/LayoutRect.h"
#include "scenes/GameScenes.h"

namespace eg {

namespace {
// Frames after a click's release before checking that it took.
constexpr int kClickSettleFrames = 3;

}  // namespace

// There is no default case, so a compiler that checks enum switches can point out an ending
// without a name.
const char* AutoPlayer::EndingName(Ending e) {
  switch (e) {
    case Ending::KingLost: return "king-lost";
    case Ending::Won: return "won";
    case Ending::Playing: break;
  }
  return "playing";
}

AutoPlayer::AutoPlayer(Engine& engine) : engine_(engine) {}

void AutoPlayer::BeforeFrame() {
  Observe();
  if (!Finished()) Act();
}

AutoPlayer::Summary AutoPlayer::GetSummary() const {
  // Frames, seconds and item counts are not kept in summary_; they are read from their owners at
  // the call.
  Summary s = summary_;
  s.frames = engine_.time.frameCount;
  s.gameSeconds = engine_.time.gameClock;
  s.items = items_.GetCounts();
  return s;
}

std::string AutoPlayer::SummaryLine() const {
  const Summary s = GetSummary();
  return "autoplay score=" + std::to_string(s.score) +
         " deepestRow=" + std::to_string(s.deepestRow) +
         " piecesLost=" + std::to_string(s.piecesLost) +
         " gameSeconds=" + NumberCulture::EnUs().FormatFixed(s.gameSeconds, 2) +
         " frames=" + std::to_string(s.frames) + " end=" + EndingName(s.ending) +
         " itemsUsed=" + std::to_string(s.items.drags) +
         " bought=" + std::to_string(s.items.purchases) +
         " spins=" + std::to_string(s.items.spins) + " ads=" + std::to_string(s.adsSeen);
}

// ---- Watching the run ----

void AutoPlayer::Observe() {
  if (Finished()) return;
  Scene* scene = engine_.ActiveScene();
  const bool inGame = scene && scene->Name() == GameScenes::kGame;
  GameManager* gm = inGame ? scene->FindFirst<GameManager>(true) : nullptr;
  Map* map = inGame ? scene->FindFirst<Map>(true) : nullptr;
  if (gm && map && !runStarted_) {
    // Set once, when manager and map are first found together. The load count noted here tells
    // this run from a later one.
    runStarted_ = true;
    runSceneLoad_ = engine_.SceneLoadCount();
  }
  // The king lost, leaving the game scene, or entering a new one ends the
  // run we played.
  if (runStarted_ && (!gm || !map || gm->RunOver() || engine_.SceneLoadCount() != runSceneLoad_)) {
    // Leaving the scene counts as KingLost too. Returning here keeps a newly loaded game's score
    // and rows out of this summary.
    summary_.ending = Ending::KingLost;
    return;
  }
  if (gm && map) ObserveRun(*scene, *gm, *map);
}

void AutoPlayer::ObserveRun(Scene& scene, GameManager& gm, Map& map) {
  summary_.score = std::max(summary_.score, gm.Score());
  // The map's displacement turns a grid row into a world row: grid row 5 at displacement 12 counts
  // as 17.
  if (const King* king = scene.FindFirst<King>(true); king && !king->IsDead())
    summary_.deepestRow = std::max(summary_.deepestRow, king->Pos().y + map.YDisplacement());
  // A lost piece leaves the list in the same pass, so it is counted once. A reference that no
  // longer holds a piece counts as a loss as well.
  std::erase_if(ownPieces_, [this](const Ref<ChessPiece>& r) {
    if (r && !r->IsDead()) return false;
    ++summary_.piecesLost;
    return true;
  });
  for (const auto& ref : map.ChessPieces()) {
    ChessPiece* p = ref.Get();
    if (!p || p->GetTeam() != Team::Player || p->Type() == PieceType::King || p->IsDead()) continue;
    const bool known = std::any_of(ownPieces_.begin(), ownPieces_.end(),
                                   [p](const Ref<ChessPiece>& r) { return r.Raw() == p; });
    if (!known) ownPieces_.emplace_back(p);
  }
  // Observe gets here only without a loss, so a loss and a win seen in one frame end as KingLost.
  const SceneObject* won = gm.Ui().winGameWindow;
  if (won && won->ActiveInTree()) summary_.ending = Ending::Won;
}

// ---- Acting ----

void AutoPlayer::Act() {
  if (SendPointer()) return;
  CheckClickTook();
  // Acting before the last click has shown its effect could press the same button twice.
  if (click_.framesLeft >= 0) return;
  Scene* scene = engine_.ActiveScene();
  if (!scene) return;
  if (!runStarted_) {
    if (scene->Name() == GameScenes::kMenu) ClickButton(*scene, "PlayButton");
    return;
  }
  GameManager* gm = scene->FindFirst<GameManager>(true);
  Map* map = scene->FindFirst<Map>(true);
  if (!gm || !map) return;
  const SceneObject* start = gm->Ui().StartGameUI;
  if (start && start->ActiveInTree()) {
    ClickButton(*scene, "StartGameButton");
    return;
  }
  if (WatchAd(*scene)) return;
  // The wheel and the shop first: the shop holds the game still.
  if (const std::optional<std::string> button = items_.ButtonToClick(*gm)) {
    ClickButton(*scene, *button);
    return;
  }
  // This stands after the shop's clicks, which must go out while the clock is stopped.
  if (engine_.time.timeScale == 0) return;  // paused: nothing moves anyway
  if (AutoItemUser::WheelUp(*gm)) return;   // it covers the board
  // The king in danger is seen to at once; else a pause to let a drag take.
  const AutoMoveChooser::Danger danger = AutoMoveChooser::KingDanger(*map);
  // Only frames that get this far count. With nothing in between, a move queued in frame 0 is sent
  // in frames 1 to 3, the pause runs from 6 to 0 in frames 4 to 9, and frame 10 decides. In
  // danger, frame 4 decides.
  if (thinkFrames_ > 0 && !danger.Any()) {
    --thinkFrames_;
    return;
  }
  const std::optional<AutoMoveChooser::Choice> choice = AutoMoveChooser::Choose(*map);
  // In danger a rescuing move goes before an icon, and an icon before any other move. Out of
  // danger an icon goes before the move.
  if (danger.Any() && !(choice && choice->rescue) && UseItem(*map, *gm, &danger)) return;
  if (!danger.Any() && UseItem(*map, *gm, nullptr)) return;
  PlayMove(*map, choice);
}

// An icon dragged from the bar onto its cell: the drag starts on the icon.
bool AutoPlayer::UseItem(Map& map, GameManager& gm, const AutoMoveChooser::Danger* danger) {
  const MiniShop* bar = gm.BottomBar();
  const Camera* camera = map.GetScene().MainCamera();
  if (!bar || !camera) return false;
  // Cells below the top bar's edge, a tenth of the screen down.
  const Vec3 top = camera->ScreenToWorld({0, 0.9f * float(engine_.screen.height), 0});
  // Taking off the displacement gives a grid row, and one more keeps clear of the edge: a top of
  // 17.4 at displacement 10 gives 17 - 10 - 1 = 6.
  const int32_t highestRow = int32_t(std::floor(top.y)) - map.YDisplacement() - 1;
  const std::optional<AutoItemUser::Drag> drag =
      danger ? items_.RescueToUse(map, *bar, highestRow, *danger)
             : items_.IconToUse(map, *bar, highestRow);
  if (!drag) return false;
  const Int3 cell = map.GridToPos(drag->to);
  const Vec3 to{float(cell.x), float(cell.y), 0};
  // The press is a screen point; the other steps are world points, which are aimed through the
  // camera as it stands when each is sent.
  pointer_.push_back({PointerKind::Press, drag->from, true});
  pointer_.push_back({PointerKind::Move, {to.x, to.y - 1, 0}, false});
  pointer_.push_back({PointerKind::Move, to, false});
  pointer_.push_back({PointerKind::Release, to, false});
  items_.CountDrag();
  thinkFrames_ = kThinkFrames;
  return true;
}

// True while a house ad covers the game.
bool AutoPlayer::WatchAd(Scene& scene) {
  const HouseAdPanel* ads = scene.FindFirst<HouseAdPanel>(true);
  const auto shown = [](const SceneObject* o) { return o && o->ActiveInTree(); };
  const bool up = ads && (shown(ads->interstitialWindow) || shown(ads->rewardedWindow));
  // adUp_ holds the previous look, so an ad is counted when it appears and not on each frame it
  // stays.
  if (up && !adUp_) ++summary_.adsSeen;
  adUp_ = up;
  if (up && shown(ads->closeButton)) ClickButton(scene, ads->closeButton->Name());
  return up;
}

bool AutoPlayer::SendPointer() {
  if (pointer_.empty()) return false;
  const PointerStep step = pointer_.front();
  // The step is removed before the camera is looked for, so one that cannot be aimed is dropped
  // instead of blocking the queue.
  pointer_.pop_front();
  Vec3 screen = step.world;
  if (!step.isScreen) {
    const Scene* scene = engine_.ActiveScene();
    const Camera* camera = scene ? scene->MainCamera() : nullptr;
    if (!camera) return true;
    screen = camera->WorldToScreen(step.world);
  }
  switch (step.kind) {
    case PointerKind::Press: engine_.input.QueuePress(screen); break;
    case PointerKind::Move: engine_.input.QueueMove(screen); break;
    case PointerKind::Release: engine_.input.QueueRelease(screen); break;
  }
  return true;
}

bool AutoPlayer::ClickButton(Scene& scene, const std::string& name) {
  SceneObject* o = scene.FindByName(name, false);
  const LayoutRect* rect = o ? o->FindBehaviour<LayoutRect>() : nullptr;
  if (!rect) return false;
  const Vec2 c = rect->ScreenRect().Center();
  pointer_.push_back({PointerKind::Press, {c.x, c.y, 0}, true});
  pointer_.push_back({PointerKind::Release, {c.x, c.y, 0}, true});
  // The load count before the click lets CheckClickTook recognise a scene change. The wait starts
  // once both steps are sent, because Act returns at SendPointer until then.
  click_ = {name, kClickSettleFrames, engine_.SceneLoadCount()};
  return true;
}

// A click that did not take is tried again; the log says so once per button.
void AutoPlayer::CheckClickTook() {
  if (click_.framesLeft < 0) return;
  // Starting from 3, three calls count down and return, and the fourth makes the check.
  if (click_.framesLeft-- > 0) return;
  click_.framesLeft = -1;
  if (engine_.SceneLoadCount() != click_.sceneLoads) return;
  Scene* scene = engine_.ActiveScene();
  SceneObject* o = scene ? scene->FindByName(click_.name, false) : nullptr;
  if (!o || !o->ActiveInTree()) return;
  // No click is queued here. framesLeft is now -1, so Act carries on in this same frame and clicks
  // the button again if it still wants it.
  if (missedClicks_.insert(click_.name).second)
    engine_.log.Write("autoplay: the click on " + click_.name + " did not take; trying again");
}

// Where a press lands on the piece and not on an enemy passing over it, as
// a person aims at what shows of it: its middle, else a corner of its box.
Vec3 AutoPlayer::VisiblePart(const ChessPiece& piece) const {
  const Vec3 at = piece.Object().Position();
  constexpr float kAside = 0.35f;
  // For a piece at (3, 5) the second try is (2.65, 4.65). The first point whose topmost hit box
  // belongs to this piece wins; if none does, the middle is returned anyway.
  for (const Vec2 d : {Vec2{0, 0}, Vec2{-kAside, -kAside}, Vec2{kAside, -kAside},
                       Vec2{-kAside, kAside}, Vec2{kAside, kAside}}) {
    const Vec3 p{at.x + d.x, at.y + d.y, 0};
    const HitBox* hit = HitBox::TopmostAt(piece.GetScene(), {p.x, p.y});
    if (hit && &hit->Object() == &piece.Object()) return p;
  }
  return {at.x, at.y, 0};
}

void AutoPlayer::PlayMove(Map& map, const std::optional<AutoMoveChooser::Choice>& choice) {
  // Without a choice thinkFrames_ stays as it is, so the next frame may decide again.
  if (!choice) return;
  const ChessPiece* piece = choice->piece.Get();
  if (!piece) return;
  const Vec3 from = VisiblePart(*piece);
  const Int3 cell = map.GridToPos(choice->to);
  const Vec3 to{float(cell.x), float(cell.y), 0};
  pointer_.push_back({PointerKind::Press, {from.x, from.y, 0}, false});
  pointer_.push_back({PointerKind::Move, {(from.x + to.x) / 2, (from.y + to.y) / 2, 0}, false});
  pointer_.push_back({PointerKind::Release, to, false});
  thinkFrames_ = kThinkFrames;
}

}  // namespace eg
