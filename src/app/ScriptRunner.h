#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Vec3.h"

namespace eg {

class Engine;
class StateDump;

// Runs a script of commands between frames: time, preferences, files,
// scenes, pointer actions, clicks, set-ups and dumps. The language is
// documented in docs/headless.md.
class ScriptRunner {
 public:
  using FrameFn = std::function<void(double)>;

  ScriptRunner(Engine& engine, StateDump& dump, FrameFn frame, double step, std::ostream& out);

  // 0 when the whole script ran; 2 for an unknown command or a malformed
  // line, with error naming the line.
  int Run(const std::string& text, std::string& error);
  // Reads and runs the script file at path; problems go to err as one line.
  // 0, or 2 for a file that cannot be read or a script that cannot be run.
  int RunFile(const std::string& path, std::ostream& err);

 private:
  struct Line {
    int number;
    std::string text;
    std::vector<std::string> words;
  };
  bool Execute(const Line& line, const std::vector<Line>& all, size_t& index, std::string& why);
  bool Pointer(const Line& line, std::string& why);
  bool Drag(const Line& line, std::string& why);
  bool Click(const Line& line, std::string& why);
  bool PlacePiece(const Line& line, std::string& why);
  bool PlaceItem(const Line& line, std::string& why);
  bool ClearPieces(std::string& why);
  bool Opponent(const Line& line, std::string& why);
  bool ToScreen(const std::string& space, float x, float y, Vec3& screen, std::string& why) const;
  void Frames(long count);

  Engine& engine_;
  StateDump& dump_;
  FrameFn frame_;
  double step_;
  std::ostream& out_;
};

}  // namespace eg
