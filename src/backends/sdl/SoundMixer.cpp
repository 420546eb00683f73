/*
 * Control calls only edit a voice's state; Mix later reads it and moves each sounding voice's
 * position on. A null clip marks a voice free, so an unlooped clip that ends frees its own voice.
 * Out-of-range voice numbers are ignored.
 */
#include "backends/sdl/SoundMixer.h"

#include <algorithm>

namespace eg {

void SoundMixer::Play(int voice, const std::vector<int16_t>* clip, bool loop) {
  if (!Valid(voice)) return;
  Voice& v = voices_[size_t(voice)];
  // An empty clip counts as none: looped, it would keep AddVoice spinning without ever advancing.
  v.clip = clip && !clip->empty() ? clip : nullptr;
  v.at = 0;
  v.loop = loop;
  v.paused = false;
}

int SoundMixer::FreeVoice(int from) const {
  for (int i = std::max(from, 0); i < Voices(); ++i)
    if (!voices_[size_t(i)].clip) return i;
  return -1;
}

void SoundMixer::SetVolume(int voice, int volume) {
  if (Valid(voice)) voices_[size_t(voice)].volume = std::clamp(volume, 0, kMaxVolume);
}

void SoundMixer::Pause(int voice) {
  if (Valid(voice) && voices_[size_t(voice)].clip) voices_[size_t(voice)].paused = true;
}

void SoundMixer::Resume(int voice) {
  if (Valid(voice)) voices_[size_t(voice)].paused = false;
}

void SoundMixer::Halt(int voice) {
  // The volume outlives the clip, and Play leaves it alone too.
  if (Valid(voice))
    voices_[size_t(voice)] = Voice{nullptr, 0, voices_[size_t(voice)].volume, false, false};
}

void SoundMixer::HaltAll() {
  for (int i = 0; i < Voices(); ++i) Halt(i);
}

bool SoundMixer::Playing(int voice) const { return Valid(voice) && voices_[size_t(voice)].clip; }

bool SoundMixer::Paused(int voice) const { return Playing(voice) && voices_[size_t(voice)].paused; }

const std::vector<int16_t>* SoundMixer::Clip(int voice) const {
  return Valid(voice) ? voices_[size_t(voice)].clip : nullptr;
}

void SoundMixer::AddVoice(Voice& v, std::vector<int32_t>& sum, int n) {
  const std::vector<int16_t>& clip = *v.clip;
  for (int i = 0; i < n;) {
    // With 100 samples left and n = 256, this takes 100; a loop then rewinds and takes the other
    // 156.
    const int take = int(std::min(size_t(n - i), clip.size() - v.at));
    for (int k = 0; k < take; ++k)
      sum[size_t(i + k)] += clip[v.at + size_t(k)] * v.volume / kMaxVolume;
    i += take;
    v.at += size_t(take);
    if (v.at < clip.size()) continue;
    if (!v.loop) {
      v.clip = nullptr;
      return;
    }
    v.at = 0;
  }
}

void SoundMixer::Mix(int16_t* out, int n) {
  sum_.assign(size_t(std::max(n, 0)), 0);
  for (Voice& v : voices_)
    if (v.clip && !v.paused) AddVoice(v, sum_, n);
  // Clamped only after all voices are added, so opposite peaks can cancel; 30000 + 30000 becomes
  // 32767 instead of wrapping.
  for (int i = 0; i < n; ++i) out[i] = int16_t(std::clamp(sum_[size_t(i)], -32768, 32767));
}

}  // namespace eg
