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

int16_t Quantized(float s) { return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)); }

// The samples in the device's own layout, every channel the same.
std::vector<int16_t> Interleaved(const std::vector<float>& samples, int channels) {
  std::vector<int16_t> out(samples.size() * size_t(channels));
  for (size_t i = 0; i < samples.size(); ++i)
    std::fill_n(out.begin() + std::ptrdiff_t(i * size_t(channels)), channels, Quantized(samples[i]));
  return out;
}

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
  for (float s : samples) Put16(out, uint16_t(Quantized(s)));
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

// Nothing is panned, so every clip is the same on every channel: asked for
// one, the device holds each clip once (the music is 3 MB of it) and the
// system spreads it over the speakers. A device may still answer with more.
constexpr int kDeviceChannels = 1;

bool OpenDevice(int sampleRate) {
  const QuietStandardError quiet;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
         Mix_OpenAudio(sampleRate, AUDIO_S16SYS, kDeviceChannels, 1024) == 0;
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
  std::vector<std::string> names = sounds.ClipNames();
  waiting_.insert(names.begin(), names.end());
  stopLoading_ = false;
  // Samples go straight into the device's layout when it plays them at
  // their rate as 16-bit; else SDL_mixer converts a WAV of them.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  const bool direct = Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == sounds.SampleRate() &&
                      format == AUDIO_S16SYS && channels > 0;
  loader_ = std::thread([this, &sounds, names = std::move(names), channels = direct ? channels : 0] {
    Load(sounds, names, channels);
  });
  return true;
}

// On the worker. Loading a chunk reads only the mixer's format, which stays
// as it is while the device is open; Close waits for the worker first.
void SdlAudioSink::Load(const SoundBank& sounds, std::vector<std::string> names, int deviceChannels) {
  for (const std::string& name : names) {
    if (stopLoading_) return;
    Loaded clip{name, nullptr, {}};
    if (deviceChannels > 0) {
      clip.pcm = Interleaved(sounds.Samples(name), deviceChannels);
      clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()), Uint32(clip.pcm.size() * 2));
    } else {
      const std::vector<uint8_t> wav = Wav(sounds.Samples(name), sounds.SampleRate());
      clip.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    }
    const std::lock_guard<std::mutex> lock(loadedMutex_);
    loaded_.push_back(std::move(clip));
  }
}

void SdlAudioSink::StopLoading() {
  stopLoading_ = true;
  if (loader_.joinable()) loader_.join();
  for (Loaded& clip : loaded_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  loaded_.clear();
  waiting_.clear();
}

void SdlAudioSink::Update() {
  if (!open_ || waiting_.empty()) return;
  std::vector<Loaded> ready;
  {
    const std::lock_guard<std::mutex> lock(loadedMutex_);
    ready.swap(loaded_);
  }
  for (Loaded& clip : ready) {
    const std::string& name = clip.name;
    Mix_Chunk* chunk = clip.chunk;
    waiting_.erase(name);
    if (!chunk) continue;  // not loadable: unknown from now on
    chunks_[name] = chunk;
    if (!clip.pcm.empty()) pcm_[name] = std::move(clip.pcm);
    // A source told to play (or to pause, to resume later) before its clip
    // was made starts now.
    for (auto& [id, s] : sources_) {
      if (s.clip != name || s.state == MusicState::Stopped || Mix_Playing(s.channel)) continue;
      Mix_PlayChannel(s.channel, chunk, s.loop ? -1 : 0);
      if (s.state == MusicState::Paused) Mix_Pause(s.channel);
    }
  }
  if (waiting_.empty() && loader_.joinable()) loader_.join();
}

void SdlAudioSink::Close() {
  if (!open_) return;
  StopLoading();
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  pcm_.clear();
  sources_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Mix_Chunk* SdlAudioSink::Chunk(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  if (waiting_.count(name)) return nullptr;  // not made yet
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
  s.loop = loop;
}

void SdlAudioSink::RemoveSource(const void* id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  if (open_) Mix_HaltChannel(it->second.channel);
  sources_.erase(it);
}

}  // namespace eg
