/*
 * Follows one session with a recorder, marks the runs in it and decides when its bytes are
 * written. Header gathers the start state first; the constructor adds what only the opened engine
 * can tell, then starts the recorder. AfterFrame must come after each frame: it watches the scene
 * load count for runs and calls Write when one is due. Write and Close put in a fingerprint, then
 * hand the bytes to the shelf and the crash guard. Once shelved_ is false the shelf gets nothing
 * more, while the recording goes on.
 */
#include "app/ReplayKeeper.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/CommandLine.h"
#include "app/PlayRules.h"
#include "app/ReplayCrashGuard.h"
#include "app/ReplayFingerprint.h"
#include "app/ReplayShelf.h"
#include "engine/DiskFileStore.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/ReplayReader.h"
#include "engine/ReplayRecorder.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"

namespace eg {

namespace {

// Enough of a data folder: its few files are small.
constexpr size_t kMostFiles = 32;
// 8 MiB for the contents together; the names are not counted.
constexpr size_t kMostFolderBytes = 8 << 20;

}  // namespace

// A frame of 0.01667 s with no carry is 166.7 ticks: it returns 0.0166 and carries 0.00007. The
// same frame again makes 167.4 ticks, returns 0.0167 and carries 0.00004. Negative time gives a
// step of zero, and the carry stays between zero and one tick.
double ReplayKeeper::Quantized(double realSeconds, double& carry) {
  constexpr double kTicks = kTicksPerSecond;
  const double wanted = realSeconds + carry;
  const double ticks = std::max(0.0, std::floor(wanted * kTicks));
  carry = std::clamp(wanted - ticks / kTicks, 0.0, 1.0 / kTicks);
  return ticks / kTicks;
}

ReplayHeader ReplayKeeper::Header(const CommandLine& options, const EngineConfig& config) {
  ReplayHeader h;
  h.rules = PlayRules::Id();
  h.ticksPerSecond = kTicksPerSecond;
  h.seed = config.seed;
  h.culture = config.culture;
#ifdef __EMSCRIPTEN__
  // ReplayGame compares this very word to set what its library can do, so both must change
  // together.
  h.source = "page";
#else
  h.source = "window";
#endif
  h.startedAt = int64_t(std::time(nullptr));
  h.adSettings = options.adSettings;
  h.folder = config.dataDir;
  // A store given in the config wins over the folder on disk; with neither, the header holds no
  // files.
  std::shared_ptr<FileStore> folder = config.fileStore;
  if (!folder && !config.dataDir.empty()) folder = std::make_shared<DiskFileStore>(config.dataDir);
  if (!folder) return h;
  size_t total = 0;
  std::vector<std::string> names = folder->List();
  // Sorted, so that which files fit under the limits does not hang on the order of the listing.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name == DiskFileStore::kLockFileName || h.files.size() >= kMostFiles) continue;
    FileRead read = folder->Read(name, PersistentData::kReadLimit);
    // A file that cannot be read or would pass the bound is left out alone; smaller ones after it
    // may still go in.
    if (!read.Ok() || total + read.text->size() > kMostFolderBytes) continue;
    total += read.text->size();
    h.files.emplace_back(name, std::move(*read.text));
  }
  return h;
}

ReplayKeeper::ReplayKeeper(Engine& engine, ReplayHeader header, std::unique_ptr<ReplayShelf> shelf,
                           const std::string& crashFolder)
    : engine_(engine), shelf_(std::move(shelf)) {
  // The header is completed before the recorder is made from it.
  header.screenWidth = engine.screen.width;
  header.screenHeight = engine.screen.height;
  header.safeArea = engine.screen.safeArea;
  if (!engine.files.CanSave()) header.saveProblem = engine.files.SaveProblem();
  // Reading a blocked name gives the reason it is blocked, which the replay's folder later answers
  // with.
  for (const std::string& name : engine.files.BlockedNames())
    header.blocked.emplace_back(name, engine.files.Read(name).problem);
  if (shelf_) {
    // Pruned before this session has a name, so only the files of earlier ones are weighed.
    shelf_->Prune("");
    name_ = shelf_->NameFor(header.startedAt);
    shelf_->SetCurrent(name_);
  }
  recorder_ = std::make_unique<ReplayRecorder>(engine, header);
  if (!crashFolder.empty()) {
    ReplayCrashGuard::Install(crashFolder);
    ReplayCrashGuard::Publish(recorder_->Bytes());
    crashGuarded_ = true;
  }
  // A phone may end a game in the background without a word.
  pauseToken_ = engine.onApplicationPause.Add([this](bool paused) {
    // Only a flag: the write itself waits for the next AfterFrame that has a new frame to keep.
    if (paused) writeSoon_ = true;
  });
}

// Close comes first, as it still needs the engine and the crash guard. The handler holds `this`,
// so it must be removed before the keeper is gone.
ReplayKeeper::~ReplayKeeper() {
  Close();
  engine_.onApplicationPause.Remove(pauseToken_);
  if (crashGuarded_) ReplayCrashGuard::Uninstall();
}

const std::string& ReplayKeeper::Bytes() const { return recorder_->Bytes(); }

// Does nothing when no run is open, so a scene change and Close may both call it.
void ReplayKeeper::EndRun() {
  if (!inRun_) return;
  inRun_ = false;
  run_.endFrame = recorder_->Frames();
  run_.gameSeconds = engine_.time.gameClock - runStartClock_;
  recorder_->AddRun(run_);
}

void ReplayKeeper::AfterFrame() {
  if (recorder_->Closed()) return;
  const uint64_t frames = recorder_->Frames();
  if (engine_.SceneLoadCount() != seenLoads_) {
    // The scene that was is gone (and its game with it).
    EndRun();
    // seenLoads_ starts at -1, so the first scene counts as new.
    seenLoads_ = engine_.SceneLoadCount();
    const Scene* scene = engine_.ActiveScene();
    game_ = scene && scene->Name() == GameScenes::kGame ? scene->FindFirst<GameManager>(true) : nullptr;
    if (game_) {
      inRun_ = true;
      run_ = {};
      // The frame just run is already counted: noticed after 41 frames, the run starts at 40, and
      // a seek there plays that frame next.
      run_.startFrame = frames ? frames - 1 : 0;
      run_.startedAt = int64_t(std::time(nullptr));
      runStartClock_ = engine_.time.gameClock;
    }
  }
  // Copied after each frame, because the game is already gone when EndRun stores the run.
  if (game_) run_.score = game_->Score();
  // After a write at frame 600 the next comes at 900, or at 601 if a pause asked for it.
  if (frames - framesAtWrite_ >= kFramesAWrite || (writeSoon_ && frames > framesAtWrite_)) Write();
  // A session longer than a reader takes (days at 60 frames a second, some
  // hours of a window without vsync) ends its replay there, whole.
  if (recorder_->Bytes().size() > ReplayReader::kMostFileBytes / 2 || frames > ReplayReader::kMostSteps / 4) {
    engine_.log.Write("The replay of this session ends here: it is as long as a replay can be");
    Close();
  }
}

// The fingerprint goes in before the chunk is closed, so the bytes handed on contain it. The check
// for a failed write comes before Put, so that a full disk gets no further replay.
void ReplayKeeper::Write() {
  writeSoon_ = false;
  framesAtWrite_ = recorder_->Frames();
  recorder_->Check(ReplayFingerprint::Of(engine_));
  recorder_->CloseChunk();
  KeepProgressFirst();
  if (shelf_ && shelved_) shelf_->Put(name_, recorder_->Bytes());
  if (crashGuarded_) ReplayCrashGuard::Publish(recorder_->Bytes());
}

// Progress comes first: once a write of the data folder failed (a full
// disk, a full browser storage, where the replays take room too) the
// replays give their room back and are no longer written.
void ReplayKeeper::KeepProgressFirst() {
  if (!shelf_ || !shelved_ || !recorder_->DiskFull()) return;
  // Never set back to true: the shelf stays unused for the rest of the session.
  shelved_ = false;
  shelf_->GiveRoomBack();
  engine_.log.Write("Replays give their room back to the progress: " + engine_.files.SaveProblem());
}

// Later calls return at once, so the destructor may follow an earlier Close. The open run must end
// before the recorder closes, or the file would lack it. Unlike Write it flushes the shelf, since
// no later frame may come.
void ReplayKeeper::Close() {
  if (!recorder_ || recorder_->Closed()) return;
  EndRun();
  recorder_->Check(ReplayFingerprint::Of(engine_));
  recorder_->Close();
  KeepProgressFirst();
  if (shelf_ && shelved_) {
    shelf_->Put(name_, recorder_->Bytes());
    shelf_->Flush();
  }
  if (crashGuarded_) ReplayCrashGuard::Publish(recorder_->Bytes());
}

}  // namespace eg
