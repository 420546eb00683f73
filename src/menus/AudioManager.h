#pragma once
#include <string>
#include <vector>

#include "menus/Sound.h"
#include "engine/Behaviour.h"

namespace eg {

class SoundPlayer;

// Plays short named sounds for the scene's buttons.
class AudioManager : public Behaviour {
 public:
  std::vector<Sound> sounds;
  SoundPlayer* source = nullptr;

  void OnCreate() override;
  void Play(const std::string& name);
};

}  // namespace eg
