#pragma once
#include "engine/DeviceServices.h"

namespace eg {

// The desktop's device: a share goes to the clipboard. A computer does not
// vibrate, and SDL already keeps the screen saver off while its window is
// open, so those calls do nothing. Needs SDL's video started (the backend
// open) for the clipboard.
class SdlDevice : public DeviceServices {
 public:
  void Vibrate(int) override {}
  void KeepScreenOn(bool) override {}
  ShareWay Share(const std::string& text) override;
  bool PrefersReducedMotion() const override { return false; }
};

}  // namespace eg
