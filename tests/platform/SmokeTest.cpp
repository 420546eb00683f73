/*
 * Runs one frame on a fresh engine and expects frameCount 1.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

TEST(Smoke, EngineRunsAFrame) {
  eg::Engine engine;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.time.frameCount, 1);
}
