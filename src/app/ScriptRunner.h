#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace eg {

class Engine;
class FrameDriver;
class StateDump;
struct ScriptLine;

// Runs a script of commands between frames: time, preferences, files,
// scenes, pointer actions, clicks, set-ups and dumps. The commands are the
// rows of ScriptCommand's table; the language is documented in
// docs/headless.md.
class ScriptRunner {
 public:
  using FrameFn = std::function<void(double)>;
  static constexpr size_t kReadLimit = 16 << 20;

  // driver, when given, is the backend the frames run on (window events go through it).
  ScriptRunner(Engine& engine, StateDump& dump, FrameFn frame, double step, std::ostream& out,
               FrameDriver* driver = nullptr);

  // 0 when the whole script ran; 2 for an unknown command or a malformed
  // line, with error naming the line.
  int Run(const std::string& text, std::string& error);
  // Reads and runs the script file at path; problems go to err as one line.
  // 0, or 2 for a file that cannot be read or a script that cannot be run.
  int RunFile(const std::string& path, std::ostream& err);

  // Whether a command reaches the game only through what the engine is
  // given (the pointer, the focus, the screen, the device's answers) or only
  // shows it: a replay records those inputs, not the line.
  static bool ActsThroughInputs(const std::vector<std::string>& words);
  // Whether text is a line (or a file-put block) a recording keeps as it
  // is: the only lines a replay runs.
  static bool IsRecordedLine(std::string_view text);

 private:
  // Runs the line at index; a command may take the lines after it too.
  ScriptError Execute(const std::vector<ScriptLine>& lines, size_t& index);

  Engine& engine_;
  StateDump& dump_;
  FrameFn frame_;
  double step_;
  std::ostream& out_;
  FrameDriver* driver_;
};

}  // namespace eg
