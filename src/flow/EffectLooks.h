// What the running item effects have done, shown on the pieces they changed.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Int2.h"
#include "engine/Ref.h"
#include "engine/Rgba.h"

namespace eg {

class ChessPiece;
class Map;
class WorldSprite;

// A piece a freeze has slowed wears a frost rim and an icy tint, one a warm
// item has hastened a warm glow, for as long as the change is in force:
// until a temporary effect is undone, and for the rest of the run after a
// golden one. A bomb shows its blast over its whole square while it sweeps.
// Drawing only: it reads the board's running effects and changes nothing.
class EffectLooks : public Behaviour {
 public:
  enum class Look { Slowed, Hastened };
  static constexpr Rgba kFrostTint{0.62f, 0.86f, 1.0f, 0.7f};
  static constexpr Rgba kFrostLight{0.22f, 0.50f, 0.95f, 0.70f};
  static constexpr Rgba kWarmLight{0.85f, 0.45f, 0.10f, 0.30f};
  static constexpr float kRimSize = 1.22f;   // of the piece's width
  static constexpr float kGlowSize = 1.45f;

  struct Marked {
    const ChessPiece* piece = nullptr;
    Look look = Look::Slowed;
  };
  // A bomb's square while it sweeps; progress runs from 0 to 1 with its sweeps.
  struct Blast {
    Int2 centre;
    int32_t side = 3;
    float progress = 0;
  };

  void OnStart() override;
  void OnFrame() override;

  // The pieces marked now, in the board's order.
  const std::vector<Marked>& Pieces() const { return marked_; }
  const std::vector<Blast>& Blasts() const { return blasts_; }
  static const char* LookName(Look look);

 private:
  struct Slot {
    WorldSprite* behind = nullptr;  // the rim or the glow
    WorldSprite* over = nullptr;    // the piece's own picture, tinted
  };

  void Gather();
  void DrawPieces();
  void DrawBlasts();
  Slot& PieceSlot(size_t i);
  WorldSprite& BlastSprite(size_t i);
  WorldSprite& NewSprite(const char* name);

  Map* map_ = nullptr;
  std::vector<std::pair<Ref<ChessPiece>, Look>> lasting_;  // changed for good
  std::vector<std::pair<const ChessPiece*, Look>> found_;
  std::vector<Marked> marked_;
  std::vector<Blast> blasts_;
  std::vector<Slot> slots_;
  std::vector<WorldSprite*> blastSprites_;
};

}  // namespace eg
