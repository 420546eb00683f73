#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/MemoryFileStore.h"
#include "support/FaultyFileStore.h"

namespace eg {
namespace {

// What is waiting to be written reaches the disk at the frame's end and at
// a scene change, and is waited for before anything that may end the run:
// the application being paused (it may never come back), Quit, the
// engine's end. Between them a frame writes each file once, however often
// it changed.
TEST(EngineWrites, WaitingWritesAreFlushedAtEveryPointTheRunMayEnd) {
  const struct {
    const char* name;
    std::function<void(Engine&)> act;
    bool waits;  // written when it returns, on the worker too
  } cases[] = {
      {"the frame's end", [](Engine& e) { e.Frame(1.0 / 60); }, false},
      {"a scene change", [](Engine& e) { e.LoadSceneNow("Empty"); }, false},
      {"a pause", [](Engine& e) { e.onApplicationPause.Invoke(true); }, true},
      {"Quit", [](Engine& e) { e.Quit(); }, true},
  };
  for (const auto writes : {PersistentData::Writes::AtFrameEnd, PersistentData::Writes::OnWorker}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (writes == PersistentData::Writes::OnWorker ? ", worker" : ""));
      auto store = std::make_shared<test::FaultyFileStore>(std::make_shared<MemoryFileStore>());
      EngineConfig config;
      config.writes = writes;
      config.fileStore = store;
      Engine engine(config);
      engine.RegisterScene("Empty", [](Scene&) {});
      for (int i = 0; i < 100; ++i) engine.prefs.SetInteger("DarkPoints", i);
      EXPECT_EQ(store->replaces, 0);
      c.act(engine);
      // The worker may still be at it after a frame; nothing else writes.
      for (int wait = 0; !c.waits && store->replaces == 0 && wait < 2000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_EQ(store->replaces, 1);
    }
  }
}

// A store whose writes wait until released, as a slow disk's do.
class HeldFileStore : public test::FaultyFileStore {
 public:
  using FaultyFileStore::FaultyFileStore;
  std::atomic<bool> release{false};
  Problem Replace(std::string_view name, std::string_view text, const FileStageProbe& probe = {}) override {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return FaultyFileStore::Replace(name, text, probe);
  }
};

// The worker may be at the disk for milliseconds: a scene change does not
// wait for it, and the new scene reads what is on its way.
TEST(EngineWrites, ASceneChangeHandsTheWritesOverWithoutWaitingAndReadsWhatWaits) {
  auto store = std::make_shared<HeldFileStore>(std::make_shared<MemoryFileStore>());
  EngineConfig config;
  config.writes = PersistentData::Writes::OnWorker;
  config.fileStore = store;
  Engine engine(config);
  std::optional<std::string> seen;
  engine.RegisterScene("Reader", [&](Scene&) { seen = engine.files.ReadAllText("notes.txt"); });
  engine.files.WriteAllText("notes.txt", "kept");
  engine.files.EndFrame();  // the worker takes it and is held at the disk
  // Should the scene change wait after all, the test ends instead of hanging.
  std::atomic<bool> releasedByWatchdog{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 5000 && !store->release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!store->release.exchange(true)) releasedByWatchdog = true;
  });
  engine.LoadSceneNow("Reader");
  const bool waited = releasedByWatchdog;
  store->release = true;
  watchdog.join();
  EXPECT_FALSE(waited);
  EXPECT_EQ(seen, "kept");
  engine.files.Flush();
  EXPECT_EQ(store->replaces, 1);
}

TEST(EngineWrites, WhatIsLeftIsWrittenWhenTheEngineGoes) {
  auto store = std::make_shared<test::FaultyFileStore>(std::make_shared<MemoryFileStore>());
  {
    EngineConfig config;
    config.writes = PersistentData::Writes::OnWorker;
    config.fileStore = store;
    Engine engine(config);
    engine.prefs.SetText("BackgroundAudio", "True");
  }
  EXPECT_EQ(store->replaces, 1);
  EXPECT_NE(store->Read(PreferenceStore::kFileName, 1024).text->find("BackgroundAudio\tTrue"),
            std::string::npos);
}

}  // namespace
}  // namespace eg
