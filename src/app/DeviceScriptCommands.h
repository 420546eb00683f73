#pragma once
#include "app/ScriptCommand.h"

namespace eg {

// The script commands of the device: what the scripted device answers (the
// system's reduced motion, how a share goes) and the screen's safe area.
// Their rows are in the command table with the others.
namespace device_commands {

ScriptError ReducedMotion(ScriptCall& call);
ScriptError ShareWayAnswer(ScriptCall& call);
ScriptError SafeArea(ScriptCall& call);

}  // namespace device_commands
}  // namespace eg
