#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/Audio.h"
#include "engine/HeadlessDriver.h"
#include "engine/ReplayData.h"

namespace eg {

class Engine;
class RecordedLibrary;
class ReplayDevice;
class StateDump;

// A recorded run played again: an engine made as the recorded one was
// (its seed, culture and screen, the data folder as it found it, the ad
// settings, the log lines of its backend), given the same inputs before
// the same frames, with the same steps, and the device's recorded answers.
// No window: the frames run headless, as fast as they can; a viewer draws
// the engine between them. Where the recording took the state's
// fingerprint, the replay compares its own.
class ReplayGame {
 public:
  // Why a replay cannot be played by this build; nothing when it can.
  static std::optional<std::string> Refusal(const Replay& replay);

  // dumps, when given, hears the dumps a recorded script took.
  explicit ReplayGame(std::shared_ptr<const Replay> replay, std::ostream* dumps = nullptr);
  ~ReplayGame();
  ReplayGame(const ReplayGame&) = delete;
  ReplayGame& operator=(const ReplayGame&) = delete;

  Engine& GetEngine() { return *engine_; }
  StateDump& Dump() { return *dump_; }
  const Replay& Recording() const { return *replay_; }

  // Gives the engine what came before the next frame and runs it; false
  // when no frame is left (what came after the last one is given then).
  bool Step();
  // Runs frames until `frame` of them have run, or the replay ends.
  void RunTo(uint64_t frame);
  // Frames run so far, and in the whole replay.
  uint64_t Frame() const { return frame_; }
  uint64_t Frames() const { return replay_->frames; }
  bool AtEnd() const { return next_ >= replay_->steps.size(); }
  // The step of the next frame; nothing when none is left.
  std::optional<double> NextStep() const;
  // Where the replay first went its own way ("at frame N: ..."); empty
  // while it plays as recorded.
  const std::string& Divergence() const { return divergence_; }
  // Where the recorded session's first failed write of the data folder
  // came, if one has: what the game did about it (its notice, a
  // checkpoint taken back) is not played again.
  const std::string& WriteFailure() const { return writeFailure_; }
  // The fingerprints met so far.
  uint64_t ChecksMet() const { return checks_; }
  // The pointer as the recording last had it, and whether it is held.
  float PointerX() const { return pointerX_; }
  float PointerY() const { return pointerY_; }
  bool PointerHeld() const { return pointerHeld_; }

 private:
  void Apply(const ReplayEvent& e);
  void Diverged(const std::string& why);

  std::shared_ptr<const Replay> replay_;
  std::ostream* dumps_;
  RecordingAudioSink sounds_;
  HeadlessDriver driver_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<StateDump> dump_;
  ReplayDevice* device_ = nullptr;
  RecordedLibrary* library_ = nullptr;
  size_t next_ = 0;
  uint64_t frame_ = 0;
  uint64_t checks_ = 0;
  std::string divergence_;
  std::string writeFailure_;
  float pointerX_ = 0, pointerY_ = 0;
  bool pointerHeld_ = false;
};

}  // namespace eg
