#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/AdAgent.h"
#include "engine/Audio.h"
#include "engine/BehaviourCasts.h"
#include "engine/DeviceAgent.h"
#include "engine/Event.h"
#include "engine/FrameStats.h"
#include "engine/Input.h"
#include "engine/InputTap.h"
#include "engine/Log.h"
#include "engine/NumberCulture.h"
#include "engine/PersistentData.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/RunLibrary.h"
#include "engine/Scene.h"
#include "engine/SceneHandOver.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/UISystem.h"

namespace eg {

struct EngineConfig {
  std::string dataDir;      // the persistent data folder; empty keeps everything in memory
  // When the data folder's files are written: at the end of the frame by
  // default, reproducible to the byte; a window writes on a worker thread.
  PersistentData::Writes writes = PersistentData::Writes::AtFrameEnd;
  std::shared_ptr<FileStore> fileStore;  // where the files live instead of dataDir, if set
  std::string resourceDir;  // the text resources
  uint64_t seed = 0;
  int screenWidth = 1080;
  int screenHeight = 2340;
  std::string culture = "en-US";  // the current number culture
  bool echoLog = false;
};

// The engine one game runs on: its services and the frame loop.
//
// One frame, in every backend:
//   1. clocks advance (game time by the time scale in force)
//   2. input: the pointer's next event, then the UI's clicks and drags
//   3. OnStart of behaviours that have not started, in start order
//   4. OnFrame of every active behaviour, in creation order
//   5. timed routines whose wait is over
//   6. tweens
//   7. end-of-frame destruction; with asserts on, every behaviour's
//      consistency check after it
//   8. a requested scene change
//   9. the data folder's changes of the frame are written (one write per file)
// Drawing follows, done by the backend. Waiting writes are flushed before
// a scene change, when the application is paused, on Quit and at exit.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Time time;
  Input input;
  Screen screen;
  Log log;
  Random random;
  NumberCulture culture = NumberCulture::EnUs();
  PersistentData files;
  PreferenceStore prefs;
  Resources resources;
  Audio audio;
  TweenManager tweens;
  RoutineScheduler routines;
  UISystem ui;
  FrameStats stats;  // each Frame's time; drivers add drawing and shown frames
  AdAgent ads;  // the advertising network, through its installed provider
  DeviceAgent device;  // vibration, the screen kept on, sharing, through the backend's services
  RunLibraryAgent library;  // the replays kept, through the app's shelf
  SceneHandOver handOver;
  BehaviourCasts casts;  // what each kind of behaviour is, learned for all its scenes

  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
  // Replaces the current scene at the end of this frame.
  void LoadScene(const std::string& name);
  // Replaces it at once; for start-up and scripts, between frames.
  void LoadSceneNow(const std::string& name);
  Scene* ActiveScene() const { return scene_.get(); }
  int SceneLoadCount() const { return sceneLoads_; }
  const std::string& PendingScene() const { return pendingScene_; }

  void Frame(double realDelta);

  // Raised by the backend: the application lost (true) or regained (false)
  // the foreground; the player asked to go back (Esc); the screen changed size.
  Event<bool> onApplicationPause;
  Event<> onBackRequested;
  Event<> onScreenResized;

  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  const EngineConfig& Config() const { return config_; }

  // Told of every input from outside and of each frame (a replay's
  // recorder); null for none. Set between frames.
  void SetInputTap(InputTap* tap);
  InputTap* Tap() const { return tap_; }

 private:
  EngineConfig config_;
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  int sceneLoads_ = 0;
  bool quitRequested_ = false;
  InputTap* tap_ = nullptr;
};

}  // namespace eg
