#include "engine/Engine.h"

#include <chrono>

namespace eg {

Engine::Engine(EngineConfig config)
    : log(config.echoLog),
      files(config.dataDir, &log, config.writes, config.fileStore),
      resources(config.resourceDir),
      config_(std::move(config)) {
  screen.width = config_.screenWidth;
  screen.height = config_.screenHeight;
  random.Seed(config_.seed);
  if (auto c = NumberCulture::Named(config_.culture)) {
    culture = *c;
  } else {
    log.Write("Unknown culture \"" + config_.culture + "\": using en-US");
  }
  prefs.Open(files, &log);
  // A paused application may never be resumed: what it changed goes to disk now.
  onApplicationPause.Add([this](bool paused) {
    if (paused) files.Flush();
  });
}

Engine::~Engine() {
  scene_.reset();
  tweens.KillAll();
  routines.StopEverything();
  files.Flush();
}

void Engine::Quit() {
  quitRequested_ = true;
  files.Flush();
}

void Engine::SetInputTap(InputTap* tap) {
  tap_ = tap;
  input.SetTap(tap);
  device.SetTap(tap);
  library.SetTap(tap);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

void Engine::LoadSceneNow(const std::string& requested) {
  const std::string name = requested;  // may be pendingScene_ itself
  pendingScene_.clear();
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    log.Write("No scene named \"" + name + "\"");
    return;
  }
  // Out to the disk, but not waited for: the new scene reads what waits,
  // and a wait here put the worker's disk time into this frame.
  files.HandOver();
  scene_.reset();
  tweens.KillAll();
  ui.Reset();
  scene_ = std::make_unique<Scene>(*this, name);
  ++sceneLoads_;
  Scene::BuildScope scope(*scene_);
  it->second(*scene_);
}

void Engine::Frame(double realDelta) {
  const auto start = std::chrono::steady_clock::now();
  if (tap_) tap_->FrameBegins(realDelta);
  time.Advance(realDelta);
  routines.BeginFrame(time.gameClock, time.realClock);
  input.BeginFrame();
  if (scene_) {
    ui.Process(*scene_, input);
    scene_->RunStarts();
    scene_->RunUpdates();
  }
  routines.Step();
  tweens.Step(time.gameDelta);
  if (scene_) scene_->FlushDestroyed();
#ifndef NDEBUG
  if (scene_) scene_->CheckConsistency();
#endif
  if (!pendingScene_.empty()) LoadSceneNow(pendingScene_);
  files.EndFrame();
  if (tap_) tap_->FrameEnds();
  stats.AddLogic(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace eg
