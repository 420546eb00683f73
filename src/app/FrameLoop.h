#pragma once
#include <chrono>
#include <iosfwd>
#include <memory>

namespace eg {

class AutoPlayer;
class Engine;
class ReplayKeeper;
class RunRecorder;
class FrameDriver;
class StateDump;
struct CommandLine;

// The one loop of frames, whichever driver shows them (headless, the
// window, the page). A fixed-step run: the script, then the frames the
// command line asks for, with the built-in player acting before every
// frame (the script's ones included); at the end the player's summary line,
// its record (--record) and the screenshot, where the driver draws. A live
// run: a frame at each of the system's frames, on the system clock, until
// the engine quits or the player closes the window. Every frame of either
// goes through Frame.
class FrameLoop {
 public:
  // The longest step of a live frame: a stall does not jump the game on.
  static constexpr double kMaxDelta = 0.1;

  FrameLoop(Engine& engine, FrameDriver& driver, StateDump& dump, const CommandLine& options,
            std::ostream& out, std::ostream& err);
  ~FrameLoop();

  // The fixed-step run. The exit code: 0; 2 for a script that cannot be
  // run; 1 when the record cannot be written or the screenshot cannot be
  // saved.
  int Run();
  // The live run, as the driver calls its frames (a page's never returns).
  void Play();
  // One live frame: the real time since the last, at most kMaxDelta.
  // False once the run is over, before or after it.
  bool LiveFrame();
  // The session's replay, told after every frame; null for none.
  void SetReplay(ReplayKeeper* keeper) { replay_ = keeper; }
  // A live frame's real time as the engine is given it: whole ticks of
  // ReplayKeeper::kTicksPerSecond, what is left over carried to the next
  // frame, so the game's clock never drifts from the real one by a tick
  // and a replay gives the engine the very same steps.
  double QuantizedStep(double realSeconds);
  // The --stats line, when asked for; at the end of any run.
  static void PrintStats(const Engine& engine, const CommandLine& options, std::ostream& err);

 private:
  using Clock = std::chrono::steady_clock;
  void Frame(double dt);
  bool WriteRecord();
  bool Over() const;

  Engine& engine_;
  FrameDriver& driver_;
  StateDump& dump_;
  const CommandLine& options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<AutoPlayer> player_;
  std::unique_ptr<RunRecorder> recorder_;
  Clock::time_point last_;
  ReplayKeeper* replay_ = nullptr;
  double carry_ = 0;
};

}  // namespace eg
