#pragma once
#include <iosfwd>
#include <memory>

namespace eg {

class AutoPlayer;
class Engine;
class RunRecorder;
class FrameDriver;
class StateDump;
struct CommandLine;

// The frames of a scripted or fixed-step run, whichever driver shows them:
// the script, then the frames the command line asks for, with the built-in
// player acting before every frame (the script's ones included); at the end
// the player's summary line, its record (--record) and the screenshot,
// where the driver draws.
class FrameLoop {
 public:
  FrameLoop(Engine& engine, FrameDriver& driver, StateDump& dump, const CommandLine& options,
            std::ostream& out, std::ostream& err);
  ~FrameLoop();

  // The exit code: 0; 2 for a script that cannot be run; 1 when the
  // record cannot be written or the screenshot cannot be saved.
  int Run();
  // The --stats line, when asked for; at the end of any run.
  static void PrintStats(const Engine& engine, const CommandLine& options, std::ostream& err);

 private:
  void Frame(double dt);
  bool WriteRecord();

  Engine& engine_;
  FrameDriver& driver_;
  StateDump& dump_;
  const CommandLine& options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<AutoPlayer> player_;
  std::unique_ptr<RunRecorder> recorder_;
};

}  // namespace eg
