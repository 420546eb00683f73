/*
 * Builds a game from a replay's header and feeds it the recorded events in their recorded order.
 * The constructor fills the folder, the device's answers and the library's listings before the
 * menu scene loads, so they are in place from the first frame on. Step then walks one list of
 * steps through next_: a step that is no frame names an event for Apply, and a frame step runs the
 * engine once with its recorded time. A mismatch goes to Diverged, which keeps only the first;
 * play goes on after it.
 */
#include "app/ReplayGame.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "app/GameSetup.h"
#include "app/PlayRules.h"
#include "app/RecordedLibrary.h"
#include "app/ReplayDevice.h"
#include "app/ReplayFingerprint.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/Engine.h"
#include "engine/MemoryFileStore.h"
#include "engine/ReplayRecorder.h"
#include "scenes/GameScenes.h"

namespace eg {

namespace {

// The data folder as the recorded run found it, in memory; one that could
// not be written then cannot now either.
class RecordedFolder : public MemoryFileStore {
 public:
  RecordedFolder(std::string path, std::string problem, std::vector<std::pair<std::string, std::string>> blocked)
      : path_(std::move(path)), problem_(std::move(problem)), blocked_(std::move(blocked)) {}
  // Named as the recorded folder was, so that messages read the same.
  std::string Where(std::string_view name) const override {
    // Without a recorded path the bare name is given, with no slash before it.
    return path_.empty() ? std::string(name) : path_ + "/" + std::string(name);
  }
  // No value means the folder opened; otherwise the recorded problem is given back word for word.
  Problem Open() override {
    if (problem_.empty()) return std::nullopt;
    return problem_;
  }
  // What held a name no file could take (a folder there) holds it still.
  bool Blocked(std::string_view name) const override { return Why(name) != nullptr; }
  std::vector<std::string> BlockedNames() const override {
    std::vector<std::string> names;
    for (const auto& [name, why] : blocked_) names.push_back(name);
    return names;
  }
  FileRead Read(std::string_view name, size_t limit) const override {
    if (const std::string* why = Why(name)) return FileRead::Refused(*why);
    return MemoryFileStore::Read(name, limit);
  }
  Problem Replace(std::string_view name, std::string_view text, const FileStageProbe& probe = {}) override {
    // Refused before the memory store is touched, so a blocked name never comes to hold a file
    // there.
    if (Blocked(name)) return std::string("Is a directory");
    return MemoryFileStore::Replace(name, text, probe);
  }

 private:
  // The pointer leads into blocked_, which does not change after construction, so it holds as long
  // as the folder does.
  const std::string* Why(std::string_view name) const {
    for (const auto& [blocked, why] : blocked_)
      if (blocked == name) return &why;
    return nullptr;
  }

  std::string path_;
  std::string problem_;
  std::vector<std::pair<std::string, std::string>> blocked_;
};

}  // namespace

// The ids must match whole, though the message shows at most 16 characters of the recorded one.
// The constructor does not ask this itself: a caller asks first, as ReplayViewer::Show does.
std::optional<std::string> ReplayGame::Refusal(const Replay& replay) {
  if (replay.header.rules != PlayRules::Id())
    return "it was recorded by a build with other play rules (" + replay.header.rules.substr(0, 16) +
           "; this build's are " + PlayRules::Id() + ")";
  return std::nullopt;
}

ReplayGame::ReplayGame(std::shared_ptr<const Replay> replay, std::ostream* dumps)
    : replay_(std::move(replay)), dumps_(dumps) {
  const ReplayHeader& h = replay_->header;
  auto folder = std::make_shared<RecordedFolder>(h.folder, h.saveProblem, h.blocked);
  // Filled before the engine is made, so that its start already finds the recorded files.
  for (const auto& [name, text] : h.files) folder->Replace(name, text);
  EngineConfig config;
  config.fileStore = folder;
  config.dataDir = h.folder;
  config.resourceDir = GameSetup::DefaultResourceDir();
  config.seed = h.seed;
  config.culture = h.culture;
  config.screenWidth = h.screenWidth;
  config.screenHeight = h.screenHeight;
  config.writes = PersistentData::Writes::AtFrameEnd;
  // sounds_ is declared before engine_ and so outlives it.
  engine_ = GameSetup::CreateEngine(config, h.dumpsSounds ? &sounds_ : nullptr, h.adSettings);
  engine_->screen.safeArea = h.safeArea;
  auto device = std::make_unique<ReplayDevice>();
  // Install takes the ownership, so a plain pointer stays behind for Step to ask whether an answer
  // was lacking.
  device_ = device.get();
  // The answers are queued up front in recorded order, which is why Apply has nothing left to do
  // for these events.
  for (const ReplayEvent& e : replay_->events) {
    if (e.kind == ReplayEvent::Kind::Share) device_->shares.push_back(ShareWay(e.answer));
    if (e.kind == ReplayEvent::Kind::Motion) device_->motions.push_back(e.answer != 0);
  }
  engine_->device.Install(std::move(device));
  auto library = std::make_unique<RecordedLibrary>();
  library_ = library.get();
  // What the menu offers follows what the recorded app could do.
  library_->onPage = h.source == "page";
  for (const ReplayEvent& e : replay_->events)
    if (e.kind == ReplayEvent::Kind::Listing) library_->listings.push_back(ReplayRecorder::ListingOf(e.text));
  engine_->library.Install(std::move(library));
  // Written before the scene loads, so these lines stand ahead of what the menu logs.
  for (const std::string& line : h.startLog) engine_->log.Write(line);
  // Made on the engine and declared after it, so it is destroyed first.
  dump_ = std::make_unique<StateDump>(*engine_, h.dumpsSounds ? &sounds_ : nullptr);
  engine_->LoadSceneNow(GameScenes::kMenu);
}

ReplayGame::~ReplayGame() = default;

// Keeps the first reason only, as later mismatches may just follow from it. frame_ counts the
// frames already run: an event that fails before the first frame reads "at frame 0".
void ReplayGame::Diverged(const std::string& why) {
  if (!divergence_.empty()) return;
  std::ostringstream at;
  at << "at frame " << frame_ << " (" << engine_->time.realClock << " s): " << why;
  divergence_ = at.str();
}

void ReplayGame::Apply(const ReplayEvent& e) {
  using Kind = ReplayEvent::Kind;
  Engine& engine = *engine_;
  switch (e.kind) {
    case Kind::Press:
    case Kind::Move:
    case Kind::Release: {
      const Vec3 p{e.x, e.y, 0};
      if (e.kind == Kind::Press) engine.input.QueuePress(p);
      if (e.kind == Kind::Move) engine.input.QueueMove(p);
      if (e.kind == Kind::Release) engine.input.QueueRelease(p);
      // Kept for whoever draws the pointer, apart from the engine's own input.
      pointerX_ = e.x;
      pointerY_ = e.y;
      // A move leaves the flag alone: press, move, release gives held, held, not held.
      if (e.kind != Kind::Move) pointerHeld_ = e.kind == Kind::Press;
      break;
    }
    case Kind::Pause:
    case Kind::Resume:
      engine.onApplicationPause.Invoke(e.kind == Kind::Pause);
      break;
    case Kind::Back:
      engine.onBackRequested.Invoke();
      break;
    case Kind::Resize:
      // Size and insets are set before the event is raised, so that its listeners read the new
      // ones.
      engine.screen.width = e.width;
      engine.screen.height = e.height;
      engine.screen.safeArea = e.insets;
      engine.onScreenResized.Invoke();
      break;
    case Kind::Poke: {
      std::ostringstream nowhere;
      std::ostream& out = dumps_ ? *dumps_ : nowhere;
      // Given to the runner in place of a way to run frames: those come from the replay's own
      // steps.
      const auto noFrames = [](double) {};
      std::string error;
      if (!ScriptRunner::IsRecordedLine(e.text))
        Diverged("a recorded script line is none a recording keeps");
      else if (ScriptRunner(engine, *dump_, noFrames, 1.0 / 60, out, nullptr).Run(e.text, error) != 0)
        Diverged("a recorded script line no longer runs: " + error);
      break;
    }
    case Kind::Check: {
      // Counted whether the fingerprint matches or not.
      ++checks_;
      if (ReplayFingerprint::Of(engine) != e.hash) Diverged("the game is not where the recording was");
      break;
    }
    case Kind::Share:
    case Kind::Motion:  // the device answers them when asked
    case Kind::Listing:  // and the library
      break;
    case Kind::WriteFailed:
      // Only the first failure is noted, and it is no divergence by itself: a later fingerprint
      // tells whether the game went another way.
      if (writeFailure_.empty())
        writeFailure_ = "a write of \"" + e.text + "\" failed at frame " + std::to_string(frame_) +
                        " of the recorded session; what the game did about it is not played again";
      break;
  }
}

// With the steps event, event, frame, event and one frame in all, the first call applies two
// events, runs the frame, applies the last event and returns true; the second returns false. A
// replay without frames has its events applied and returns false at once.
bool ReplayGame::Step() {
  const std::vector<ReplayStep>& steps = replay_->steps;
  while (next_ < steps.size()) {
    const ReplayStep& s = steps[next_++];
    if (!s.IsFrame()) {
      Apply(replay_->events[s.event]);
      continue;
    }
    driver_.StepFrame(*engine_, s.dt);
    ++frame_;
    // Asked after the frame has run, since it is in the frame that the game may ask for more than
    // was queued.
    if (device_->Unanswered()) Diverged("the game asked the device more than the recording did");
    if (library_->Unanswered()) Diverged("the game listed the kept runs more than the recording did");
    // What came after the last frame is given with it.
    if (frame_ == replay_->frames)
      while (next_ < steps.size()) Apply(replay_->events[steps[next_++].event]);
    return true;
  }
  return false;
}

// Looks past the events to the next frame without moving next_, so a caller can weigh the frame's
// length before it calls Step.
std::optional<double> ReplayGame::NextStep() const {
  for (size_t i = next_; i < replay_->steps.size(); ++i)
    if (replay_->steps[i].IsFrame()) return replay_->steps[i].dt;
  return std::nullopt;
}

// Only goes forward: a frame already passed leaves the game where it is, and ReplaySeeker picks
// another game for that.
void ReplayGame::RunTo(uint64_t frame) {
  while (frame_ < frame && Step()) {
  }
}

}  // namespace eg
