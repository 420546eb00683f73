#include "platform/sdl/SdlAudioSink.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Log.h"
#include "platform/SoundBank.h"

namespace eg {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

// A mono 16-bit WAV in memory, which SDL_mixer converts to the device format.
std::vector<uint8_t> Wav(const std::vector<float>& samples, int rate) {
  std::vector<uint8_t> out;
  const auto bytes = uint32_t(samples.size() * 2);
  out.reserve(44 + bytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put32(out, 36 + bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, uint32_t(rate));
  Put32(out, uint32_t(rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, bytes);
  for (float s : samples) Put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
  return out;
}

int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The sound libraries under SDL (ALSA's above all) print their own lines on
// the console when they find no device; the game says it once, itself.
// Standard error goes to /dev/null while the device is looked for.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

bool OpenDevice(int sampleRate) {
  const QuietStandardError quiet;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, 1024) == 0;
}

}  // namespace

SdlAudioSink::~SdlAudioSink() { Close(); }

bool SdlAudioSink::Open(Log& log, const SoundBank& sounds) {
  log_ = &log;
  if (!OpenDevice(sounds.SampleRate())) {
    log.Write(std::string("No audio device (") + SDL_GetError() + "): running silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kSourceChannels);
  for (const std::string& name : sounds.ClipNames()) {
    const std::vector<uint8_t> wav = Wav(sounds.Samples(name), sounds.SampleRate());
    if (Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1))
      chunks_[name] = c;
  }
  return true;
}

void SdlAudioSink::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  sources_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Mix_Chunk* SdlAudioSink::Chunk(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  if (log_ && unknown_.insert(name).second) log_->Write("No sound named \"" + name + "\"");
  return nullptr;
}

void SdlAudioSink::PlayOnce(const SoundClip& clip, Vec3, float volume) {
  if (!open_) return;
  Mix_Chunk* chunk = Chunk(clip.name);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

int SdlAudioSink::FreeSourceChannel() const {
  for (int ch = 0; ch < kSourceChannels; ++ch)
    if (std::none_of(sources_.begin(), sources_.end(), [ch](const auto& s) { return s.second.channel == ch; }))
      return ch;
  return -1;
}

void SdlAudioSink::SetSource(const void* id, const SoundClip& clip, MusicState state, float volume,
                             bool loop) {
  if (!open_) return;
  auto it = sources_.find(id);
  if (it == sources_.end()) {
    const int channel = FreeSourceChannel();
    if (channel < 0) return;  // every source channel is taken
    it = sources_.emplace(id, Source{channel, "", MusicState::Stopped}).first;
  }
  Source& s = it->second;
  Mix_Volume(s.channel, MixVolume(volume));
  if (state == MusicState::Stopped) {
    Mix_HaltChannel(s.channel);
  } else if (state == MusicState::Paused) {
    Mix_Pause(s.channel);
  } else if (s.clip == clip.name && s.state == MusicState::Paused) {
    Mix_Resume(s.channel);
  } else if (s.clip != clip.name || s.state == MusicState::Stopped || !Mix_Playing(s.channel)) {
    // Playing again while already playing the same clip keeps it going, so
    // the music does not jump back to its start.
    if (Mix_Chunk* chunk = Chunk(clip.name)) Mix_PlayChannel(s.channel, chunk, loop ? -1 : 0);
  }
  s.clip = clip.name;
  s.state = state;
}

void SdlAudioSink::RemoveSource(const void* id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  if (open_) Mix_HaltChannel(it->second.channel);
  sources_.erase(it);
}

}  // namespace eg
