#pragma once
#include <deque>

#include "engine/DeviceServices.h"

namespace eg {

// The device of a replay: it answers the game as the recorded one did, in
// the order it did; asked more often than that, it answers as a device
// without those services and says so (Unanswered).
class ReplayDevice : public DeviceServices {
 public:
  std::deque<ShareWay> shares;
  mutable std::deque<bool> motions;

  void Vibrate(int) override {}
  void KeepScreenOn(bool) override {}
  ShareWay Share(const std::string&) override;
  bool PrefersReducedMotion() const override;
  bool Unanswered() const { return unanswered_; }

 private:
  mutable bool unanswered_ = false;
};

}  // namespace eg
