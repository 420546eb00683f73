#pragma once
#include "engine/DeviceServices.h"
#include "engine/Screen.h"
#include "image/PixelRect.h"

namespace eg {

// The phone a page runs on (PageDevice.js): navigator.vibrate, a screen
// wake lock taken again when the page is shown, and the Web Share API on a
// touch screen, else a copy to the clipboard; the system's wish for
// reduced motion, and the safe area of the page.
class PageDevice : public DeviceServices {
 public:
  void Vibrate(int milliseconds) override;
  void KeepScreenOn(bool on) override;
  ShareWay Share(const std::string& text) override;
  bool PrefersReducedMotion() const override;

  // The page's safe-area insets (CSS env(safe-area-inset-*)) as pixels of
  // the game area: device pixels at `scale`, less what the black bars
  // round the area already keep clear on that side.
  static Screen::Insets SafeArea(int canvasWidth, int canvasHeight, const PixelRect& area, float scale);
};

}  // namespace eg
