#pragma once
#include "engine/FrameDriver.h"

namespace eg {

// No window, no input but what the caller queues, nothing drawn: each step
// is one engine frame. Same seed and same inputs give the same run.
class HeadlessDriver : public FrameDriver {
 public:
  void StepFrame(Engine& engine, double dt) override;
  bool HasScreen() const override { return false; }
  bool QuitSeen() const override { return false; }
  bool CanSaveScreenshot() const override { return false; }
  bool SaveScreenshot(const std::string&) override { return false; }
};

}  // namespace eg
