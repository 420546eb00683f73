// libFuzzer target: the replay reader, fed any bytes as a replay file, and
// the game playing what it accepted. Seeds: fuzz/corpus/replay/, sessions
// the window recorded. Run it with ./scripts/fuzz replay [SECONDS].
//
// What must hold: the reader refuses with a reason or reads within its
// bounds; what it read, written again, reads back the same; and the game
// plays the first frames of it (under this build's rules, whatever the
// file says) without a fault. The same of the bytes as one chunk of steps
// behind a sound header, which the chunks' CRCs would mostly keep out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "app/PlayRules.h"
#include "app/ReplayGame.h"
#include "engine/ReplayEncoder.h"
#include "engine/ReplayReader.h"

namespace {

constexpr uint64_t kFramesPlayed = 240;

void Require(bool holds) {
  if (!holds) std::abort();
}

std::string Written(const eg::Replay& r) {
  std::string bytes = eg::ReplayEncoder::Start(r.header);
  eg::ReplayEncoder encoder;
  encoder.ticksPerSecond = r.header.ticksPerSecond;
  for (const eg::ReplayStep& s : r.steps) {
    if (s.IsFrame())
      encoder.Frame(s.dt);
    else
      encoder.Event(r.events[s.event]);
  }
  bytes += encoder.TakeChunk();
  for (const eg::ReplayRun& run : r.runs) bytes += eg::ReplayEncoder::RunChunk(run);
  return bytes;
}

// What holds of any replay read: the bounds, the same again when written
// anew, and the first frames played.
void Examine(eg::Replay replay) {
  uint64_t frames = 0;
  for (const eg::ReplayStep& s : replay.steps) {
    if (s.IsFrame()) {
      ++frames;
      Require(s.dt >= 0 && s.dt <= 1);
    } else {
      Require(s.event < replay.events.size());
    }
  }
  Require(frames == replay.frames && replay.steps.size() <= eg::ReplayReader::kMostSteps);
  for (const eg::ReplayRun& run : replay.runs) Require(run.startFrame <= run.endFrame && run.endFrame <= frames);

  std::string why;
  const std::optional<eg::Replay> again = eg::ReplayReader::Read(Written(replay), why);
  Require(again && again->header == replay.header && again->events == replay.events &&
          again->runs == replay.runs && again->steps.size() == replay.steps.size());

  replay.header.rules = eg::PlayRules::Id();
  // Each step before a frame costs a little (a script line may build a
  // scene); a hostile file may hold thousands of them between two frames.
  if (replay.steps.size() > 3000) replay.steps.resize(3000);
  eg::ReplayGame game(std::make_shared<const eg::Replay>(std::move(replay)));
  game.RunTo(kFramesPlayed);
}

// The input also as the bytes of a steps chunk whose framing is sound, so
// that the steps' decoder sees what a chunk's CRC would keep from it.
std::string AsStepsChunk(const std::string& input) {
  static const std::string start = [] {
    eg::ReplayHeader h;
    h.rules = "fuzz";
    h.ticksPerSecond = 10000;
    return eg::ReplayEncoder::Start(h);
  }();
  return start + eg::ReplayEncoder::Chunk('F', input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = eg::fuzz::Text(data, size);
  std::string why;
  if (std::optional<eg::Replay> replay = eg::ReplayReader::Read(input, why))
    Examine(std::move(*replay));
  else
    Require(!why.empty());
  std::optional<eg::Replay> steps = eg::ReplayReader::Read(AsStepsChunk(input), why);
  Require(steps.has_value());
  Examine(std::move(*steps));
  return 0;
}
