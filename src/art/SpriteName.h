#pragma once
#include <string>
#include <vector>

namespace eg {

// A sprite name of the shared scheme, split into its fields. Anything that
// does not follow the scheme parses as Unknown.
struct SpriteName {
  enum class Kind { Unknown, Piece, Tile, Item, Effect, Marker, Ui, Wheel };
  // One sector of a wheel's disc: its bound of 100 and the prize shown.
  struct Sector {
    int bound = 0;
    int kind = 0;
    int amount = 0;
  };
  Kind kind = Kind::Unknown;
  std::string art;    // piece and tile art set
  bool dark = false;  // piece side
  int code = 0;       // piece code, or item kind
  int level = 0;      // tile level
  int variant = 0;    // tile variant
  std::string name;   // effect, marker or ui name
  std::vector<Sector> sectors;  // a wheel's, in order

  static constexpr int kTileLevels = 3;
  static constexpr int kTileVariants = 3;
  static SpriteName Parse(const std::string& sprite);
  static bool IsPieceArt(const std::string& art);
  static bool IsTileArt(const std::string& art);
};

}  // namespace eg
