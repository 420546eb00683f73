#include "menus/AudioManager.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"

namespace eg {

void AudioManager::Awake() { source = Object().GetComponent<AudioSource>(); }

void AudioManager::Play(const std::string& name) {
  if (!source) return;
  for (const Sound& s : sounds) {
    if (s.name != name) continue;
    source->PlayOneShot(s.clip, 1);
    return;
  }
}

}  // namespace eg
