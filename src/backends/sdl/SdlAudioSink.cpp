#include "backends/sdl/SdlAudioSink.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/Log.h"
#include "engine/SoundBank.h"

namespace eg {
namespace {

int16_t Quantized(float s) { return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)); }

// The pages wholly inside [from, to), which nothing reads again, handed
// back to the system (they read as zeros if touched).
void Release(const void* from, const void* to) {
#if defined(__linux__)
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (uintptr_t(from) + page - 1) / page * page, end = uintptr_t(to) / page * page;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
  (void)from, (void)to;
#endif
}

// A part at a time, each part's floats let go once it is in: the music's
// floats are 7 MB, twice its 16 bits, and both whole at once were the
// window's peak in its first second.
std::vector<int16_t> Pcm(std::vector<float> samples) {
  constexpr size_t kPart = 16 * 1024;
  std::vector<int16_t> out;
  out.reserve(samples.size());  // untouched until written
  for (size_t at = 0; at < samples.size(); at += kPart) {
    const size_t end = std::min(samples.size(), at + kPart);
    std::transform(samples.begin() + long(at), samples.begin() + long(end), std::back_inserter(out), Quantized);
    Release(samples.data(), samples.data() + end);
  }
  return out;
}

int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * SoundMixer::kMaxVolume)); }

// Locks the device's callback out while the voices change.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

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

// Nothing is panned, so every clip is the same on every speaker: the
// device is asked for one channel of 16 bits at the clips' own rate, and
// SDL converts for the hardware whatever it has, so each clip is held
// once (the music is 3 MB of it).
SDL_AudioDeviceID OpenDevice(int sampleRate, SDL_AudioCallback mix, void* self) {
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = mix;
  want.userdata = self;
  SDL_AudioSpec got{};
  return SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
}

}  // namespace

SdlAudioSink::~SdlAudioSink() { Close(); }

bool SdlAudioSink::Open(Log& log, const SoundBank& sounds) {
  log_ = &log;
  device_ = OpenDevice(sounds.SampleRate(), &SdlAudioSink::Mix, this);
  if (device_ == 0) {
    log.Write(std::string("No audio device (") + SDL_GetError() + "): running silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  std::vector<std::string> names = sounds.ClipNames();
  waiting_.insert(names.begin(), names.end());
  stopLoading_ = false;
  loader_ = std::thread([this, &sounds, names = std::move(names)] { Load(sounds, names); });
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// On the audio thread, with the voices locked for it.
void SdlAudioSink::Mix(void* self, uint8_t* stream, int bytes) {
  static_cast<SdlAudioSink*>(self)->mixer_.Mix(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

const std::vector<int16_t>* SdlAudioSink::Playing(int voice) const {
  if (!open_) return nullptr;
  const DeviceLock lock(device_);
  return mixer_.Clip(voice);
}

bool SdlAudioSink::Paused(int voice) const {
  if (!open_) return false;
  const DeviceLock lock(device_);
  return mixer_.Paused(voice);
}

// On the worker.
void SdlAudioSink::Load(const SoundBank& sounds, std::vector<std::string> names) {
  for (const std::string& name : names) {
    if (stopLoading_) return;
    Loaded clip{name, Pcm(sounds.Samples(name))};
    const std::lock_guard<std::mutex> lock(loadedMutex_);
    loaded_.push_back(std::move(clip));
  }
}

void SdlAudioSink::StopLoading() {
  stopLoading_ = true;
  if (loader_.joinable()) loader_.join();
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
  const DeviceLock lock(device_);
  for (Loaded& clip : ready) {
    const std::string& name = clip.name;
    waiting_.erase(name);
    if (clip.pcm.empty()) continue;  // nothing to play: unknown from now on
    const std::vector<int16_t>& pcm = pcm_[name] = std::move(clip.pcm);
    // A source told to play (or to pause, to resume later) before its clip
    // was made starts now.
    for (auto& [id, s] : sources_) {
      if (s.clip != name || s.state == MusicState::Stopped || mixer_.Playing(s.channel)) continue;
      mixer_.Play(s.channel, &pcm, s.loop);
      if (s.state == MusicState::Paused) mixer_.Pause(s.channel);
    }
  }
  if (waiting_.empty() && loader_.joinable()) loader_.join();
}

void SdlAudioSink::Close() {
  if (!open_) return;
  StopLoading();
  // Closing waits for the callback; nothing plays from the clips after it.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  mixer_.HaltAll();
  pcm_.clear();
  sources_.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

const std::vector<int16_t>* SdlAudioSink::Clip(const std::string& name) {
  auto it = pcm_.find(name);
  if (it != pcm_.end()) return &it->second;
  if (waiting_.count(name)) return nullptr;  // not made yet
  if (log_ && unknown_.insert(name).second) log_->Write("No sound named \"" + name + "\"");
  return nullptr;
}

void SdlAudioSink::PlayOnce(const SoundClip& clip, Vec3, float volume) {
  if (!open_) return;
  const std::vector<int16_t>* pcm = Clip(clip.name);
  if (!pcm) return;
  const DeviceLock lock(device_);
  const int voice = mixer_.FreeVoice(kSourceChannels);
  if (voice < 0) return;  // every voice is taken: skipped
  mixer_.Play(voice, pcm, false);
  mixer_.SetVolume(voice, MixVolume(volume));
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
  const std::vector<int16_t>* pcm = state == MusicState::Playing ? Clip(clip.name) : nullptr;
  const DeviceLock lock(device_);
  mixer_.SetVolume(s.channel, MixVolume(volume));
  if (state == MusicState::Stopped) {
    mixer_.Halt(s.channel);
  } else if (state == MusicState::Paused) {
    mixer_.Pause(s.channel);
  } else if (s.clip == clip.name && s.state == MusicState::Paused) {
    mixer_.Resume(s.channel);
  } else if (s.clip != clip.name || s.state == MusicState::Stopped || !mixer_.Playing(s.channel)) {
    // Playing again while already playing the same clip keeps it going, so
    // the music does not jump back to its start.
    if (pcm) mixer_.Play(s.channel, pcm, loop);
  }
  s.clip = clip.name;
  s.state = state;
  s.loop = loop;
}

void SdlAudioSink::RemoveSource(const void* id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  if (open_) {
    const DeviceLock lock(device_);
    mixer_.Halt(it->second.channel);
  }
  sources_.erase(it);
}

}  // namespace eg
