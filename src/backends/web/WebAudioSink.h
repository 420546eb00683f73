#pragma once
#include <set>
#include <string>

#include "engine/Audio.h"

namespace eg {

class Log;
class SoundBank;

// Plays the game's clips through Web Audio (WebAudio.js): one-shots, and
// looping sources (the music) that follow the state the game sets. The
// browser starts the sound at the player's first touch; without Web Audio
// it stays silent.
class WebAudioSink : public AudioSink {
 public:
  // Hands every clip of the bank to the page. False (and one line in the
  // log) when the browser has no Web Audio.
  bool Open(Log& log, const SoundBank& sounds);
  bool IsOpen() const { return open_; }

  void PlayOnce(const SoundClip& clip, Vec3 position, float volume) override;
  void SetSource(const void* id, const SoundClip& clip, MusicState state, float volume,
                 bool loop) override;
  void RemoveSource(const void* id) override;

 private:
  bool Known(const std::string& name);

  bool open_ = false;
  Log* log_ = nullptr;
  std::set<std::string> clips_;
  std::set<std::string> unknown_;
};

}  // namespace eg
