#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/DeviceServices.h"
#include "engine/InputTap.h"

namespace eg {

// One call made to the device, as the dump lists it.
struct DeviceCall {
  std::string name;  // "vibrate", "keep-screen-on", "share"
  std::vector<std::string> args;
  friend bool operator==(const DeviceCall&, const DeviceCall&) = default;
};

// The engine's way to the device: every call goes through it to the
// installed services, and it keeps the calls made since they were last
// taken, for the dump and the tests. Without services the calls are kept,
// nothing happens, and a share goes nowhere.
class DeviceAgent : public DeviceServices {
 public:
  // The most calls kept between two takes; the oldest go first.
  static constexpr size_t kKeptCalls = 256;

  void Install(std::unique_ptr<DeviceServices> services);
  DeviceServices* Services() const { return services_.get(); }

  void Vibrate(int milliseconds) override;
  // Passed on only when it changes what was asked last.
  void KeepScreenOn(bool on) override;
  ShareWay Share(const std::string& text) override;
  bool PrefersReducedMotion() const override;

  // What the game last asked of the screen.
  bool ScreenKeptOn() const { return screenOn_; }
  const std::vector<DeviceCall>& Calls() const { return calls_; }
  std::vector<DeviceCall> TakeCalls();

  static const char* ShareWayName(ShareWay way);
  // Told of every answer the game gets; null for none.
  void SetTap(InputTap* tap) { tap_ = tap; }

 private:
  void Keep(std::string name, std::vector<std::string> args);

  std::unique_ptr<DeviceServices> services_;
  std::vector<DeviceCall> calls_;
  bool screenOn_ = false;
  InputTap* tap_ = nullptr;
};

}  // namespace eg
