// One piece: its timed move, its move line, its cooling countdown, its death.
#pragma once
#include <functional>
#include <string>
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

  std::vector<SoundClip> moveClips;
  SoundClip destroyClip;
  Template<Line> lineTemplate;
  Ref<Line> line;
  float MoveTime = 1;
  float WaitTime = 1;
  float BasicMoveTime = 1;
  float BasicWaitTime = 1;
  bool Unbreakable = false;
  float unbreakableTime = 0.5f;
  WorldSprite* SpRenderer = nullptr;
  bool IsMoving = false;
  bool IsWaiting = false;
  Int2 Pos;     // its grid cell; while it moves, the cell it is heading for
  Int2 OldPos;  // the cell it rests on, or, while it moves, the cell it left
  std::function<bool(ChessPiece&, Int2)> OnMove;
  Event<Int2, ChessPiece&> OnEndMove;
  // Raised by a death in a fight, before the piece goes: the game pays the
  // player for an enemy.
  Event<ChessPiece&> OnKilledInFight;
  Int2 queuedNormalizedPos;
  Int3 queuedNormalPos;
  bool isQueuedMove = false;
  WorldText* text = nullptr;

  int32_t Cost() const { return cost; }
  eg::Team Team() const { return team; }
  PieceType Type() const { return type; }

  void Initialize(eg::Team team_, PieceType type_);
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

  bool IsDead() const { return dead; }
  // The countdown now shown, or empty when hidden.
  const std::string& CountdownText() const;
  // Takes the line away, as an arrival does.
  void DestroyLine();

 protected:
  Routine Wait();
  Routine UnbreakableTimer();
  void DrawLine(Int3 worldCell);
  void PlayDestroyClip();
  const std::string& FirstCountdownText(const NumberCulture& culture);

  eg::Team team = eg::Team::Player;
  PieceType type = PieceType::Pawn;
  int32_t cost = 0;  // a code without a table entry keeps its template's
  bool dead = false;
  RoutineId unbreakableRoutine = 0;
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
