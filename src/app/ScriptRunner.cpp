#include "app/ScriptRunner.h"

#include <ostream>
#include <sstream>

#include "app/ScriptCall.h"
#include "engine/Engine.h"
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

// Commands that reach the game only through what the engine is given (the
// pointer, the focus, the screen, the device's answers) or that only show
// it: a replay's recorder hears those inputs themselves. Every other line
// acts on the game directly, and is recorded as it is written.
bool ScriptRunner::ActsThroughInputs(const std::vector<std::string>& words) {
  static constexpr std::string_view kInputs[] = {
      "wait",     "frames",        "press",     "move",         "release",          "drag",
      "click",    "bar-drag",      "bar-drop-back", "bar-press", "bar-release-back", "focus",
      "safe-area", "reduced-motion", "share-way", "stats",       "stats-overlay",    "file-print",
      "crash-in-write"};
  for (std::string_view name : kInputs)
    if (words[0] == name) return true;
  if (words.size() > 1 && words[0] == "shop" && words[1] == "buy") return true;
  if (words.size() > 1 && words[0] == "wheel" && words[1] == "spin") return true;
  return false;
}

bool ScriptRunner::IsRecordedLine(std::string_view text) {
  const std::vector<std::string> lines = PersistentData::SplitLines(text);
  if (lines.empty()) return false;
  const std::vector<std::string> words = Words(lines[0]);
  if (words.empty() || words[0][0] == '#' || !ScriptCommand::Find(words[0]) || ActsThroughInputs(words))
    return false;
  if (words[0] == "file-put") return lines.size() >= 2 && lines.back() == "end-file";
  return lines.size() == 1;
}

namespace {

// The line, and for a command that takes the lines after it, those too.
std::string RecordedText(const std::vector<ScriptLine>& lines, size_t index) {
  std::string text = lines[index].text;
  if (lines[index].words[0] != "file-put") return text;
  for (size_t j = index + 1; j < lines.size(); ++j) {
    text += "\n" + lines[j].text;
    if (lines[j].text == "end-file") break;
  }
  return text;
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
    // Bound before Execute can move i, so an error names the command's own line.
    const ScriptLine& line = lines[i];
    // Words are never empty, so the first character exists once there is a word.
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
  if (InputTap* tap = engine_.Tap(); tap && !ActsThroughInputs(words)) tap->Poked(RecordedText(lines, index));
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
  // Run's message carries the line number; the path is added here.
  if (Run(*read.text, error) == 0) return 0;
  err << path << ": " << error << "\n";
  return 2;
}

}  // namespace eg
