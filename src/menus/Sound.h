#pragma once
#include <string>

#include "engine/Audio.h"

namespace eg {

// A named sound asset; it is found by its asset name, not by songName.
struct Sound {
  std::string name;  // the asset's name
  std::string songName;
  SoundClip clip;
  float volume = 1;  // carried along; playback does not apply it
  float pitch = 1;   // carried along; playback does not apply it
};

}  // namespace eg
