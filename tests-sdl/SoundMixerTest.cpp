// The window's own mixing of its voices, without a device.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/SoundMixer.h"

namespace eg {
namespace {

// The buffer starts at 1234 rather than 0, so a Mix that left samples unwritten, or added to what
// was there, would show up even in silence.
std::vector<int16_t> Mixed(SoundMixer& mixer, int n) {
  std::vector<int16_t> out(size_t(n), 1234);
  mixer.Mix(out.data(), n);
  return out;
}

TEST(SoundMixer, VoicesAddUpScaledByTheirVolumeAndHeldTo16Bits) {
  const std::vector<int16_t> loud(4, 30000), quiet{100, -100, 1000, -32768};
  SoundMixer mixer(3);
  EXPECT_EQ(Mixed(mixer, 4), std::vector<int16_t>(4, 0)) << "silence with nothing playing";
  mixer.Play(0, &quiet, false);
  // Half volume halves each sample, the lowest one included: -32768 becomes -16384.
  mixer.SetVolume(0, SoundMixer::kMaxVolume / 2);
  EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{50, -50, 500, -16384}));
  // The quiet clip's four samples have been played out. Two loud voices at full volume would add
  // up to 60000, past the 32767 that 16 bits hold.
  mixer.Play(0, &loud, false);
  mixer.SetVolume(0, SoundMixer::kMaxVolume);
  mixer.Play(2, &loud, false);
  EXPECT_EQ(Mixed(mixer, 4), std::vector<int16_t>(4, 32767)) << "clipped, not wrapped";
}

TEST(SoundMixer, AClipEndsAndFreesItsVoiceOrLoopsOverAndOver) {
  const std::vector<int16_t> clip{1, 2, 3};
  SoundMixer mixer(2);
  mixer.Play(0, &clip, false);
  mixer.Play(1, &clip, true);
  EXPECT_EQ(mixer.FreeVoice(0), -1);
  // Both voices add up to 2, 4, 6; then voice 0 is done and voice 1 wraps round to its first
  // sample, 1.
  EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{2, 4, 6, 1}))
      << "the once-only voice ends after three";
  EXPECT_FALSE(mixer.Playing(0));
  EXPECT_EQ(mixer.FreeVoice(0), 0);
  // The loop carries on from where the last Mix stopped, at 2, and wraps more than once within one
  // buffer.
  EXPECT_EQ(Mixed(mixer, 8), (std::vector<int16_t>{2, 3, 1, 2, 3, 1, 2, 3}));
  EXPECT_TRUE(mixer.Playing(1));
}

TEST(SoundMixer, APausedVoiceIsSilentAndResumesWhereItWas) {
  const std::vector<int16_t> clip{10, 20, 30, 40};
  SoundMixer mixer(1);
  mixer.Play(0, &clip, false);
  EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{10}));
  mixer.Pause(0);
  EXPECT_TRUE(mixer.Playing(0)) << "paused, it still holds its clip";
  // Mixing while paused must not move the position on: after 10 come two zeros, then 20 and 30.
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
  mixer.Resume(0);
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{20, 30}));
  // Halting drops the clip with its last sample, 40, unplayed.
  mixer.Halt(0);
  EXPECT_FALSE(mixer.Playing(0));
  EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{0}));
  mixer.Play(0, &clip, false);
  EXPECT_FALSE(mixer.Paused(0));
  mixer.Pause(0);
  mixer.Play(0, &clip, false);
  EXPECT_FALSE(mixer.Paused(0)) << "playing again starts unpaused, from the first sample";
  EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{10}));
}

TEST(SoundMixer, VoicesOutOfRangeAreLeftAlone) {
  const std::vector<int16_t> clip{5};
  SoundMixer mixer(2);
  // Two voices means 0 and 1. Play at -1 or 2 must not land on a real voice, so voice 0 is still
  // free afterwards.
  mixer.Play(-1, &clip, false);
  mixer.Play(2, &clip, false);
  mixer.SetVolume(7, 3);
  EXPECT_EQ(mixer.FreeVoice(0), 0);
  EXPECT_FALSE(mixer.Playing(2));
  EXPECT_EQ(mixer.FreeVoice(5), -1);
}

}  // namespace
}  // namespace eg
