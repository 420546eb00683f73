/*
 * Collects the sprite names of the shared scheme by running combinations of art, shade, level and
 * variant through the game's own name builders, then adding the fixed names of effects, markers,
 * interface parts and wheels.
 */
#pragma once
#include <string>
#include <vector>

#include "types/SpriteNames.h"

namespace eg::testing {

inline const std::vector<std::string> kPieceArts = {"classic", "royal", "contrast"};
inline const std::vector<std::string> kTileArts = {"meadow", "stone", "contrast"};

// Every sprite name of the shared scheme, built the way the game builds them.
inline std::vector<std::string> AllSchemeNames() {
  std::vector<std::string> names;
  // Codes are cast from 0 up to the count, so the list is right only while the enum values run
  // from 0 without gaps.
  for (const std::string& art : kPieceArts)
    for (bool dark : {false, true})
      for (int code = 0; code < kPieceCodeCount; ++code) names.push_back(sprites::Piece(art, dark, PieceType(code)));
  // Three arts, three levels and three variants give 27 tile names.
  for (const std::string& art : kTileArts)
    for (int level = 0; level < 3; ++level)
      for (int variant = 0; variant < 3; ++variant) names.push_back(sprites::Tile(art, level, variant));
  for (int kind = 0; kind < kCollectableTypeCount; ++kind) names.push_back(sprites::Item(CollectableType(kind)));
  for (const char* n : {"effect:freeze", "effect:warm", "effect:explosion1", "effect:explosion2",
                        "marker:move", "marker:line-end", "marker:taken", "marker:frost", "marker:glow",
                        "marker:blast", "marker:target", "marker:spot", "marker:fill", "ui:panel", "ui:button", "ui:settings",
                        "ui:sound", "ui:sound-off", "ui:white-point", "ui:dark-point", "ui:score", "ui:shop",
                        "ui:blocker", "ui:wheel-pointer", "wheel:", "wheel:50-21-15_100-16-0"})
    names.push_back(n);
  return names;
}

}  // namespace eg::testing
