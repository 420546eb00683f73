#pragma once
#include <cstdint>
#include <string>

namespace eg {

// Screenshots as PNG files, written by libpng with its own defaults (the
// bytes SDL_image writes for the same pixels): the window only maps an
// image library's codecs, and the libraries under them, for the one format
// it saves.
class PngWriter {
 public:
  // w × h RGBA pixels, rows `pitch` bytes apart; false (error says why)
  // when the file cannot be written.
  static bool Save(const std::string& path, const uint8_t* rgba, int w, int h, int pitch,
                   std::string& error);
};

}  // namespace eg
