#pragma once
#include "app/ScriptCommand.h"

namespace eg {

// The script commands of the item bar, the shop and the prize wheel; their
// rows are in the command table with the others.
namespace item_commands {

ScriptError BarDrag(ScriptCall& call);
ScriptError BarDropBack(ScriptCall& call);
ScriptError BarPress(ScriptCall& call);
ScriptError BarReleaseBack(ScriptCall& call);
ScriptError Shop(ScriptCall& call);
ScriptError Wheel(ScriptCall& call);
ScriptError Give(ScriptCall& call);

}  // namespace item_commands
}  // namespace eg
