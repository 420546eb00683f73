#include "engine/Audio.h"

namespace eg {

void RecordingAudioSink::PlayOnce(const SoundClip& clip, Vec3 position, float volume) {
  if (played_.size() >= kKept) {  // clips come a few a second: moving the rest up is cheap
    played_.erase(played_.begin());
    ++dropped_;
  }
  played_.push_back({clip.name, position, volume});
}

void RecordingAudioSink::SetSource(const void*, const SoundClip&, MusicState, float, bool) {}

void RecordingAudioSink::RemoveSource(const void*) {}

std::vector<PlayedClip> RecordingAudioSink::TakePlayed() {
  std::vector<PlayedClip> out;
  out.swap(played_);
  dropped_ = 0;
  return out;
}

void Audio::PlayAt(const SoundClip& clip, Vec3 position, float volume) {
  if (sink_ && !clip.Empty()) sink_->PlayOnce(clip, position, volume);
}

}  // namespace eg
