// Short pictures of what just happened on the board.
#pragma once
#include <string>
#include <vector>

#include "flow/Earning.h"
#include "engine/Behaviour.h"
#include "engine/Rgba.h"
#include "engine/Vec3.h"

namespace eg {

class ChessPiece;
class King;
class Map;
struct Fight;
class SceneObject;
class WorldSprite;
class WorldText;

// A flash on the cell of a capture, another where a protected piece killed
// its attacker, a flash in the enemy's red where one of the player's pieces
// was taken with the piece fading there, a "+N" rising from where a bounty
// or an item paid, and the king fading where it fell. Drawing only: it listens to what the board,
// the king and the run report and changes nothing of the game; each
// picture runs on real time, and none starts while the game is paused.
class BoardFeedback : public Behaviour {
 public:
  enum class Kind { Capture, Protection, Taken, Gain, KingLost };
  static constexpr float kFlashSeconds = 0.5f;
  static constexpr float kGainSeconds = 1.0f;
  static constexpr float kKingSeconds = 0.9f;
  static constexpr float kTakenSeconds = 0.8f;

  // One picture now running.
  struct Picture {
    Kind kind = Kind::Capture;
    Vec3 world;        // where it started
    std::string text;  // a gain's "+N"
    float age = 0;     // real seconds
    float life = 0;
    float grow = 0.35f;  // of its size over its life, for the fading kinds
    Rgba color;
    SceneObject* object = nullptr;
    WorldSprite* sprite = nullptr;
    WorldText* label = nullptr;
  };

  void OnStart() override;
  void OnFrame() override;

  const std::vector<Picture>& Pictures() const { return pictures_; }
  static const char* KindName(Kind kind);

 private:
  bool MayStart() const;
  void OnFight(const Fight& fight);
  void OnEarned(const Earning& earning);
  void OnTaken(const Fight& fight, Vec3 cell);
  void OnKingLost(const King& king);
  void Fade(Kind kind, const ChessPiece& cp, float life);
  Picture& Flash(Kind kind, Vec3 world, const std::string& sprite, Rgba color, float life);
  void Animate(Picture& p) const;

  Map* map_ = nullptr;
  std::vector<Picture> pictures_;
};

}  // namespace eg
