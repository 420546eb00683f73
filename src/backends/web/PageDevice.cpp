/*
 * Passes the engine's requests to the phone on to the page's script and turns the script's numbers
 * into the engine's types. SafeArea also does arithmetic, taking the black bars off the page's
 * insets.
 */
#include "backends/web/PageDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

EM_JS(void, eg_device_vibrate, (int ms), { EgDevice.vibrate(ms); });
EM_JS(void, eg_device_keep_screen_on, (int on), { EgDevice.keepScreenOn(on); });
EM_JS(int, eg_device_share, (const char* text), { return EgDevice.share(UTF8ToString(text)); });
EM_JS(int, eg_device_reduced_motion, (), { return EgDevice.reducedMotion(); });
EM_JS(void, eg_device_safe_area, (float* sides), { EgDevice.safeArea(sides); });

namespace eg {

void PageDevice::Vibrate(int milliseconds) { eg_device_vibrate(milliseconds); }

void PageDevice::KeepScreenOn(bool on) { eg_device_keep_screen_on(on ? 1 : 0); }

ShareWay PageDevice::Share(const std::string& text) {
  // Any answer other than 1 or 2 counts as not shared.
  switch (eg_device_share(text.c_str())) {
    case 1:
      return ShareWay::Sheet;
    case 2:
      return ShareWay::Clipboard;
    default:
      return ShareWay::None;
  }
}

bool PageDevice::PrefersReducedMotion() const { return eg_device_reduced_motion() != 0; }

Screen::Insets PageDevice::SafeArea(int canvasWidth, int canvasHeight, const PixelRect& area, float scale) {
  float css[4] = {};  // top, right, bottom, left
  eg_device_safe_area(css);
  // In the same order as css. A canvas 800 wide with an area 600 wide at x = 100 has a right bar
  // of 800 - 100 - 600 = 100.
  const int bars[4] = {area.y, canvasWidth - area.x - area.w, canvasHeight - area.y - area.h, area.x};
  int px[4];
  // An inset of 47 at scale 3 is 141 pixels; a bar of 40 leaves 101. A bar wider than the inset
  // leaves 0, not a negative inset.
  for (int i = 0; i < 4; ++i) px[i] = std::max(0, int(std::lround(css[i] * scale)) - bars[i]);
  return {px[0], px[1], px[2], px[3]};
}

}  // namespace eg
