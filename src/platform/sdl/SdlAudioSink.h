#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace eg {

class Log;
class SoundBank;

// Plays the game's clips through SDL_mixer: one-shots on free
// channels, looping sources (the music) on channels of their own that
// follow the state the game sets. Without an audio device it stays silent.
// The clips are made on a worker once the device is open, so the window
// does not wait for the synthesis: a one-shot asked for before its clip is
// ready is skipped, a source starts when its clip is.
class SdlAudioSink : public AudioSink {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kSourceChannels = 4;  // reserved for sources

  SdlAudioSink() = default;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;
  ~SdlAudioSink() override;

  // Opens the device and starts making every clip of the bank, which must
  // outlive the sink. False (and one line in the log) when no device can be
  // opened.
  bool Open(Log& log, const SoundBank& sounds);
  void Close();
  bool IsOpen() const { return open_; }
  // Takes the clips made since the last call; once a frame.
  void Update();
  // Every clip of the bank is made and taken.
  bool AllLoaded() const { return open_ && waiting_.empty(); }

  void PlayOnce(const SoundClip& clip, Vec3 position, float volume) override;
  void SetSource(const void* id, const SoundClip& clip, MusicState state, float volume,
                 bool loop) override;
  void RemoveSource(const void* id) override;

 private:
  struct Source {
    int channel = -1;
    std::string clip;
    MusicState state = MusicState::Stopped;
    bool loop = false;
  };
  Mix_Chunk* Chunk(const std::string& name);
  int FreeSourceChannel() const;
  // A clip made on the worker: its chunk, and the samples the chunk plays
  // from when they are already in the device's format.
  struct Loaded {
    std::string name;
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> pcm;
  };
  void Load(const SoundBank& sounds, std::vector<std::string> names, int deviceChannels);
  void StopLoading();

  bool open_ = false;
  Log* log_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, std::vector<int16_t>> pcm_;  // what chunks made from samples play
  std::map<const void*, Source> sources_;
  std::set<std::string> unknown_;
  std::set<std::string> waiting_;  // clips of the bank not taken yet
  // Shared with the worker: the clips it has made and not handed over.
  std::mutex loadedMutex_;
  std::vector<Loaded> loaded_;
  std::atomic<bool> stopLoading_{false};
  std::thread loader_;
};

}  // namespace eg
