#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eg {

// The voices the window's sound plays on, mixed into the device's buffer:
// 16-bit clips at the device's rate, one channel, each voice at its own
// volume. It knows no device: the audio sink locks the device's callback
// out around every call but Mix, which the callback makes. A clip handed
// to a voice must stay put while it plays.
class SoundMixer {
 public:
  static constexpr int kMaxVolume = 128;

  explicit SoundMixer(int voices) : voices_(size_t(voices)) {}

  int Voices() const { return int(voices_.size()); }
  // Starts the clip on the voice from its first sample, unpaused; loop:
  // over and over until halted.
  void Play(int voice, const std::vector<int16_t>* clip, bool loop);
  // The first voice from `from` on that plays nothing; -1 when all do.
  int FreeVoice(int from) const;
  void SetVolume(int voice, int volume);  // 0 … kMaxVolume
  void Pause(int voice);
  void Resume(int voice);
  void Halt(int voice);
  void HaltAll();
  // A paused voice still plays its clip, from where it stopped.
  bool Playing(int voice) const;
  bool Paused(int voice) const;
  const std::vector<int16_t>* Clip(int voice) const;

  // n samples of every playing voice that is not paused, each scaled by
  // its volume, added up and held to 16 bits.
  void Mix(int16_t* out, int n);

 private:
  struct Voice {
    const std::vector<int16_t>* clip = nullptr;  // null: free
    size_t at = 0;
    int volume = kMaxVolume;
    bool loop = false;
    bool paused = false;
  };
  bool Valid(int voice) const { return voice >= 0 && voice < Voices(); }
  // One voice added into the sum, until its clip ends (or for ever looped).
  static void AddVoice(Voice& v, std::vector<int32_t>& sum, int n);

  std::vector<Voice> voices_;
  std::vector<int32_t> sum_;  // kept between callbacks
};

}  // namespace eg
