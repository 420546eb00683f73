#include "app/ScriptRunner.h"

#include <ostream>
#include <sstream>

#include "app/ScriptCall.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"

namespace eg {

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, StateDump& dump, FrameFn frame, double step,
                           std::ostream& out, FrameDriver* driver)
    : engine_(engine), dump_(dump), frame_(std::move(frame)), step_(step), out_(out), driver_(driver) {}

int ScriptRunner::Run(const std::string& text, std::string& error) {
  std::vector<ScriptLine> lines;
  int number = 0;
  for (const std::string& raw : PersistentData::SplitLines(text)) {
    ++number;
    lines.push_back({number, raw, Words(raw)});
  }
  // Quitting ends the run: the lines after it are not run.
  for (size_t i = 0; i < lines.size() && !engine_.QuitRequested(); ++i) {
    const ScriptLine& line = lines[i];
    if (line.words.empty() || line.words[0][0] == '#') continue;
    if (ScriptError why = Execute(lines, i)) {
      error = "line " + std::to_string(line.number) + ": " + *why + ": " + Log::Cut(line.text);
      return 2;
    }
  }
  return 0;
}

// The arguments are checked here, once for every command, so a handler
// starts from the right number of them.
ScriptError ScriptRunner::Execute(const std::vector<ScriptLine>& lines, size_t& index) {
  const std::vector<std::string>& words = lines[index].words;
  const ScriptCommand* command = ScriptCommand::Find(words[0]);
  if (!command) return "unknown command";
  if (!command->arguments.Allow(words.size() - 1)) return command->Misused();
  ScriptCall call{engine_, dump_, out_, frame_, step_, *command, lines, index, driver_};
  return command->run(call);
}

int ScriptRunner::RunFile(const std::string& path, std::ostream& err) {
  const FileRead read = FileRead::Of(path, kReadLimit);
  if (!read.Ok()) {
    err << "the script " << read.Describe(path) << "\n";
    return 2;
  }
  std::string error;
  if (Run(*read.text, error) == 0) return 0;
  err << path << ": " << error << "\n";
  return 2;
}

}  // namespace eg
