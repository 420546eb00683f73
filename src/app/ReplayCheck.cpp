/*
 * Plays a recorded game to its end and turns the outcome into an exit code and a closing line.
 * Reading the file, parsing it and asking ReplayGame for a refusal come first, and a failure in
 * any of them returns 1 before a game is built. The game is then stepped until it ends or, under
 * verify, diverges. Results go to out and complaints to err.
 */
#include "app/ReplayCheck.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "app/CommandLine.h"
#include "app/ReplayFingerprint.h"
#include "app/ReplayGame.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/ReplayReader.h"
#include "flow/GameManager.h"

namespace eg {

std::string ReplayCheck::EndLine(unsigned long long frames, double seconds, int score,
                                 unsigned long long hash, unsigned long long checks) {
  char line[160];
  // The hash is padded to 16 hex digits, so 0xab ends in ab after 14 zeros; 12.5 seconds prints as
  // 12.500.
  std::snprintf(line, sizeof line, "replay frames %llu seconds %.3f score %d state %016llx checks %llu",
                frames, seconds, score, hash, checks);
  return line;
}

int ReplayCheck::Run(const CommandLine& options, std::ostream& out, std::ostream& err) {
  const std::string& path = options.replay;
  const FileRead read = FileRead::Of(path, ReplayReader::kMostFileBytes);
  if (!read.Ok()) {
    err << "endless-gambit: the replay " << read.Describe(path) << "\n";
    return 1;
  }
  std::string why;
  std::optional<Replay> replay = ReplayReader::Read(*read.text, why);
  if (!replay) {
    err << "endless-gambit: " << path << " cannot be played: " << why << "\n";
    return 1;
  }
  if (std::optional<std::string> refusal = ReplayGame::Refusal(*replay)) {
    err << "endless-gambit: " << path << " cannot be played: " << *refusal << "\n";
    return 1;
  }
  // The replay is moved from here, so the code below must read it through shared.
  auto shared = std::make_shared<const Replay>(std::move(*replay));
  ReplayGame game(shared, &out);
  while (game.Step()) {
    if (options.verify && !game.Divergence().empty()) break;
  }
  // Tested again after the loop, because a last Step that returns false ends it without a look at
  // the divergence.
  if (options.verify && !game.Divergence().empty()) {
    err << "endless-gambit: " << path << " does not play as recorded, " << game.Divergence() << "\n";
    return 1;
  }
  // A failed write is reported but does not change the exit code.
  if (!game.WriteFailure().empty()) err << "endless-gambit: " << path << ": " << game.WriteFailure() << "\n";
  Engine& engine = game.GetEngine();
  // The last recorded run's score, or 0, stands in when the final scene has no GameManager.
  int score = shared->runs.empty() ? 0 : shared->runs.back().score;
  const Scene* scene = engine.ActiveScene();
  if (const GameManager* gm = scene ? scene->FindFirst<GameManager>(true) : nullptr) score = gm->Score();
  if (!shared->closed || !shared->damage.empty()) {
    err << "endless-gambit: " << path << " is cut short: it plays to frame " << game.Frame() << " ("
        << engine.time.realClock << " s), where "
        << (shared->damage.empty() ? "the game stopped before closing it" : shared->damage) << "\n";
  }
  out << EndLine(game.Frame(), engine.time.gameClock, score, ReplayFingerprint::Of(engine),
                 game.ChecksMet())
      << "\n";
  return 0;
}

}  // namespace eg
