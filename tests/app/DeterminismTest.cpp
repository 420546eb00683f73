#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessProcess.h"
#include "support/OpeningWalk.h"

namespace eg {
namespace {

// A fresh run that uses every source of chance the game has so far: tile
// variants, the opponent's choice of piece and timing, and what scrolling
// spawns once the king has climbed far enough to move the board.
const std::string kRunScript = std::string(test::kOpeningWalk) + R"(wait 2
drag world 4 5 4 6 3
wait 2
drag world 4 6 4 7
wait 4
dump
press screen 540 1200
move screen 560 1100
release screen 560 1100
frames 90
dump
)";

TEST(Determinism, TheSameSeedAndScriptGiveTheSameDumpsToTheByte) {
  HeadlessProcess process;
  const HeadlessProcess::Result first = process.Run(7, kRunScript);
  const HeadlessProcess::Result second = process.Run(7, kRunScript);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(first.Lines().size(), 3u);
  // The run did what it claims: the board scrolled and the opponent moved.
  EXPECT_NE(first.Lines()[0].find("\"yDisplacement\":0,"), std::string::npos);
  EXPECT_NE(first.Lines()[1].find("\"yDisplacement\":4,"), std::string::npos);
  EXPECT_NE(first.Lines()[1].find("piece_move_"), std::string::npos);
  for (size_t i = 0; i < first.Lines().size(); ++i)
    EXPECT_EQ(first.Lines()[i], second.Lines()[i]) << "dump " << i;
  EXPECT_EQ(first.out, second.out);
}

TEST(Determinism, ADifferentSeedGivesADifferentRun) {
  HeadlessProcess process;
  const HeadlessProcess::Result a = process.Run(7, kRunScript);
  const HeadlessProcess::Result b = process.Run(8, kRunScript);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  ASSERT_EQ(a.Lines().size(), b.Lines().size());
  for (size_t i = 0; i < a.Lines().size(); ++i) EXPECT_NE(a.Lines()[i], b.Lines()[i]) << "dump " << i;
}

}  // namespace
}  // namespace eg
