#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/ReplayData.h"

namespace eg {

class Engine;
class FileStore;
class GameManager;
class ReplayRecorder;
class ReplayShelf;
struct CommandLine;
struct EngineConfig;

// The recording of one session of play in the window or the page: the
// recorder on the engine from the first scene to the end, the runs it
// holds (each game scene from its start to its end), and the file on the
// shelf, written whole every few seconds, when the application leaves the
// foreground and at the end, off the frame. With a folder on disk, a
// crash keeps the replay so far beside the others.
class ReplayKeeper {
 public:
  // Frames between two writes of the file, at least.
  static constexpr uint64_t kFramesAWrite = 300;
  // What a live frame's step is a whole number of.
  static constexpr uint32_t kTicksPerSecond = 10000;

  // A live frame's real time as the engine takes it: whole ticks, what is
  // left over carried in `carry` to the next frame, so the game's clock
  // keeps within a tick of the real one.
  static double Quantized(double realSeconds, double& carry);

  // What the session starts from: the command line's settings and the
  // data folder's files, read before the engine opens it (its start may
  // tidy them, and the replay's start must do the same).
  static ReplayHeader Header(const CommandLine& options, const EngineConfig& config);

  // Starts recording; the shelf may be null (recorded in memory only).
  // crashFolder, when not empty, is where a crash keeps the replay so far.
  ReplayKeeper(Engine& engine, ReplayHeader header, std::unique_ptr<ReplayShelf> shelf,
               const std::string& crashFolder);
  ~ReplayKeeper();
  ReplayKeeper(const ReplayKeeper&) = delete;
  ReplayKeeper& operator=(const ReplayKeeper&) = delete;

  // After each frame: runs starting and ending, the file written now and then.
  void AfterFrame();
  // The end of the session: the last run ends, the file is closed and written.
  void Close();

  const std::string& FileName() const { return name_; }
  ReplayRecorder& Recorder() { return *recorder_; }
  ReplayShelf* Shelf() { return shelf_.get(); }
  // The replay so far (whole up to its last closed chunk).
  const std::string& Bytes() const;

 private:
  void Write();
  void EndRun();
  void KeepProgressFirst();

  Engine& engine_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<ReplayShelf> shelf_;
  std::string name_;
  bool crashGuarded_ = false;
  bool shelved_ = true;  // the file is written to the shelf
  uint64_t framesAtWrite_ = 0;
  bool writeSoon_ = false;
  Event<bool>::Token pauseToken_ = 0;
  int seenLoads_ = -1;
  const GameManager* game_ = nullptr;  // of the scene of seenLoads_, if it is a game
  bool inRun_ = false;
  ReplayRun run_;
  double runStartClock_ = 0;
};

}  // namespace eg
