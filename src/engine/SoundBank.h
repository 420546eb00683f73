#pragma once
#include <string>
#include <vector>

namespace eg {

// The samples of the game's named sounds, for a backend's mixer: the game
// makes its clips, the backend only plays them.
class SoundBank {
 public:
  virtual ~SoundBank() = default;
  virtual int SampleRate() const = 0;
  virtual const std::vector<std::string>& ClipNames() const = 0;
  // Mono samples in -1 … 1; empty for a name it does not know.
  virtual std::vector<float> Samples(const std::string& name) const = 0;
};

}  // namespace eg
