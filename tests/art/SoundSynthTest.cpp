/*
 * Checks the clips SoundSynth makes as plain sample arrays, with no audio device. Measure reduces
 * a clip to its length, peak and loudness, and the tests hold these against bounds. Looping clips
 * get other length limits than one-shots and are judged at their seam instead of by a fade at
 * their end.
 */
#include "art/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace eg {
namespace {

const SoundSynth kSynth;

struct Stats {
  double seconds = 0;
  float peak = 0;
  double rms = 0;
};

Stats Measure(const std::vector<float>& s) {
  Stats st;
  st.seconds = double(s.size()) / SoundSynth::kSampleRate;
  double sum = 0;
  for (float v : s) {
    st.peak = std::max(st.peak, std::fabs(v));
    sum += double(v) * v;
  }
  // An empty clip gets 0 instead of a division by zero.
  st.rms = s.empty() ? 0 : std::sqrt(sum / double(s.size()));
  return st;
}

TEST(SoundSynth, EveryClipTheGameUsesIsMade) {
  const std::vector<std::string> wanted = {"piece_move_1", "piece_move_2", "piece_move_3",
                                           "piece_destroy", "item_bonus",  "item_coin",
                                           "item_freeze",  "item_warm",    "item_bomb",
                                           "ui_click",     "music_theme"};
  for (const std::string& name : wanted) {
    EXPECT_NE(std::find(kSynth.ClipNames().begin(), kSynth.ClipNames().end(), name),
              kSynth.ClipNames().end())
        << name;
  }
}

TEST(SoundSynth, ClipsAreAudibleUnclippedAndOfPlausibleLength) {
  for (const std::string& name : kSynth.ClipNames()) {
    SCOPED_TRACE(name);
    const std::vector<float> samples = kSynth.Samples(name);
    const Stats st = Measure(samples);
    // Checked on the samples themselves: std::max in Measure keeps the old peak when it meets a
    // NaN, so the peak alone would not show it.
    for (float v : samples) ASSERT_TRUE(std::isfinite(v));
    EXPECT_GT(st.peak, 0.2f);
    EXPECT_LT(st.peak, 0.99f);
    EXPECT_GT(st.rms, 0.01);
    if (SoundSynth::Loops(name)) {
      EXPECT_GE(st.seconds, 20.0);
      EXPECT_LE(st.seconds, 40.0);
    } else {
      EXPECT_GE(st.seconds, 0.02);
      EXPECT_LE(st.seconds, 1.5);
    }
  }
}

TEST(SoundSynth, OneShotsFadeOutBeforeTheirEnd) {
  for (const std::string& name : kSynth.ClipNames()) {
    if (SoundSynth::Loops(name)) continue;
    SCOPED_TRACE(name);
    const std::vector<float> s = kSynth.Samples(name);
    const float tail = std::fabs(s.back());
    // The last sample must be under 5% of the peak: with a peak of 0.5, under 0.025.
    EXPECT_LT(tail, 0.05f * Measure(s).peak);  // no click at the cut
  }
}

TEST(SoundSynth, MusicLoopsWithoutAJumpAtTheSeam) {
  const std::vector<float> s = kSynth.Samples("music_theme");
  ASSERT_FALSE(s.empty());
  float largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
  // When the clip repeats, the last sample is followed by the first, so that step may be at most
  // half again as large as the largest step inside the clip.
  EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.5f);
  EXPECT_TRUE(SoundSynth::Loops("music_theme"));
  EXPECT_FALSE(SoundSynth::Loops("ui_click"));
}

TEST(SoundSynth, MoveClicksDifferFromEachOther) {
  const auto a = kSynth.Samples("piece_move_1"), b = kSynth.Samples("piece_move_2");
  // The loop below indexes both clips by a's size.
  ASSERT_EQ(a.size(), b.size());
  double diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff += std::fabs(a[i] - b[i]);
  EXPECT_GT(diff / double(a.size()), 0.01);
}

TEST(SoundSynth, UnknownNameGivesNothing) { EXPECT_TRUE(kSynth.Samples("nope").empty()); }

}  // namespace
}  // namespace eg
