/*
 * Plays the game frame by frame, in fixed steps or in real time. Run plays the script, then the
 * counted frames, then writes out the results; Play hands LiveFrame to the driver, which calls it
 * until it returns false. Both end in Frame, which keeps the recorder, the player, the engine's
 * step and the replay in one order.
 */
#include "app/FrameLoop.h"

#include <algorithm>
#include <fstream>
#include <ostream>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/ReplayKeeper.h"
#include "app/RunRecorder.h"
#include "app/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/FrameDriver.h"

namespace eg {

// Only references are kept, so everything passed in must outlive the loop.
FrameLoop::FrameLoop(Engine& engine, FrameDriver& driver, StateDump& dump, const CommandLine& options,
                     std::ostream& out, std::ostream& err)
    : engine_(engine), driver_(driver), dump_(dump), options_(options), out_(out), err_(err) {}

// Defined here because deleting the player and the recorder needs their full types, which the
// header only declares.
FrameLoop::~FrameLoop() = default;

void FrameLoop::Frame(double dt) {
  // The recorder looks before the player acts, so it sees the state the previous step left.
  if (recorder_) recorder_->Observe();
  if (player_) player_->BeforeFrame();
  driver_.StepFrame(engine_, dt);
  if (replay_) replay_->AfterFrame();
}

double FrameLoop::QuantizedStep(double realSeconds) { return ReplayKeeper::Quantized(realSeconds, carry_); }

void FrameLoop::PrintStats(const Engine& engine, const CommandLine& options, std::ostream& err) {
  if (options.stats) err << "endless-gambit: " << engine.stats.SummaryLine() << "\n";
}

int FrameLoop::Run() {
  const double step = options_.step;
  if (options_.autoplay) player_ = std::make_unique<AutoPlayer>(engine_);
  // Made only beside a player, because WriteRecord takes its figures from the player's summary.
  if (player_ && !options_.record.empty()) recorder_ = std::make_unique<RunRecorder>(engine_);
  auto frame = [this](double dt) { Frame(dt); };
  if (!options_.script.empty() &&
      ScriptRunner(engine_, dump_, frame, step, out_, &driver_).RunFile(options_.script, err_) != 0)
    return 2;
  const long frames = options_.FramesToRun();
  for (long i = 0; i < frames && !engine_.QuitRequested() && !driver_.QuitSeen(); ++i) {
    if (player_ && player_->Finished()) break;  // the run is over
    Frame(step);
  }
  if (player_) {
    player_->Observe();  // takes in the last frame
    out_ << player_->SummaryLine() << "\n";
  }
  if (recorder_ && !WriteRecord()) {
    err_ << "endless-gambit: cannot write " << options_.record << "\n";
    return 1;
  }
  // They play the fixed steps only: a live run after them is a person's.
  recorder_.reset();
  player_.reset();
  // A driver that cannot draw skips the screenshot without an error, and the exit code stays 0.
  if (!options_.screenshot.empty() && driver_.CanSaveScreenshot() &&
      !driver_.SaveScreenshot(options_.screenshot)) {
    err_ << "endless-gambit: cannot save " << options_.screenshot << "\n";
    return 1;
  }
  return 0;
}

// The recorder's observations with the summary's figures, on one line.
bool FrameLoop::WriteRecord() {
  // Frame observes before each step, so the outcome of the last step is still to be taken in.
  recorder_->Observe();
  RunRecord record = recorder_->Record();
  const AutoPlayer::Summary summary = player_->GetSummary();
  record.seed = options_.seed;
  record.end = AutoPlayer::EndingName(summary.ending);
  record.score = summary.score;
  record.deepestRow = summary.deepestRow;
  record.gameSeconds = summary.gameSeconds;
  record.frames = summary.frames;
  std::ofstream file(options_.record, std::ios::binary | std::ios::trunc);
  file << record.ToJson() << "\n";
  // Flushing here brings out a failed open or a full disk while it can still be reported.
  return bool(file.flush());
}

void FrameLoop::Play() {
  // Time spent before the live run is not counted in its first frame.
  last_ = Clock::now();
  driver_.EachFrame([this] { return LiveFrame(); });
}

bool FrameLoop::LiveFrame() {
  if (Over()) return false;
  const Clock::time_point now = Clock::now();
  // After a stall of 3 seconds the minimum gives 0.1; last_ still moves to now, so the other 2.9
  // seconds are dropped, not caught up later.
  const double dt = QuantizedStep(std::min(std::chrono::duration<double>(now - last_).count(), kMaxDelta));
  last_ = now;
  Frame(dt);
  return !Over();
}

bool FrameLoop::Over() const { return engine_.QuitRequested() || driver_.QuitSeen(); }

}  // namespace eg
