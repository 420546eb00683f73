#pragma once
#include <string>

namespace eg {

struct FontFiles {
  std::string regular;
  std::string bold;
};

// Finds DejaVu Sans at run time: an explicit path (a font file or a folder)
// first, then $EG_FONT_DIR, then the usual system folders.
class FontFinder {
 public:
  static bool Find(const std::string& hint, FontFiles& out, std::string& error);
  static bool FindIn(const std::string& folder, FontFiles& out);
};

}  // namespace eg
