/*
 * Steps the engine once and counts the frame as shown.
 */
#include "engine/HeadlessDriver.h"

#include "engine/Engine.h"

namespace eg {

void HeadlessDriver::StepFrame(Engine& engine, double dt) {
  engine.Frame(dt);
  engine.stats.FrameShown();
}

}  // namespace eg
