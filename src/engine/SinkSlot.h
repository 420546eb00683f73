#pragma once
#include <memory>

#include "engine/Audio.h"

namespace eg {

// The audio sink a backend makes, set as the engine's while it lives: it
// is taken off the engine's audio again when it is replaced or goes, so
// that the scene's sound sources never reach a sink that is gone.
template <class Sink>
class SinkSlot {
 public:
  SinkSlot() = default;
  SinkSlot(const SinkSlot&) = delete;
  SinkSlot& operator=(const SinkSlot&) = delete;
  ~SinkSlot() { Reset(); }

  // A new sink, in place of the one before, set as the audio's.
  Sink& Make(Audio& audio) {
    Reset();
    sink_ = std::make_unique<Sink>();
    audio_ = &audio;
    audio.SetSink(sink_.get());
    return *sink_;
  }
  // No sink; the audio keeps a sink set since by someone else.
  void Reset() {
    if (audio_ && audio_->Sink() == sink_.get()) audio_->SetSink(nullptr);
    audio_ = nullptr;
    sink_.reset();
  }
  Sink* Get() const { return sink_.get(); }

 private:
  Audio* audio_ = nullptr;
  std::unique_ptr<Sink> sink_;
};

}  // namespace eg
