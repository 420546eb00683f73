// The board as the king fell on it, kept still under the run's summary.
#pragma once
#include <string>
#include <vector>

#include "types/PieceType.h"
#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace eg {

class ChessPiece;
class Map;
class RunSummary;
struct Fight;

// When an enemy takes the king the run ends and every piece goes. So that
// the player still sees what killed the king, the pieces' pictures are kept
// as they stood, sprites only (no piece, no rule behind them), under the
// summary's shade; the summary names the piece that took the king and
// shows it over the shade at its place. Drawing only.
class LastBoard : public Behaviour {
 public:
  // One piece's picture as it stood.
  struct Still {
    std::string sprite;
    Vec3 world;
    float size = 1;
  };

  void OnStart() override;

  bool Kept() const { return kept_; }
  const std::vector<Still>& Pictures() const { return pictures_; }
  // The picture of the piece that took the king.
  const Still& Capturer() const { return capturer_; }
  PieceType CapturerType() const { return capturerType_; }

 private:
  void OnFight(const Fight& fight);
  void Keep(const ChessPiece& capturer, const ChessPiece& king);
  Still Picture(const ChessPiece& cp);
  void Tell(RunSummary& summary) const;

  Map* map_ = nullptr;
  bool kept_ = false;
  std::vector<Still> pictures_;
  Still capturer_;
  PieceType capturerType_ = PieceType::Pawn;
};

}  // namespace eg
