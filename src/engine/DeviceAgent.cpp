/*
 * Passes the game's device calls to the installed services, if there are any, and keeps a bounded
 * record of them. The tap hears the answers of Share and PrefersReducedMotion, even when no
 * services gave them.
 */
#include "engine/DeviceAgent.h"

namespace eg {

void DeviceAgent::Install(std::unique_ptr<DeviceServices> services) {
  services_ = std::move(services);
  // The new services start from what the game holds now.
  if (services_ && screenOn_) services_->KeepScreenOn(true);
}

void DeviceAgent::Keep(std::string name, std::vector<std::string> args) {
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin());
  calls_.push_back({std::move(name), std::move(args)});
}

std::vector<DeviceCall> DeviceAgent::TakeCalls() {
  std::vector<DeviceCall> taken;
  taken.swap(calls_);
  return taken;
}

void DeviceAgent::Vibrate(int milliseconds) {
  Keep("vibrate", {std::to_string(milliseconds)});
  if (services_) services_->Vibrate(milliseconds);
}

void DeviceAgent::KeepScreenOn(bool on) {
  // A repeat is neither kept nor passed on. screenOn_ changes even without services, so that
  // Install can hand the wish on later.
  if (on == screenOn_) return;
  screenOn_ = on;
  Keep("keep-screen-on", {on ? "true" : "false"});
  if (services_) services_->KeepScreenOn(on);
}

ShareWay DeviceAgent::Share(const std::string& text) {
  // The services go first here, because the kept call includes the way the text went out.
  const ShareWay way = services_ ? services_->Share(text) : ShareWay::None;
  Keep("share", {text, ShareWayName(way)});
  if (tap_) tap_->Shared(way);
  return way;
}

bool DeviceAgent::PrefersReducedMotion() const {
  const bool reduced = services_ && services_->PrefersReducedMotion();
  if (tap_) tap_->MotionAsked(reduced);
  return reduced;
}

const char* DeviceAgent::ShareWayName(ShareWay way) {
  switch (way) {
    case ShareWay::Sheet:
      return "sheet";
    case ShareWay::Clipboard:
      return "clipboard";
    case ShareWay::None:
      break;
  }
  return "none";
}

}  // namespace eg
