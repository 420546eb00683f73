#pragma once
#include <string>
#include <vector>

#include "menus/Sound.h"
#include "platform/Behaviour.h"

namespace eg {

class AudioSource;

// Plays short named sounds for the scene's buttons.
class AudioManager : public Behaviour {
 public:
  std::vector<Sound> sounds;
  AudioSource* source = nullptr;

  void Awake() override;
  void Play(const std::string& name);
};

}  // namespace eg
