// A replay played again in the process: what the recorded session met
// that is not played again is said, with where.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/PlayRules.h"
#include "app/ReplayGame.h"
#include "engine/Engine.h"
#include "engine/ReplayEncoder.h"
#include "engine/ReplayReader.h"

namespace eg {
namespace {

Replay Recorded(const std::vector<ReplayEvent>& afterFrame3) {
  ReplayHeader h;
  h.rules = PlayRules::Id();
  h.ticksPerSecond = 10000;
  ReplayEncoder encoder;
  // The menu lists the kept runs as it is built: none.
  ReplayEvent listing;
  listing.kind = ReplayEvent::Kind::Listing;
  encoder.Event(listing);
  for (int i = 0; i < 3; ++i) encoder.Frame(0.0167);
  for (const ReplayEvent& e : afterFrame3) encoder.Event(e);
  for (int i = 0; i < 3; ++i) encoder.Frame(0.0167);
  std::string why;
  return *ReplayReader::Read(ReplayEncoder::Start(h) + encoder.TakeChunk() + ReplayEncoder::EndChunk(6), why);
}

TEST(ReplayGame, AFailedWriteOfTheSessionIsSaidWithItsFrame) {
  ReplayEvent failed;
  failed.kind = ReplayEvent::Kind::WriteFailed;
  failed.text = "LastGame.txt";
  ReplayGame game(std::make_shared<const Replay>(Recorded({failed})));
  game.RunTo(6);
  EXPECT_EQ(game.WriteFailure(),
            "a write of \"LastGame.txt\" failed at frame 3 of the recorded session; what the game did "
            "about it is not played again");
  EXPECT_EQ(game.Divergence(), "");
  ReplayGame clean(std::make_shared<const Replay>(Recorded({})));
  clean.RunTo(6);
  EXPECT_EQ(clean.WriteFailure(), "");
}

// Lines a recording never keeps are not run: a hostile file cannot crash
// the game on purpose or make it wait a billion frames.
TEST(ReplayGame, ItRunsOnlyTheScriptLinesARecordingKeeps) {
  for (const char* line : {"crash-in-write preferences.txt opened", "wait 1000000000", "frames 5", "no-such-command",
                           "file-put notes.txt\nhello"}) {
    ReplayEvent poke;
    poke.kind = ReplayEvent::Kind::Poke;
    poke.text = line;
    ReplayGame game(std::make_shared<const Replay>(Recorded({poke})));
    game.RunTo(6);
    EXPECT_EQ(game.Frame(), 6u) << line;
    EXPECT_NE(game.Divergence().find("a recorded script line is none a recording keeps"), std::string::npos)
        << line << ": " << game.Divergence();
  }
  ReplayEvent kept;
  kept.kind = ReplayEvent::Kind::Poke;
  kept.text = "pref-int Tested 7";
  ReplayGame game(std::make_shared<const Replay>(Recorded({kept})));
  game.RunTo(6);
  EXPECT_EQ(game.Divergence(), "");
  EXPECT_EQ(game.GetEngine().prefs.GetInteger("Tested", 0), 7);
}

}  // namespace
}  // namespace eg
