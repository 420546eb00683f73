#pragma once
#include "app/ScriptCommand.h"

namespace eg {

struct ScriptCall;

// The script commands of the run's outer loop: the score and the white
// points through their setters (a score that passes a checkpoint writes the
// saved game), and a crash at a chosen moment of a file write, for the
// tests that kill the game while it saves.
struct RunCommands {
  static ScriptError Score(ScriptCall& call);
  static ScriptError WhitePoints(ScriptCall& call);
  static ScriptError CrashInWrite(ScriptCall& call);
};

}  // namespace eg
