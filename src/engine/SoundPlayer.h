#pragma once
#include "engine/Audio.h"
#include "engine/Behaviour.h"

namespace eg {

// A sound source on a scene object: the music, or a player of one-shots.
class SoundPlayer : public Behaviour {
 public:
  SoundClip clip;
  bool loop = false;
  float volume = 1;

  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return state_ == MusicState::Playing; }
  MusicState State() const { return state_; }
  // Plays a clip once at the source's position, over whatever it plays.
  void PlayOnce(const SoundClip& oneShot, float oneShotVolume = 1);

  void OnDestroyed() override;

 private:
  void Report();
  MusicState state_ = MusicState::Stopped;
};

}  // namespace eg
