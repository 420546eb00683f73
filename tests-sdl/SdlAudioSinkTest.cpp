// The audio sink on SDL's dummy audio driver: clips made on a worker after
// the device opens, what is asked for before they are ready, and the
// samples as the device plays them.
#include "backends/sdl/SdlAudioSink.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/SoundBank.h"

namespace eg {
namespace {

// Two short clips and a long, slow one, so that asking comes before making.
class SlowBank : public SoundBank {
 public:
  int SampleRate() const override { return 44100; }
  const std::vector<std::string>& ClipNames() const override { return names_; }
  std::vector<float> Samples(const std::string& name) const override {
    if (name == "theme") std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const size_t n = name == "theme" ? 44100 : 2000;
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = 0.5f * std::sin(float(i) * (name == "tick" ? 0.3f : 0.05f));
    return s;
  }

 private:
  std::vector<std::string> names_ = {"theme", "tick", "tock"};
};

class SdlAudioSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
  }
  void TearDown() override {
    sink_.Close();
    SDL_Quit();
  }
  bool LoadAll() {
    for (int k = 0; k < 500 && !sink_.AllLoaded(); ++k) {
      sink_.Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return sink_.AllLoaded();
  }

  SlowBank bank_;
  Log log_;
  SdlAudioSink sink_;
  const int music_ = 0;  // a source's id
};

TEST_F(SdlAudioSinkTest, TheMusicAskedForBeforeItIsMadeStartsOnceItIs) {
  ASSERT_TRUE(sink_.Open(log_, bank_)) << log_.Lines().back();
  EXPECT_FALSE(sink_.AllLoaded()) << "the slow clip cannot be made yet";
  sink_.SetSource(&music_, {"theme"}, MusicState::Playing, 1, true);
  sink_.PlayOnce({"tick"}, {}, 1);  // skipped if not made yet, and not an unknown sound
  EXPECT_EQ(sink_.Playing(0), nullptr);
  ASSERT_TRUE(LoadAll());
  EXPECT_NE(sink_.Playing(0), nullptr) << "the source's voice";
  for (const std::string& line : log_.Lines()) EXPECT_EQ(line.find("No sound named"), std::string::npos) << line;
  sink_.PlayOnce({"nothing"}, {}, 1);
  sink_.PlayOnce({"nothing"}, {}, 1);
  EXPECT_EQ(std::count(log_.Lines().begin(), log_.Lines().end(), "No sound named \"nothing\""), 1);
}

TEST_F(SdlAudioSinkTest, AMusicPausedBeforeItIsMadeResumesWhereItWas) {
  ASSERT_TRUE(sink_.Open(log_, bank_));
  sink_.SetSource(&music_, {"theme"}, MusicState::Playing, 1, true);
  sink_.SetSource(&music_, {"theme"}, MusicState::Paused, 1, true);
  ASSERT_TRUE(LoadAll());
  EXPECT_TRUE(sink_.Paused(0));
  sink_.SetSource(&music_, {"theme"}, MusicState::Playing, 1, true);
  EXPECT_FALSE(sink_.Paused(0));
  EXPECT_NE(sink_.Playing(0), nullptr);
}

TEST_F(SdlAudioSinkTest, ClipsPlayTheBanksSamplesAs16BitsHeldOnce) {
  ASSERT_TRUE(sink_.Open(log_, bank_));
  ASSERT_TRUE(LoadAll());
  sink_.SetSource(&music_, {"tick"}, MusicState::Playing, 1, false);
  const std::vector<int16_t>* pcm = sink_.Playing(0);
  ASSERT_TRUE(pcm);
  const std::vector<float> samples = bank_.Samples("tick");
  ASSERT_EQ(pcm->size(), samples.size()) << "one channel: each clip held once, not once a speaker";
  for (size_t i = 0; i < samples.size(); i += 97) EXPECT_NEAR((*pcm)[i], samples[i] * 32767, 1) << i;
  sink_.PlayOnce({"tick"}, {}, 0.5f);
  EXPECT_EQ(sink_.Playing(SdlAudioSink::kSourceChannels), pcm)
      << "a one-shot shares the clip, on a voice past the sources'";
  // The device plays it through (45 ms of it) and the voice comes free.
  for (int k = 0; k < 200 && sink_.Playing(SdlAudioSink::kSourceChannels); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(sink_.Playing(SdlAudioSink::kSourceChannels), nullptr);
}

TEST_F(SdlAudioSinkTest, ALongClipIsEverySampleOfTheBanksRoundedTo16Bits) {
  // Made a part at a time, the floats let go behind: nothing may be lost
  // or read back as the zeros of a page handed back.
  ASSERT_TRUE(sink_.Open(log_, bank_));
  ASSERT_TRUE(LoadAll());
  sink_.SetSource(&music_, {"theme"}, MusicState::Playing, 1, true);
  const std::vector<int16_t>* pcm = sink_.Playing(0);
  ASSERT_TRUE(pcm);
  const std::vector<float> samples = bank_.Samples("theme");
  ASSERT_EQ(pcm->size(), samples.size());
  size_t wrong = 0;
  for (size_t i = 0; i < samples.size(); ++i)
    wrong += (*pcm)[i] != int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
  EXPECT_EQ(wrong, 0u);
}

TEST_F(SdlAudioSinkTest, ClosingWhileClipsAreMadeWaitsForTheWorkerAndFreesThem) {
  ASSERT_TRUE(sink_.Open(log_, bank_));
  sink_.Close();  // the sanitizer build checks nothing is left or raced
  EXPECT_FALSE(sink_.IsOpen());
  ASSERT_TRUE(sink_.Open(log_, bank_));
  EXPECT_TRUE(LoadAll());
}

}  // namespace
}  // namespace eg
