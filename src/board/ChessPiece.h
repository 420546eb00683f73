// One piece: its timed move, its move line, its cooling countdown, its death.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "types/PieceType.h"
#include "types/Team.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Int2.h"
#include "engine/Int3.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace eg {

class NumberCulture;

class Line;
class WorldSprite;
class WorldText;

// One piece on the board, of either side. It travels to a target over a time
// that grows with the distance, then cools down with a countdown before it
// may move again. Legality and arrivals are the board's, through OnMove and
// OnEndMove.
class ChessPiece : public Behaviour {
 public:
  static constexpr float kRestDepth = -2;
  static constexpr float kMoveVolume = 0.6f;

  // What the piece's template dresses it with: its picture, its countdown
  // label (both behaviours of its own tree), its line and its sounds.
  struct Content {
    WorldSprite* spRenderer = nullptr;
    WorldText* text = nullptr;
    Template<Line> lineTemplate;
    std::vector<SoundClip> moveClips;
    SoundClip destroyClip;
  };
  // The board's question whether the piece may go to a grid cell.
  using MoveCheck = std::function<bool(ChessPiece&, Int2)>;

  // Tells the board that the piece has arrived on a grid cell.
  Event<Int2, ChessPiece&> OnEndMove;
  // Raised by a death in a fight, before the piece goes: the game pays the
  // player for an enemy.
  Event<ChessPiece&> OnKilledInFight;

  void SetContent(Content content) { content_ = std::move(content); }
  WorldSprite* SpRenderer() const { return content_.spRenderer; }
  WorldText* Text() const { return content_.text; }

  int32_t Cost() const { return cost_; }
  // Not Team(): that would hide the type inside the class and its users.
  Team GetTeam() const { return team_; }
  PieceType Type() const { return type_; }

  // Seconds of travel per unit of ln(distance + 1), and of cooling after a
  // move; the basic times are what item effects start from.
  float MoveTime() const { return moveTime_; }
  void SetMoveTime(float seconds) { moveTime_ = seconds; }
  float WaitTime() const { return waitTime_; }
  void SetWaitTime(float seconds) { waitTime_ = seconds; }
  float BasicMoveTime() const { return basicMoveTime_; }
  void SetBasicMoveTime(float seconds) { basicMoveTime_ = seconds; }
  float BasicWaitTime() const { return basicWaitTime_; }
  void SetBasicWaitTime(float seconds) { basicWaitTime_ = seconds; }

  // Protected after a move of a player's piece: an enemy landing here dies.
  bool Unbreakable() const { return unbreakable_; }
  void SetUnbreakable(bool on) { unbreakable_ = on; }
  bool IsMoving() const { return isMoving_; }
  void SetIsMoving(bool on) { isMoving_ = on; }
  bool IsWaiting() const { return isWaiting_; }
  void SetIsWaiting(bool on) { isWaiting_ = on; }

  // Its grid cell; while it moves, the cell it is heading for. Setting it
  // first keeps the cell it leaves as OldPos.
  Int2 Pos() const { return pos_; }
  void SetPos(Int2 cell) {
    oldPos_ = pos_;
    pos_ = cell;
  }
  // The grid cell it rests on, or, while it moves, the cell it left.
  Int2 OldPos() const { return oldPos_; }
  void SetOldPos(Int2 cell) { oldPos_ = cell; }
  // Both cells at once: the piece stands on cell, at rest.
  void StandOn(Int2 cell) { pos_ = oldPos_ = cell; }
  // A scroll lowers both cells by a row; the world position stays.
  void LowerOneRow() {
    --pos_.y;
    --oldPos_.y;
  }

  // The queued move's target: its grid cell and its world cell.
  bool IsQueuedMove() const { return isQueuedMove_; }
  Int2 QueuedNormalizedPos() const { return queuedNormalizedPos_; }
  Int3 QueuedNormalPos() const { return queuedNormalPos_; }
  // The line now drawn: a move in progress, or a queued one. Not Line(),
  // which would hide the class.
  const Ref<Line>& GetLine() const { return line_; }

  // Attached by the board when the piece joins it.
  void SetOnMove(MoveCheck check) { onMove_ = std::move(check); }
  bool HasOnMove() const { return bool(onMove_); }

  void Initialize(Team team, PieceType type);
  virtual void QueueMove(Int2 cell, Int3 worldCell);
  virtual void Move(Int2 cell, Int3 worldCell);
  // Move without asking OnMove: for a caller that has just worked out, from
  // the board's own lists, that the cell is one of the piece's moves.
  void StartMove(Int2 cell, Int3 worldCell);
  virtual void Die(bool killedInFight);
  void OnDestroyed() override;
  void ShowWait();
  void CheckCollisions();
  // The seconds a move to worldCell would take if it started now: ln(d + 1)
  // × MoveTime, d measured from the piece lifted off its cell, as StartMove does.
  float TravelTime(Int3 worldCell) const;

  bool IsDead() const { return dead_; }
  // The countdown now shown, or empty when hidden.
  const std::string& CountdownText() const;
  // Takes the line away, as an arrival does.
  void DestroyLine();

 protected:
  void PlayDestroyClip();

 private:
  Routine Wait();
  Routine UnbreakableTimer();
  bool BoardAllows(Int2 cell);
  void DrawLine(Int3 worldCell);
  const std::string& FirstCountdownText(const NumberCulture& culture);

  Content content_;
  Ref<Line> line_;
  Team team_ = Team::Player;
  float moveTime_ = 1;
  float waitTime_ = 1;
  float basicMoveTime_ = 1;
  float basicWaitTime_ = 1;
  bool unbreakable_ = false;
  float unbreakableTime_ = 0.5f;  // seconds of real time
  PieceType type_ = PieceType::Pawn;
  int32_t cost_ = 0;  // a code without a table entry keeps its template's
  bool isMoving_ = false;
  bool isWaiting_ = false;
  Int2 pos_;
  Int2 oldPos_;
  MoveCheck onMove_;
  Int2 queuedNormalizedPos_;
  Int3 queuedNormalPos_;
  bool isQueuedMove_ = false;
  bool dead_ = false;
  RoutineId unbreakableRoutine_ = 0;
  // The last line taken away, hidden, to be drawn again: a piece draws one
  // per move, and building one (or bringing a destroyed one back to the
  // scene) was most of what a move cost.
  Ref<Line> spareLine_;
  // The countdown's first text, kept with the wait time and separator it was
  // written for: a wait mostly starts from the same time as the last one,
  // and formatting it was most of what starting a wait cost.
  std::string firstCountdown_;
  float firstCountdownFrom_ = 0;
  char firstCountdownSeparator_ = 0;
};

}  // namespace eg
