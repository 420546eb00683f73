/*
 * Keeps a playback state and hands it, with clip, volume and loop, to the audio sink, keyed by
 * this object's address; with no sink, only the state changes.
 */
#include "engine/SoundPlayer.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace eg {

void SoundPlayer::Play() {
  state_ = MusicState::Playing;
  Report();
}

void SoundPlayer::Pause() {
  state_ = MusicState::Paused;  // not playing; Play carries on
  Report();
}

void SoundPlayer::Stop() {
  state_ = MusicState::Stopped;
  Report();
}

void SoundPlayer::PlayOnce(const SoundClip& oneShot, float oneShotVolume) {
  // Leaves state_ alone, so IsPlaying does not tell of one-shots.
  GetEngine().audio.PlayAt(oneShot, Object().Position(), oneShotVolume);
}

void SoundPlayer::Report() {
  if (AudioSink* sink = GetEngine().audio.Sink()) sink->SetSource(this, clip, state_, volume, loop);
}

void SoundPlayer::OnDestroyed() {
  if (AudioSink* sink = GetEngine().audio.Sink()) sink->RemoveSource(this);
}

}  // namespace eg
