// Short pictures of what just happened on the board.
#include "flow/BoardFeedback.h"

#include <algorithm>

#include "board/ChessPiece.h"
#include "board/Fight.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"
#include "types/GainText.h"

namespace eg {

namespace {
// A flash over the pieces at rest (-2) but under their countdowns (0.05
// nearer), open in its middle so the piece shows through; a gain and the
// fading king over everything.
constexpr float kFlashDepth = -2.02f;
constexpr float kCellDepth = -1.5f;  // a taken piece's cell: under the piece that took it
constexpr float kTopDepth = -6;
constexpr float kGainStart = 0.45f;  // cells above the cell's centre, clear of the piece's middle
constexpr Rgba kCaptureColor{1.0f, 0.78f, 0.30f, 1};
constexpr Rgba kProtectionColor{0.45f, 0.85f, 1.0f, 1};
constexpr Rgba kKingLostColor{1.0f, 0.25f, 0.20f, 1};
// The enemy's colour, as its move lines and the threat view show it.
constexpr Rgba kTakenColor{0.95f, 0.22f, 0.18f, 1};
constexpr Rgba kTakenLight{1.0f, 0.15f, 0.10f, 0.45f};
constexpr float kTakenShrink = -0.45f;
constexpr float kTakenFlashGrow = 0.12f;  // the cell's own flash stays on its cell
constexpr Rgba kWhitePointsColor{1, 1, 1, 1};
constexpr Rgba kDarkPointsColor{0.80f, 0.62f, 1.0f, 1};
constexpr Rgba kScoreColor{1.0f, 0.86f, 0.35f, 1};
constexpr float kGainRise = 0.8f;  // cells a "+N" climbs in its life

Rgba CounterColor(Earning::Counter c) {
  switch (c) {
    case Earning::Counter::WhitePoints: return kWhitePointsColor;
    case Earning::Counter::DarkPoints: return kDarkPointsColor;
    case Earning::Counter::Score: return kScoreColor;
  }
  return kWhitePointsColor;
}

Vec3 At(Vec3 p, float depth) { return {p.x, p.y, depth}; }
}  // namespace

const char* BoardFeedback::KindName(Kind kind) {
  switch (kind) {
    case Kind::Capture: return "capture";
    case Kind::Protection: return "protection";
    case Kind::Taken: return "taken";
    case Kind::Gain: return "gain";
    case Kind::KingLost: return "kingLost";
  }
  return "capture";
}

void BoardFeedback::OnStart() {
  Scene& scene = GetScene();
  map_ = scene.FindFirst<Map>(true);
  Ref<BoardFeedback> self(this);
  if (map_)
    map_->OnFight.Add([self](const Fight& fight) {
      if (self) self->OnFight(fight);
    });
  if (GameManager* gm = scene.FindFirst<GameManager>(true))
    gm->OnEarned.Add([self](const Earning& earning) {
      if (self) self->OnEarned(earning);
    });
  if (King* king = scene.FindFirst<King>(true))
    king->OnEndGame.Add([self, king = Ref<King>(king)] {
      if (self && king) self->OnKingLost(*king);
    });
}

// The king's loss comes with the run's end, which has set the clock aside
// only for the run: a picture needs the game to have been going on.
bool BoardFeedback::MayStart() const { return GetEngine().time.timeScale > 0; }

void BoardFeedback::OnFight(const Fight& fight) {
  if (!MayStart() || !map_) return;
  const Vec3 cell = At(Vec3(map_->GridToPos(fight.cell)), kFlashDepth);
  if (fight.byProtection)
    Flash(Kind::Protection, cell, "marker:shield", kProtectionColor, kFlashSeconds);
  else if (fight.loser && fight.loser->GetTeam() == Team::Player)
    OnTaken(fight, cell);
  else
    Flash(Kind::Capture, cell, "marker:flash", kCaptureColor, kFlashSeconds);
}

// The king's own loss has its picture when the run ends.
void BoardFeedback::OnTaken(const Fight& fight, Vec3 cell) {
  if (fight.loser->Type() == PieceType::King) return;
  Flash(Kind::Taken, At(cell, kCellDepth), "marker:taken", kTakenColor, kTakenSeconds).grow =
      kTakenFlashGrow;
  Fade(Kind::Taken, *fight.loser, kTakenSeconds);
}

void BoardFeedback::OnEarned(const Earning& earning) {
  if (!MayStart() || !map_) return;
  const Vec3 cell(map_->GridToPos(earning.cell));
  const Vec3 above{cell.x, cell.y + kGainStart, kTopDepth};
  Picture& p = Flash(Kind::Gain, above, "", CounterColor(earning.counter), kGainSeconds);
  p.text = GainText(earning.amount);
  p.label = &p.object->AddBehaviour<WorldText>();
  p.label->text = p.text;
  p.label->size = 0.42f;
  p.label->color = p.color;
  Animate(p);
}

void BoardFeedback::OnKingLost(const King& king) {
  if (!MayStart()) return;
  const Vec3 where = king.Object().Position();
  Flash(Kind::KingLost, At(where, kFlashDepth), "marker:flash", kKingLostColor, kKingSeconds);
  Fade(Kind::KingLost, king, kKingSeconds);
}

// The piece's own picture, where it stood, over everything; a taken piece
// in the enemy's light.
void BoardFeedback::Fade(Kind kind, const ChessPiece& cp, float life) {
  const WorldSprite* looks = cp.SpRenderer();
  Picture& fade = Flash(kind, At(cp.Object().Position(), kTopDepth), looks ? looks->sprite : "",
                        Rgba::White(), life);
  if (!fade.sprite || !looks) return;
  fade.sprite->width = fade.sprite->height = looks->width;
  if (kind != Kind::Taken) return;
  fade.sprite->light = kTakenLight;
  fade.grow = kTakenShrink;  // it leaves the piece that took it in sight
}

BoardFeedback::Picture& BoardFeedback::Flash(Kind kind, Vec3 world, const std::string& sprite,
                                             Rgba color, float life) {
  Picture p;
  p.kind = kind;
  p.world = world;
  p.life = life;
  p.color = color;
  p.object = &GetScene().CreateObject(std::string("Feedback_") + KindName(kind));
  p.object->SetPosition(p.world);
  if (!sprite.empty()) {
    p.sprite = &p.object->AddBehaviour<WorldSprite>();
    p.sprite->sprite = sprite;
    p.sprite->color = color;
  }
  pictures_.push_back(p);
  Animate(pictures_.back());
  return pictures_.back();
}

void BoardFeedback::OnFrame() {
  const float dt = GetEngine().time.realDelta;
  for (Picture& p : pictures_) {
    p.age += dt;
    if (p.age < p.life) Animate(p);
  }
  Scene& scene = GetScene();
  std::erase_if(pictures_, [&scene](const Picture& p) {
    if (p.age < p.life) return false;
    scene.Destroy(*p.object);
    return true;
  });
}

// A flash swells and fades; a gain climbs and fades in its second half; the
// fallen king grows a little as it fades, a taken piece shrinks away.
void BoardFeedback::Animate(Picture& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  Rgba c = p.color;
  switch (p.kind) {
    case Kind::Capture:
    case Kind::Protection:
      c.a = 1 - t * t;
      p.object->SetLocalScale(Vec3(1, 1, 1) * (0.9f + 0.6f * t));
      break;
    case Kind::Gain:
      c.a = t < 0.5f ? 1 : 2 * (1 - t);
      p.object->SetPosition({p.world.x, p.world.y + kGainRise * t, p.world.z});
      break;
    case Kind::Taken:
    case Kind::KingLost:
      c.a = 1 - t;
      p.object->SetLocalScale(Vec3(1, 1, 1) * (1 + p.grow * t));
      break;
  }
  if (p.sprite) p.sprite->color = c;
  if (p.label) p.label->color = c;
}

}  // namespace eg
