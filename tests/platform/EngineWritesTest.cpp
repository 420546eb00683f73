#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/Engine.h"
#include "platform/MemoryFileStore.h"
#include "support/FaultyFileStore.h"

namespace eg {
namespace {

// What is waiting to be written reaches the disk at the frame's end, and
// before anything that may end the run: a scene change, the application
// being paused (it may never come back), Quit, the engine's end. Between
// them a frame writes each file once, however often it changed.
TEST(EngineWrites, WaitingWritesAreFlushedAtEveryPointTheRunMayEnd) {
  const struct {
    const char* name;
    std::function<void(Engine&)> act;
    bool waits;  // written when it returns, on the worker too
  } cases[] = {
      {"the frame's end", [](Engine& e) { e.Frame(1.0 / 60); }, false},
      {"a scene change", [](Engine& e) { e.LoadSceneNow("Empty"); }, true},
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
