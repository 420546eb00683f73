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

std::optional<int32_t> Value(const ScriptCall& call) {
  const std::optional<long> v = call.Integer(0);
  if (!v) return std::nullopt;
  return int32_t(*v);
}

}  // namespace

ScriptError RunCommands::Score(ScriptCall& call) {
  const std::optional<int32_t> v = Value(call);
  if (!v) return "bad integer";
  GameManager* gm = call.Find<GameManager>();
  if (!gm) return kNoRun;
  gm->SetScore(*v);
  return std::nullopt;
}

ScriptError RunCommands::WhitePoints(ScriptCall& call) {
  const std::optional<int32_t> v = Value(call);
  if (!v) return "bad integer";
  GameManager* gm = call.Find<GameManager>();
  if (!gm) return kNoRun;
  gm->SetWhitePoints(*v);
  return std::nullopt;
}

// The process kills itself, as a power cut would stop it: nothing after
// that moment reaches the disk.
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
