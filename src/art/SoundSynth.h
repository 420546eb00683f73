#pragma once
#include <string>
#include <vector>

#include "engine/SoundBank.h"

namespace eg {

// Makes the game's sounds from oscillators and noise, so no sound files ship:
// wooden clicks for moves, a crunch, chimes, a coin, ice, warmth, a blast,
// a click for buttons, and a calm looping theme.
class SoundSynth : public SoundBank {
 public:
  static constexpr int kSampleRate = 44100;

  static bool Loops(const std::string& name);

  int SampleRate() const override { return kSampleRate; }
  const std::vector<std::string>& ClipNames() const override;
  std::vector<float> Samples(const std::string& name) const override;
  // The theme in some two hundred parts of a millisecond or so.
  std::unique_ptr<ClipMaker> MakeInParts(const std::string& name) const override;
};

}  // namespace eg
