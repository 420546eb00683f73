// Clips made a part at a time are the clips made at once.
#include <gtest/gtest.h>

#include <memory>

#include "art/SoundSynth.h"

namespace eg {
namespace {

TEST(SoundSynthParts, EveryClipMadeInPartsIsTheClipMadeAtOnceAndTheThemeTakesManySmallParts) {
  const SoundSynth synth;
  for (const std::string& name : synth.ClipNames()) {
    std::unique_ptr<ClipMaker> maker = synth.MakeInParts(name);
    int parts = 1;
    while (!maker->MakePart()) ++parts;
    EXPECT_EQ(maker->Take(), synth.Samples(name)) << name;
    if (SoundSynth::Loops(name))
      EXPECT_GE(parts, 20) << name;  // a long loop is what holds a frame up
    else
      EXPECT_EQ(parts, 1) << name;
  }
}

}  // namespace
}  // namespace eg
