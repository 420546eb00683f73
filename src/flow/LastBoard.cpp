// The board as the king fell on it, kept still under the run's summary.
#include "flow/LastBoard.h"

#include "board/ChessPiece.h"
#include "board/Fight.h"
#include "board/Map.h"
#include "menus/RunSummary.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/WorldSprite.h"

namespace eg {

void LastBoard::OnStart() {
  map_ = GetScene().FindFirst<Map>(true);
  if (!map_) return;
  Ref<LastBoard> self(this);
  map_->OnFight.Add([self](const Fight& fight) {
    if (self) self->OnFight(fight);
  });
}

// The fight comes just before the king leaves the board, while every piece
// still stands where it was.
void LastBoard::OnFight(const Fight& fight) {
  if (kept_ || fight.byProtection || !fight.winner || !fight.loser) return;
  if (fight.loser->Type() != PieceType::King || fight.loser->GetTeam() != Team::Player) return;
  Keep(*fight.winner, *fight.loser);
}

void LastBoard::Keep(const ChessPiece& capturer, const ChessPiece& king) {
  kept_ = true;
  for (const auto& ref : map_->ChessPieces()) {
    const ChessPiece* cp = ref.Get();
    if (!cp || cp->IsDead() || cp == &king || !cp->SpRenderer()) continue;
    pictures_.push_back(Picture(*cp));
  }
  capturer_ = Picture(capturer);
  capturerType_ = capturer.Type();
  if (RunSummary* summary = GetScene().FindFirst<RunSummary>(true)) Tell(*summary);
}

LastBoard::Still LastBoard::Picture(const ChessPiece& cp) {
  const WorldSprite& looks = *cp.SpRenderer();
  Still still{looks.sprite, cp.Object().Position(), looks.width};
  SceneObject& o = GetScene().CreateObject("LastBoardPiece", &Object());
  o.SetPosition(still.world);
  auto& sprite = o.AddBehaviour<WorldSprite>();
  sprite.sprite = still.sprite;
  sprite.width = sprite.height = still.size;
  sprite.color = looks.color;
  return still;
}

// Where the capturer stands on the screen, and how big a cell is there.
void LastBoard::Tell(RunSummary& summary) const {
  RunSummary::Capturer c;
  c.code = int32_t(capturerType_);
  c.sprite = capturer_.sprite;
  if (const Camera* camera = GetScene().MainCamera()) {
    const Vec3 at = camera->WorldToScreen(capturer_.world);
    const Vec3 right = camera->WorldToScreen({capturer_.world.x + capturer_.size, capturer_.world.y, 0});
    c.screen = {at.x, at.y};
    c.size = right.x - at.x;
  }
  summary.SetCapturer(c);
}

}  // namespace eg
