/*
 * Plays the game's sounds through the page's Web Audio and makes their samples in small portions
 * while the page is idle. Open queues the clip names in waiting_ and gives the page this sink's
 * address; the page then calls eg_web_make_clips, which spends its time in MakeSome. A one-shot
 * sound wanted before its turn is made at once by MakeNow. On both ways a finished clip leaves the
 * queue and reaches the page through HandOver.
 */
#include "backends/web/WebAudioSink.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/SoundBank.h"

EM_JS(int, eg_audio_available, (), { return EgAudio.available(); });
EM_JS(void, eg_audio_add_clip, (const char* name, const float* samples, int count, int rate),
      { EgAudio.addClip(name, samples, count, rate); });
EM_JS(void, eg_audio_play_once, (const char* name, float volume), { EgAudio.playOnce(name, volume); });
EM_JS(void, eg_audio_set_source, (int id, const char* name, int state, float volume, int loop),
      { EgAudio.setSource(id, name, state, volume, loop); });
EM_JS(void, eg_audio_remove_source, (int id), { EgAudio.removeSource(id); });
EM_JS(void, eg_audio_make_when_idle, (void* sink), { EgAudio.makeWhenIdle(sink); });
EM_JS(void, eg_audio_stop_making, (void* sink), { EgAudio.stopMaking(sink); });

// The page's idle callbacks make the clips through this (WebAudio.js):
// true while some are still to make.
extern "C" EMSCRIPTEN_KEEPALIVE int eg_web_make_clips(eg::WebAudioSink* sink, double milliseconds) {
  sink->MakeSome(milliseconds);
  return sink->AllMade() ? 0 : 1;
}

namespace eg {
namespace {

// The page tells sources apart by a number; a wasm pointer is one.
int SourceId(const void* id) { return int(reinterpret_cast<uintptr_t>(id)); }

// These numbers are what the script's setSource receives as the state; Stopped is 0.
int StateCode(MusicState state) {
  switch (state) {
    case MusicState::Playing:
      return 1;
    case MusicState::Paused:
      return 2;
    case MusicState::Stopped:
      break;
  }
  return 0;
}

float Volume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

bool WebAudioSink::Open(Log& log, const SoundBank& sounds) {
  log_ = &log;
  if (!eg_audio_available()) {
    log.Write("No Web Audio in this browser: running silently");
    return false;
  }
  // The bank is kept by address and read whenever a clip is made, long after Open returns, so it
  // must outlive that work.
  sounds_ = &sounds;
  for (const std::string& name : sounds.ClipNames()) {
    clips_.insert(name);
    waiting_.push_back(name);
  }
  open_ = true;
  eg_audio_make_when_idle(this);
  return true;
}

WebAudioSink::~WebAudioSink() {
  // The page's idle callbacks hold this object's address and would otherwise call into a sink that
  // is gone.
  if (open_) eg_audio_stop_making(this);
}

void WebAudioSink::MakeSome(double milliseconds) {
  const double end = emscripten_get_now() + milliseconds;
  while (!waiting_.empty()) {
    // making_ outlasts the call, so a clip too long for one idle period goes on where it stopped.
    // While set, it belongs to the front of waiting_.
    if (!making_) making_ = sounds_->MakeInParts(waiting_.front());
    if (making_->MakePart()) {
      // A copy, because pop_front destroys the string before HandOver needs it.
      const std::string name = waiting_.front();
      const std::vector<float> samples = making_->Take();
      making_.reset();
      waiting_.pop_front();
      HandOver(name, samples);
    }
    // Checked after a part, not before: each call gets at least one part done, even with no time
    // given, and may overrun by the length of a part.
    if (emscripten_get_now() >= end) return;
  }
}

void WebAudioSink::MakeNow(const std::string& name) {
  const auto at = std::find(waiting_.begin(), waiting_.end(), name);
  // Already made and handed over, since PlayOnce has checked that the name is known.
  if (at == waiting_.end()) return;
  std::vector<float> samples;
  // A clip begun in idle time is finished rather than started again. For any other clip making_ is
  // left alone, as its own clip stays at the front.
  if (at == waiting_.begin() && making_) {
    while (!making_->MakePart()) {
    }
    samples = making_->Take();
    making_.reset();
  } else {
    samples = sounds_->Samples(name);
  }
  waiting_.erase(at);
  HandOver(name, samples);
}

void WebAudioSink::HandOver(const std::string& name, const std::vector<float>& samples) {
  eg_audio_add_clip(name.c_str(), samples.data(), int(samples.size()), sounds_->SampleRate());
}

bool WebAudioSink::Known(const std::string& name) {
  if (clips_.count(name)) return true;
  // The insert succeeds only the first time, so a missing sound played every frame costs one line
  // in the log.
  if (log_ && unknown_.insert(name).second) log_->Write("No sound named \"" + name + "\"");
  return false;
}

void WebAudioSink::PlayOnce(const SoundClip& clip, Vec3, float volume) {
  if (!open_ || !Known(clip.name)) return;
  // The page must have the samples before it is told to play them.
  MakeNow(clip.name);
  eg_audio_play_once(clip.name.c_str(), Volume(volume));
}

void WebAudioSink::SetSource(const void* id, const SoundClip& clip, MusicState state, float volume,
                             bool loop) {
  if (!open_) return;
  // Stopping goes through even for an unknown clip. Unlike PlayOnce this makes nothing: the page
  // may hear of a source before HandOver brings its samples under the same name.
  if (state != MusicState::Stopped && !Known(clip.name)) return;
  eg_audio_set_source(SourceId(id), clip.name.c_str(), StateCode(state), Volume(volume), loop);
}

void WebAudioSink::RemoveSource(const void* id) {
  if (open_) eg_audio_remove_source(SourceId(id));
}

}  // namespace eg
