#pragma once
#include "engine/DeviceServices.h"

namespace eg {

// The device of a run without one (headless, the tests): it does nothing,
// and answers as whoever installed it says. The engine's agent keeps the
// calls made to it.
class ScriptedDevice : public DeviceServices {
 public:
  ShareWay shareWay = ShareWay::Clipboard;
  bool reducedMotion = false;

  void Vibrate(int) override {}
  void KeepScreenOn(bool) override {}
  ShareWay Share(const std::string&) override { return shareWay; }
  bool PrefersReducedMotion() const override { return reducedMotion; }
};

}  // namespace eg
