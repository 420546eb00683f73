/*
 * Plays a replay on screen with two engines: the replayed game is drawn as an underlay, and a host
 * engine carries the controls over it. Show reads and checks the file, Run sets up the host and
 * the backend, and ShowFrame then advances the replay, follows a drag on the timeline, refreshes
 * the controls and draws. frameEnds_ ties frames to seconds: after n frames the replay stands at
 * frameEnds_[n - 1], and before the first at 0. A seek may put another game in place of the
 * current one, so it is fetched from seeker_ anew and not kept between calls.
 */
#include "app/ReplayViewer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/CommandLine.h"
#include "app/ReplayGame.h"
#include "app/ReplaySeeker.h"
#include "art/ArtGenerator.h"
#include "draw/Backend.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/LayoutRect.h"
#include "engine/MemoryFileStore.h"
#include "engine/ReplayReader.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {

constexpr const char* kScene = "ReplayViewer";
// Measured in the replay's time, not the viewer's, so at higher speeds the trail passes sooner.
constexpr double kTrailSeconds = 0.6;
// A slow machine at ×8 still answers its controls.
constexpr int kMostFramesAShow = 4000;

// Tenths are cut, not rounded: 125.37 s is 1253 tenths and reads "2:05.3". Negative time reads as
// zero.
std::string Clock(double seconds) {
  const long tenths = long(std::max(0.0, seconds) * 10);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

}  // namespace

// The file, the play rules and the run number are all checked before the backend opens, so a
// replay that cannot be played ends with a message and 1, and no window.
int ReplayViewer::Show(const CommandLine& options, std::unique_ptr<Backend> backend, std::ostream& err) {
  const FileRead read = FileRead::Of(options.replay, ReplayReader::kMostFileBytes);
  if (!read.Ok()) {
    err << "endless-gambit: the replay " << read.Describe(options.replay) << "\n";
    return 1;
  }
  std::string why;
  std::optional<Replay> replay = ReplayReader::Read(*read.text, why);
  if (!replay) {
    err << "endless-gambit: " << options.replay << " cannot be played: " << why << "\n";
    return 1;
  }
  if (std::optional<std::string> refusal = ReplayGame::Refusal(*replay)) {
    err << "endless-gambit: " << options.replay << " cannot be played: " << *refusal << "\n";
    return 1;
  }
  uint64_t start = 0;
  // Runs count from 1 here, so run 1 is runs[0]; without a number the replay starts at frame 0.
  if (options.replayRun > 0) {
    if (size_t(options.replayRun) > replay->runs.size()) {
      err << "endless-gambit: " << options.replay << " has " << replay->runs.size() << " runs, not "
          << options.replayRun << "\n";
      return 1;
    }
    start = replay->runs[size_t(options.replayRun - 1)].startFrame;
  }
  ReplayViewer viewer(std::make_shared<const Replay>(std::move(*replay)), start);
  return viewer.Run(options, std::move(backend), err);
}

ReplayViewer::ReplayViewer(std::shared_ptr<const Replay> replay, uint64_t startFrame)
    : replay_(std::move(replay)), seeker_(std::make_unique<ReplaySeeker>(replay_)) {
  double t = 0;
  frameEnds_.reserve(size_t(replay_->frames));
  // Steps of 0.02 s and 0.03 s with an event between them give the ends 0.02 and 0.05: events take
  // no time and no entry.
  for (const ReplayStep& s : replay_->steps)
    if (s.IsFrame()) frameEnds_.push_back(t += s.dt);
  if (startFrame > 0) seeker_->SeekTo(startFrame);
}

ReplayViewer::~ReplayViewer() {
  // The backend goes first (it draws the host); the host's scene before the art.
  host_.reset();
}

uint64_t ReplayViewer::Frame() const { return seeker_->Current().Frame(); }

int ReplayViewer::Run(const CommandLine& options, std::unique_ptr<Backend> backend, std::ostream& err) {
  const ReplayHeader& h = replay_->header;
  EngineConfig config;
  // The host keeps its files in memory, apart from the data folder and from the replayed game's
  // own.
  config.fileStore = std::make_shared<MemoryFileStore>();
  config.screenWidth = h.screenWidth;
  config.screenHeight = h.screenHeight;
  host_ = std::make_unique<Engine>(config);
  // Runs when the scene is loaded further down, and only then is ui_ filled.
  host_->RegisterScene(kScene, [this](Scene& scene) {
    ReplayControls::Actions actions;
    actions.playOrPause = [this] { PlayOrPause(); };
    actions.step = [this] { StepFrame(); };
    actions.slower = [this] { ChangeSpeed(-1); };
    actions.faster = [this] { ChangeSpeed(1); };
    // The timeline only raises a flag; ShowFrame turns the pointer's place into a moment.
    actions.seek = [this] { seeking_ = true; };
    ReplayControls::Marks marks;
    const double total = frameEnds_.empty() ? 0 : frameEnds_.back();
    // Marks are fractions of the whole length. A replay without length gets none, and a run that
    // starts past the last frame is left out.
    for (const ReplayRun& run : replay_->runs)
      if (total > 0 && run.startFrame < frameEnds_.size()) marks.push_back(float(frameEnds_[run.startFrame] / total));
    ui_ = ReplayControls::Build(scene, actions, marks);
  });
  host_->onBackRequested.Add([this] { closed_ = true; });
  backend->ShowAtSize(h.screenWidth, h.screenHeight);
  std::string error;
  if (!backend->Open(*host_, error)) {
    err << "endless-gambit: cannot show the replay: " << error << "\n";
    return 1;
  }
  backend_ = backend.get();
  art_ = std::make_unique<ArtGenerator>(backend->Glyphs());
  backend->UseArt(*art_);
  backend->OnKey([this](const std::string& key) { Key(key); });
  host_->LoadSceneNow(kScene);
  UpdateControls();
  int code = 0;
  const long fixedFrames = options.FramesToRun();
  // With a frame count or a screenshot asked for, each shown frame takes the fixed step from the
  // options, so the outcome does not hang on the machine's speed. ShowFrame can still end the loop
  // early.
  if (fixedFrames > 0 || !options.screenshot.empty()) {
    for (long i = 0; i < fixedFrames && ShowFrame(options.step); ++i) {
    }
    if (!options.screenshot.empty() && backend->CanSaveScreenshot() &&
        !backend->SaveScreenshot(options.screenshot)) {
      err << "endless-gambit: cannot save " << options.screenshot << "\n";
      code = 1;
    }
  } else if (!backend->HasScreen()) {
    err << "endless-gambit: no display found; play the replay with --headless, or set DISPLAY\n";
    code = 1;
  } else {
    auto last = std::chrono::steady_clock::now();
    backend->EachFrame([&] {
      const auto now = std::chrono::steady_clock::now();
      // A stall longer than a tenth of a second counts as a tenth, so the replay does not leap
      // after it.
      const double real = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
      last = now;
      return ShowFrame(real);
    });
  }
  // The plain pointer is cleared before the backend goes, and the backend goes while the host it
  // draws still lives.
  backend_ = nullptr;
  backend.reset();
  return code;
}

// The seek follows the advance, so that a drag has the last word on the moment shown, and the
// controls are refreshed after both. The underlay is set each time because a seek may have changed
// the game.
bool ReplayViewer::ShowFrame(double realSeconds) {
  Advance(realSeconds);
  if (seeking_) SeekFromPointer();
  UpdateControls();
  backend_->SetUnderlay(&seeker_->Current().GetEngine());
  backend_->StepFrame(*host_, realSeconds);
  return !closed_ && !backend_->QuitSeen() && !host_->QuitRequested();
}

// budget_ is replay time owed but not yet played. At double speed a shown frame of 0.016 s adds
// 0.032 s; with recorded steps of 0.01 s three frames run and 0.002 s waits for the next call.
void ReplayViewer::Advance(double realSeconds) {
  if (!playing_) return;
  ReplayGame& game = seeker_->Current();
  budget_ += realSeconds * Speed();
  for (int i = 0; i < kMostFramesAShow; ++i) {
    const std::optional<double> next = game.NextStep();
    if (!next) {
      game.Step();  // what came after the last frame
      playing_ = false;
      budget_ = 0;
      return;
    }
    // A frame runs only once its whole step is covered; the rest stays in the budget.
    if (*next > budget_) return;
    budget_ -= *next;
    game.Step();
    NoteStep();
  }
  // Reached only when the frame limit stops the loop: the time still owed is dropped, or a slow
  // machine would fall ever further behind.
  budget_ = 0;
}

void ReplayViewer::NoteStep() {
  const ReplayGame& game = seeker_->Current();
  const double now = game.Frame() ? frameEnds_[size_t(game.Frame() - 1)] : 0;
  if (game.PointerHeld()) trail_.push_back({game.PointerX(), game.PointerY(), now});
  // Points are added in order of time, so looking at the front is enough. Those later than now go
  // too.
  while (!trail_.empty() && (trail_.front().at < now - kTrailSeconds || trail_.front().at > now))
    trail_.pop_front();
}

// Play at the end starts over from the beginning. Dropping the budget keeps time left from before
// out of the new start.
void ReplayViewer::PlayOrPause() {
  if (!playing_ && seeker_->Current().AtEnd()) SeekToSeconds(0);
  playing_ = !playing_;
  budget_ = 0;
}

void ReplayViewer::StepFrame() {
  playing_ = false;
  // At the end Step runs no frame, and the trail stays as it is.
  if (seeker_->Current().Step()) NoteStep();
}

void ReplayViewer::ChangeSpeed(int by) {
  // Reckoned in int, as the unsigned index would wrap below zero; at either end the speed stays
  // put.
  speed_ = size_t(std::clamp(int(speed_) + by, 0, int(std::size(kSpeeds)) - 1));
}

// To the last frame that ends by then.
void ReplayViewer::SeekToSeconds(double seconds) {
  // With frame ends 0.02 and 0.05, 0.04 s gives one frame and 0.05 s gives two. The small addition
  // lets a time taken from a frame's own end still find that frame despite rounding. A negative
  // time gives frame 0.
  const auto end = std::upper_bound(frameEnds_.begin(), frameEnds_.end(), seconds + 1e-9);
  seeker_->SeekTo(uint64_t(end - frameEnds_.begin()));
  // The old points belong to the path before the jump.
  trail_.clear();
  budget_ = 0;
}

// Runs in each shown frame while the timeline is dragged. The frame of the release still seeks
// once, to the final place, and then ends the drag; a pointer neither held nor just released ends
// it without a seek.
void ReplayViewer::SeekFromPointer() {
  const Input& input = host_->input;
  if (!input.GetPointerHeld() && !input.GetPointerUp()) {
    seeking_ = false;
    return;
  }
  const Rect r = ui_.timeline->ScreenRect();
  const double at = r.width > 0 ? std::clamp((input.PointerPosition().x - r.x) / r.width, 0.0f, 1.0f) : 0;
  SeekToSeconds(at * (frameEnds_.empty() ? 0 : frameEnds_.back()));
  if (input.GetPointerUp()) seeking_ = false;
}

void ReplayViewer::Key(const std::string& name) {
  // Left seeks from here to one second earlier; within the first second that is negative and leads
  // to the start.
  const double now = Frame() ? frameEnds_[size_t(Frame() - 1)] : 0;
  if (name == "Space") PlayOrPause();
  else if (name == "Right" || name == ".") StepFrame();
  else if (name == "Left") SeekToSeconds(now - 1);
  else if (name == "-" || name == "Keypad -") ChangeSpeed(-1);
  else if (name == "=" || name == "+" || name == "Keypad +") ChangeSpeed(1);
  else if (name == "Home") SeekToSeconds(0);
  else if (name == "End") SeekToSeconds(frameEnds_.empty() ? 0 : frameEnds_.back());
  else if (name == "Q") closed_ = true;
}

void ReplayViewer::UpdateControls() {
  // Until the scene has been built there are no controls to fill.
  if (!ui_.time) return;
  const ReplayGame& game = seeker_->Current();
  const double total = frameEnds_.empty() ? 0 : frameEnds_.back();
  const double now = game.Frame() ? frameEnds_[size_t(game.Frame() - 1)] : 0;
  ui_.playCaption->text = playing_ ? "Pause" : "Play";
  char speed[16];
  std::snprintf(speed, sizeof speed, "x%g", Speed());
  ui_.speed->text = speed;
  ui_.time->text = Clock(now) + " / " + Clock(total);
  ui_.played->extraSize.x = 0;
  // The played part is stretched by its anchor alone, from 0 at the start to 1 at the end.
  ui_.played->anchorMax.x = float(total > 0 ? now / total : 0);
  // There is room for one note, so the order ranks them: a replay that went its own way comes
  // before a damaged or unclosed file, and a failed write comes last.
  std::string note;
  if (!game.Divergence().empty()) note = "Went its own way " + game.Divergence();
  else if (!replay_->damage.empty()) note = "Cut short: " + replay_->damage;
  else if (!replay_->closed) note = "Cut short: the game stopped before it was closed";
  else if (!game.WriteFailure().empty()) note = "Not all replayed: " + game.WriteFailure();
  ui_.note->text = note;
  // The finger's path: the newest dot brightest.
  const float w = float(replay_->header.screenWidth), h = float(replay_->header.screenHeight);
  for (size_t i = 0; i < ui_.trail.size(); ++i) {
    UIImage* dot = ui_.trail[i];
    // With ten points and eight dots this is 2, so the dots show points 2 to 9. With three points
    // it is 0, and the dots after the third are switched off.
    const size_t from = trail_.size() > ui_.trail.size() ? trail_.size() - ui_.trail.size() : 0;
    const size_t k = from + i;
    if (k >= trail_.size()) {
      dot->Object().SetActive(false);
      continue;
    }
    const TrailPoint& p = trail_[k];
    LayoutRect* rect = dot->Object().FindBehaviour<LayoutRect>();
    rect->SetAnchors({p.x / w, p.y / h}, {p.x / w, p.y / h});
    // Fades with age in replay time: 0.85 when new, 0.425 after 0.3 s, and never below 0.085 while
    // the point is kept.
    dot->color.a = float(0.85 * std::clamp(1 - (now - p.at) / kTrailSeconds, 0.1, 1.0));
    dot->Object().SetActive(true);
  }
}

}  // namespace eg
