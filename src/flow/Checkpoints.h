// The run's checkpoints: the saved game, written and read back.
#pragma once
#include <cstdint>

namespace eg {

class Behaviour;
class Currencies;
struct GameParts;

// The saved game is written when the score reaches a checkpoint, one point
// before each hundred, and read at the start of a resumed run.
class Checkpoints {
 public:
  Checkpoints(Behaviour& host, const GameParts& parts, Currencies& currencies)
      : host_(host), parts_(parts), currencies_(currencies) {}

  // Written while the score still holds the old value; the file stores
  // "LastScore" itself, once the new file is safely on the disk.
  void SaveLastGame(int32_t checkpoint);
  // Every line is read before anything is restored: a broken file is kept
  // aside and the run starts as if there were none.
  void LoadLastGame();

 private:
  void StartWithoutSavedGame();

  Behaviour& host_;
  const GameParts& parts_;
  Currencies& currencies_;
};

}  // namespace eg
