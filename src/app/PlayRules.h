#pragma once
#include <string>

namespace eg {

// The id of this build's play rules: a hash of the shipped resources and
// of the pinned play signatures (tests/data/play-signatures.txt), taken
// when the build is configured. Both change in exactly the commits that
// change how the game plays, so a replay recorded under other rules is
// known for one, and one of these rules plays again the same.
class PlayRules {
 public:
  static std::string Id();
};

}  // namespace eg
