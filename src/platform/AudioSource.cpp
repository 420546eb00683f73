/*
 * Keeps the play state of one source and reports it to the current sink after each change. A
 * changed clip, volume or loop reaches the sink only with the next report.
 */
#include "platform/AudioSource.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace eg {

void AudioSource::Play() {
  state_ = MusicState::Playing;
  Report();
}

void AudioSource::Pause() {
  state_ = MusicState::Paused;  // not playing; Play carries on
  Report();
}

void AudioSource::Stop() {
  state_ = MusicState::Stopped;
  Report();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float oneShotVolume) {
  GetEngine().audio.PlayClipAtPoint(oneShot, Object().Position(), oneShotVolume);
}

void AudioSource::Report() {
  // The source's own address is its id, and RemoveSource must be given the same one.
  if (AudioSink* sink = GetEngine().audio.Sink()) sink->SetSource(this, clip, state_, volume, loop);
}

void AudioSource::OnDestroy() {
  if (AudioSink* sink = GetEngine().audio.Sink()) sink->RemoveSource(this);
}

}  // namespace eg
