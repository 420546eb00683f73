// The script commands of the device.
#include "app/DeviceScriptCommands.h"

#include <memory>

#include "app/ScriptCall.h"
#include "engine/ScriptedDevice.h"

namespace eg::device_commands {

namespace {

// Checked while the number is still a long, so SafeArea's narrowing to int cannot overflow.
constexpr long kMostInset = 100000;

// The scripted device, installed over a backend's own when there is one.
ScriptedDevice& Scripted(Engine& engine) {
  // The cast gives null both for another kind of device and for none at all; either way a new
  // scripted one is installed below.
  if (auto* scripted = dynamic_cast<ScriptedDevice*>(engine.device.Services())) return *scripted;
  auto made = std::make_unique<ScriptedDevice>();
  // Taken before the move empties made; the object itself stays where it is on the heap.
  ScriptedDevice& device = *made;
  engine.device.Install(std::move(made));
  return device;
}

}  // namespace

ScriptError ReducedMotion(ScriptCall& call) {
  const std::string& answer = call.Argument(0);
  // Tested before Scripted is called, so a misspelt answer does not replace the installed device.
  if (answer != "on" && answer != "off") return call.Misused();
  Scripted(call.engine).reducedMotion = answer == "on";
  return std::nullopt;
}

ScriptError ShareWayAnswer(ScriptCall& call) {
  const std::string& answer = call.Argument(0);
  ShareWay way;
  if (answer == "sheet")
    way = ShareWay::Sheet;
  else if (answer == "clipboard")
    way = ShareWay::Clipboard;
  else if (answer == "none")
    way = ShareWay::None;
  else
    return call.Misused();
  Scripted(call.engine).shareWay = way;
  return std::nullopt;
}

// Raises the resize, as a backend does when the system's insets change.
ScriptError SafeArea(ScriptCall& call) {
  // All four sides are read before the screen is touched, so a bad fourth number leaves the old
  // insets whole.
  int sides[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    const std::optional<long> n = call.Integer(i);
    if (!n || *n < 0 || *n > kMostInset) return "an inset is a whole number of pixels from 0 to 100000";
    sides[i] = int(*n);
  }
  Screen& screen = call.engine.screen;
  const Screen::Insets insets{sides[0], sides[1], sides[2], sides[3]};
  // Unchanged insets raise no resize.
  if (insets == screen.safeArea) return std::nullopt;
  // Stored before the event, so its listeners read the new insets.
  screen.safeArea = insets;
  call.engine.onScreenResized.Invoke();
  return std::nullopt;
}

}  // namespace eg::device_commands
