#pragma once
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/SoundBank.h"

namespace eg {

class Log;

// Plays the game's clips through Web Audio (WebAudio.js): one-shots, and
// looping sources (the music) that follow the state the game sets. The
// browser starts the sound at the player's first touch; without Web Audio
// it stays silent. The clips are made when the page is idle, a few
// milliseconds at a time, between frames (the theme alone would hold the
// start up by a quarter of a second on a phone); a one-shot asked for
// earlier is made at once, and the music starts when its clip is there.
class WebAudioSink : public AudioSink {
 public:
  WebAudioSink() = default;
  WebAudioSink(const WebAudioSink&) = delete;
  WebAudioSink& operator=(const WebAudioSink&) = delete;
  ~WebAudioSink() override;

  // Takes the bank's clips to make and hand to the page; the bank must
  // outlive the sink. False (and one line in the log) when the browser has
  // no Web Audio.
  bool Open(Log& log, const SoundBank& sounds);
  bool IsOpen() const { return open_; }
  // Makes clips for about `milliseconds`, at least one part, and hands the
  // whole ones to the page; the page's idle callbacks call it.
  void MakeSome(double milliseconds);
  bool AllMade() const { return waiting_.empty(); }

  void PlayOnce(const SoundClip& clip, Vec3 position, float volume) override;
  void SetSource(const void* id, const SoundClip& clip, MusicState state, float volume,
                 bool loop) override;
  void RemoveSource(const void* id) override;

 private:
  bool Known(const std::string& name);
  // Makes the clip now, when it is still waiting.
  void MakeNow(const std::string& name);
  void HandOver(const std::string& name, const std::vector<float>& samples);

  bool open_ = false;
  Log* log_ = nullptr;
  const SoundBank* sounds_ = nullptr;
  std::set<std::string> clips_;
  std::set<std::string> unknown_;
  std::deque<std::string> waiting_;  // clips not handed to the page yet, the next first
  std::unique_ptr<ClipMaker> making_;  // the first one's, once begun
};

}  // namespace eg
