#pragma once
#include <string>
#include <vector>

#include "engine/Vec3.h"

namespace eg {

// A sound, by name. Backends make or load the samples for a name.
struct SoundClip {
  std::string name;
  bool Empty() const { return name.empty(); }
  friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

enum class MusicState { Stopped, Playing, Paused };

// Where the sounds go: a real mixer, or a recorder for tests.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void PlayOnce(const SoundClip& clip, Vec3 position, float volume) = 0;
  // A looping source (the music) changed state; id tells sources apart.
  virtual void SetSource(const void* id, const SoundClip& clip, MusicState state, float volume,
                         bool loop) = 0;
  virtual void RemoveSource(const void* id) = 0;
};

struct PlayedClip {
  std::string name;
  Vec3 position;
  float volume = 1;
};

// Keeps what was played, for tests and the headless dump: the last
// kKept clips since they were last taken, and a count of the older ones,
// so a long run that is never dumped does not grow.
class RecordingAudioSink : public AudioSink {
 public:
  static constexpr size_t kKept = 512;

  void PlayOnce(const SoundClip& clip, Vec3 position, float volume) override;
  void SetSource(const void* id, const SoundClip& clip, MusicState state, float volume,
                 bool loop) override;
  void RemoveSource(const void* id) override;

  const std::vector<PlayedClip>& Played() const { return played_; }
  // Clips played but no longer kept since the last take.
  size_t Dropped() const { return dropped_; }
  std::vector<PlayedClip> TakePlayed();
  void Clear() {
    played_.clear();
    dropped_ = 0;
  }

 private:
  std::vector<PlayedClip> played_;
  size_t dropped_ = 0;
};

// The engine's audio: clips at a point, through the current sink.
class Audio {
 public:
  void SetSink(AudioSink* sink) { sink_ = sink; }
  AudioSink* Sink() const { return sink_; }
  void PlayAt(const SoundClip& clip, Vec3 position, float volume = 1);

 private:
  AudioSink* sink_ = nullptr;
};

}  // namespace eg
