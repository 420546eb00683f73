/*
 * Default frame loop and focus handling for a driver without its own window.
 */
#include "engine/FrameDriver.h"

#include "engine/Engine.h"

namespace eg {

void FrameDriver::EachFrame(const std::function<bool()>& frame) {
  while (frame()) {
  }
}

void FrameDriver::SendFocus(Engine& engine, bool focused) { engine.onApplicationPause.Invoke(!focused); }

}  // namespace eg
