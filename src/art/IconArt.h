#pragma once
#include <string>

#include "image/Pixmap.h"

namespace eg {

// Effects, markers and interface images. Markers and interface shapes are
// mostly white so that the tint the game sets shows true.
class IconArt {
 public:
  static constexpr int kSize = 128;
  static constexpr int kPanelSize = 96;
  static constexpr int kPanelCorner = 28;  // the nine-slice corner of panels and buttons

  static Pixmap Effect(const std::string& name);
  static Pixmap Marker(const std::string& name);
  static Pixmap Ui(const std::string& name);
  static int SliceFor(const std::string& uiName);  // 0: stretched whole
  static Pixmap RoundedFill();                     // the plain UI fill
  static Pixmap Placeholder();
};

}  // namespace eg
