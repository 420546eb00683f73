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

#include "engine/Audio.h"
#include "backends/sdl/SoundMixer.h"

namespace eg {

class Log;
class SoundBank;

// Plays the game's clips on SDL's audio device, mixed by the game itself
// (SoundMixer: SDL_mixer's codecs and the libraries under them would cost
// the window a few megabytes for nothing it plays): one-shots on free
// voices, looping sources (the music) on voices of their own that follow
// the state the game sets. Without an audio device it stays silent.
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
  // What the voice plays now (a source's voice is its first free one from
  // 0): null when nothing, as the mixer sees it.
  const std::vector<int16_t>* Playing(int voice) const;
  bool Paused(int voice) const;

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
  // The clip's samples once made; null (and a line in the log the first
  // time) for a name the bank does not have.
  const std::vector<int16_t>* Clip(const std::string& name);
  int FreeSourceChannel() const;
  // A clip made on the worker, its samples in the device's format.
  struct Loaded {
    std::string name;
    std::vector<int16_t> pcm;
  };
  static void Mix(void* self, uint8_t* stream, int bytes);
  void Load(const SoundBank& sounds, std::vector<std::string> names);
  void StopLoading();

  bool open_ = false;
  Log* log_ = nullptr;
  uint32_t device_ = 0;
  SoundMixer mixer_{kChannels};
  // Node by node, so a voice's clip stays where it is as others come.
  std::map<std::string, std::vector<int16_t>> pcm_;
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
