#pragma once
#include <iosfwd>
#include <string>

namespace eg {

// --check-spawns: reads a spawn table with the game's own readers and lists
// its bands, formations and item rows for the author, or names the first
// line it cannot use. A table that starts with a colour line is read as the
// game reads its "spawns" resource; any other as the spawn settings reader
// reads "Assets/spawns.txt", in the given culture.
class SpawnTableCheck {
 public:
  // 0 after listing the table on out; 1 with the first error on err.
  static int Run(const std::string& path, const std::string& culture, std::ostream& out,
                 std::ostream& err);
};

}  // namespace eg
