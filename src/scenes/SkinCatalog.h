#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "types/SpriteBundle.h"

namespace eg {

class Log;
class Resources;

// The skins of the game, read from the "skins" resource. Lines:
//   pieces <id> <art> [<cost> [<name>]]            a piece skin drawn with that art set
//   tiles <id> <art> <variants> [<cost> [<name>]]  a tile skin, variants per level
// The cost is in dark points (0, the default, is owned from the start); the
// name, the rest of the line, is what the skin screen shows (the id when
// absent). Blank lines and lines starting with "#" are skipped. The first
// piece skin and the first tile skin are the defaults; they come first in
// the list, pieces then tiles, and the others follow in file order.
class SkinCatalog {
 public:
  // The resource comes from outside: beyond these a line is refused, so a
  // count of a billion variants cannot ask for gigabytes of sprite names.
  static constexpr int kMaxVariants = 16;
  static constexpr size_t kMaxSkins = 64;

  // A skin with its offer on the skin screen.
  struct Entry {
    SpriteBundle bundle;
    std::string name;
    int32_t cost = 0;
  };

  static std::vector<Entry> LoadEntries(const Resources& resources, Log& log);
  static std::vector<Entry> ParseEntries(const std::string& text, Log& log);
  static std::vector<SpriteBundle> Load(const Resources& resources, Log& log);
  static std::vector<SpriteBundle> Parse(const std::string& text, Log& log);
  static std::vector<Entry> BuiltIn();
  static SpriteBundle PieceSkin(const std::string& id, const std::string& art);
  static SpriteBundle TileSkin(const std::string& id, const std::string& art, int variants);
  static std::vector<SpriteBundle> Bundles(const std::vector<Entry>& entries);
};

}  // namespace eg
