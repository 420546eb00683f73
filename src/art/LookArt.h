#pragma once
#include <string>

#include "image/Pixmap.h"

namespace eg {

// The markers that show what an item or a loss did to the pieces: a slowed
// piece's frost rim, a hastened piece's glow, a bomb's blast over its
// square, a dragged item's aim, and a taken piece's slashes.
class LookArt {
 public:
  // Whether name is one of these markers.
  static bool Has(const std::string& name);
  static Pixmap Marker(const std::string& name);
};

}  // namespace eg
