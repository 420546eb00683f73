/*
 * Checks that the recording sink holds at most kKept clips, dropping the oldest and counting them
 * until the record is taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"

namespace eg {
namespace {

TEST(RecordingAudioSink, ALongRunKeepsTheLastClipsAndCountsTheRestUntilTaken) {
  RecordingAudioSink sink;
  const size_t extra = 37;
  for (size_t i = 0; i < RecordingAudioSink::kKept + extra; ++i)
    sink.PlayOnce({"clip" + std::to_string(i)}, {}, 1);
  ASSERT_EQ(sink.Played().size(), RecordingAudioSink::kKept);
  // With 37 clips too many, clip0 to clip36 are gone and clip37 is the oldest left.
  EXPECT_EQ(sink.Played().front().name, "clip" + std::to_string(extra));
  EXPECT_EQ(sink.Played().back().name, "clip" + std::to_string(RecordingAudioSink::kKept + extra - 1));
  EXPECT_EQ(sink.Dropped(), extra);
  EXPECT_EQ(sink.TakePlayed().size(), RecordingAudioSink::kKept);
  EXPECT_EQ(sink.Dropped(), 0u);
  sink.PlayOnce({"next"}, {}, 1);
  EXPECT_EQ(sink.TakePlayed().size(), 1u);
}

}  // namespace
}  // namespace eg
