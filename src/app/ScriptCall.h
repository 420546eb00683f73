#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace eg {

class FrameDriver;
class StateDump;

// One line of a script, numbered from 1, and its words.
struct ScriptLine {
  int number;
  std::string text;
  std::vector<std::string> words;
};

// What a command's handler works with: its line, the engine the script
// drives, the dump and the output, and the runner's way to run frames.
struct ScriptCall {
  Engine& engine;
  StateDump& dump;
  std::ostream& out;
  const std::function<void(double)>& frame;
  double step;
  const ScriptCommand& command;
  const std::vector<ScriptLine>& lines;
  size_t& index;  // this line's; a command that takes the lines after it moves it on
  FrameDriver* driver = nullptr;  // the backend the frames run on, when the runner has one

  const ScriptLine& Line() const { return lines[index]; }
  size_t ArgumentCount() const { return Line().words.size() - 1; }
  // The argument at i, counted after the command's name.
  const std::string& Argument(size_t i) const { return Line().words[i + 1]; }
  // The text after the first n words, as written.
  std::string TextAfter(size_t n) const;
  // en-US numbers, whatever the current culture; a comma is never a decimal point.
  std::optional<double> Number(size_t i) const;
  std::optional<long> Integer(size_t i) const;

  // Runs count frames, fewer if the game asks to quit.
  void Frames(long count) const;
  // The lines after this one up to a line that reads end, as written, and
  // steps past them; nothing when no line reads end.
  std::optional<std::vector<std::string>> TakeLinesUntil(std::string_view end);

  // The scene's first T, active or not; nullptr without a scene or a T.
  template <class T>
  T* Find() const {
    Scene* scene = engine.ActiveScene();
    return scene ? scene->FindFirst<T>(true) : nullptr;
  }

  // The command's misuse reason, as the handler's answer.
  ScriptError Misused() const { return command.Misused(); }
};

}  // namespace eg
