#pragma once
#include "app/ScriptCommand.h"

namespace eg {

// The script commands of advertising: which network the game talks to, the
// network's events by name, the scripted network's answer, the house ads'
// fill and timings, and the game's own requests. Their rows are in the
// command table with the others.
namespace ad_commands {

ScriptError Provider(ScriptCall& call);
ScriptError RaiseEvent(ScriptCall& call);
ScriptError Ready(ScriptCall& call);
ScriptError Fill(ScriptCall& call);
ScriptError Timings(ScriptCall& call);
ScriptError Request(ScriptCall& call);

}  // namespace ad_commands
}  // namespace eg
