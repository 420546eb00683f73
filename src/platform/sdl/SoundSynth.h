#pragma once
#include <string>
#include <vector>

namespace eg {

// Makes the game's sounds from oscillators and noise, so no sound files ship:
// wooden clicks for moves, a crunch, chimes, a coin, ice, warmth, a blast,
// a click for buttons, and a calm looping theme.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  static const std::vector<std::string>& Names();
  static bool Loops(const std::string& name);
  // Mono samples in -1 … 1; empty for a name it does not know.
  static std::vector<float> Make(const std::string& name);
};

}  // namespace eg
