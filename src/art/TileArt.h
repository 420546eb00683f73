#pragma once
#include <string>

#include "image/Pixmap.h"

namespace eg {

// Board tiles. Each art set has three levels, each deeper in colour and
// richer in ornament than the last, and three variants per level that
// differ only in their texture.
class TileArt {
 public:
  static constexpr int kSize = 128;
  static Pixmap Draw(const std::string& art, int level, int variant);
};

}  // namespace eg
