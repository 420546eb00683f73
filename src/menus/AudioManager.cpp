/*
 * Looks a sound up by name and plays its clip once through the SoundPlayer on the same object.
 */
#include "menus/AudioManager.h"

#include "engine/SceneObject.h"
#include "engine/SoundPlayer.h"

namespace eg {

void AudioManager::OnCreate() { source = Object().FindBehaviour<SoundPlayer>(); }

void AudioManager::Play(const std::string& name) {
  if (!source) return;
  for (const Sound& s : sounds) {
    // The first entry with the name wins; an unknown name plays nothing.
    if (s.name != name) continue;
    source->PlayOnce(s.clip, 1);
    return;
  }
}

}  // namespace eg
