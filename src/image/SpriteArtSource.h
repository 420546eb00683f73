#pragma once
#include <string>

#include "image/Pixmap.h"

namespace eg {

// The picture of one sprite, as a backend's atlas keeps it.
struct SpriteArt {
  Pixmap image;
  int slice = 0;  // nine-slice corner in pixels; 0 stretches the whole image
  bool placeholder = false;
};

// What a backend draws sprite names with: the game's art hands it a
// picture for every name, so the backend never needs to know the names.
class SpriteArtSource {
 public:
  virtual ~SpriteArtSource() = default;
  // The picture for a sprite name; the placeholder for a name it does not know.
  virtual SpriteArt Generate(const std::string& name) = 0;
  // The nine-sliced plain fill of interface images that name no sprite.
  virtual SpriteArt PlainFill() = 0;
};

}  // namespace eg
