// A backend's sink set as the engine's, and taken off it again.
#include <gtest/gtest.h>

#include "engine/SinkSlot.h"

namespace eg {
namespace {

TEST(SinkSlot, ANewSinkReplacesTheOldOneAndGoingTakesItOff) {
  Audio audio;
  {
    SinkSlot<RecordingAudioSink> slot;
    RecordingAudioSink& first = slot.Make(audio);
    EXPECT_EQ(audio.Sink(), &first);
    RecordingAudioSink& second = slot.Make(audio);
    EXPECT_EQ(audio.Sink(), &second);
    EXPECT_EQ(slot.Get(), &second);
  }
  EXPECT_EQ(audio.Sink(), nullptr) << "no sound reaches a sink that is gone";
}

TEST(SinkSlot, ASinkSetSinceBySomeoneElseStays) {
  Audio audio;
  RecordingAudioSink other;
  {
    SinkSlot<RecordingAudioSink> slot;
    slot.Make(audio);
    audio.SetSink(&other);
  }
  EXPECT_EQ(audio.Sink(), &other);
}

}  // namespace
}  // namespace eg
