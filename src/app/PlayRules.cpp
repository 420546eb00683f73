/*
 * Hands out the rules id that the build supplies as EG_PLAY_RULES.
 */
#include "app/PlayRules.h"

namespace eg {

std::string PlayRules::Id() { return EG_PLAY_RULES; }

}  // namespace eg
