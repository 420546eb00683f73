#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace eg {

class Log;
class SoundBank;

// Plays the game's clips through SDL_mixer: one-shots on free
// channels, looping sources (the music) on channels of their own that
// follow the state the game sets. Without an audio device it stays silent.
class SdlAudioSink : public AudioSink {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kSourceChannels = 4;  // reserved for sources

  SdlAudioSink() = default;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;
  ~SdlAudioSink() override;

  // Opens the device and takes every clip of the bank. False (and one line
  // in the log) when no device can be opened.
  bool Open(Log& log, const SoundBank& sounds);
  void Close();
  bool IsOpen() const { return open_; }

  void PlayOnce(const SoundClip& clip, Vec3 position, float volume) override;
  void SetSource(const void* id, const SoundClip& clip, MusicState state, float volume,
                 bool loop) override;
  void RemoveSource(const void* id) override;

 private:
  struct Source {
    int channel = -1;
    std::string clip;
    MusicState state = MusicState::Stopped;
  };
  Mix_Chunk* Chunk(const std::string& name);
  int FreeSourceChannel() const;

  bool open_ = false;
  Log* log_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<const void*, Source> sources_;
  std::set<std::string> unknown_;
};

}  // namespace eg
