#include "app/RunCommands.h"

#include <signal.h>

#include <array>
#include <utility>

#include "app/ScriptCall.h"
#include "flow/GameManager.h"

namespace eg {

namespace {

constexpr std::array<std::pair<const char*, FileStage>, 5> kStages{{
    {"opened", FileStage::Opened},
    {"half", FileStage::HalfWritten},
    {"synced", FileStage::Synced},
    {"renamed", FileStage::Renamed},
    {"moving", FileStage::Moving},
}};

constexpr const char* kNoRun = "no game manager in this scene";

// A value of the run set through its setter, as play would set it.
ScriptError SetThroughManager(ScriptCall& call, void (GameManager::*setter)(int32_t)) {
  const std::optional<long> v = call.Integer(0);
  if (!v) return "bad integer";
  GameManager* gm = call.Find<GameManager>();
  if (!gm) return kNoRun;
  (gm->*setter)(int32_t(*v));
  return std::nullopt;
}

}  // namespace

ScriptError RunCommands::Score(ScriptCall& call) {
  return SetThroughManager(call, &GameManager::SetScore);
}

ScriptError RunCommands::WhitePoints(ScriptCall& call) {
  return SetThroughManager(call, &GameManager::SetWhitePoints);
}

// The process kills itself, as a crash stops it: nothing after that moment
// is done, no file closed, no line flushed.
ScriptError RunCommands::CrashInWrite(ScriptCall& call) {
  const std::string& prefix = call.Argument(0);
  const std::string& stageName = call.Argument(1);
  for (const auto& [name, stage] : kStages) {
    if (stageName != name) continue;
    call.engine.files.stageProbe = [prefix, at = stage](std::string_view file, FileStage now) {
      if (now == at && file.starts_with(prefix)) ::raise(SIGKILL);
    };
    return std::nullopt;
  }
  return call.Misused();
}

}  // namespace eg
