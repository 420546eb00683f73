#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/InputTap.h"
#include "engine/ReplayData.h"
#include "engine/ReplayEncoder.h"

namespace eg {

class Engine;

// Records what an engine is given, as a replay: every pointer event, the
// application's pause and resume, the back action, each resize with the
// screen it left, script lines that act on the game, the device's answers
// and each frame's step. The file grows by chunks: Bytes() is always a
// whole replay up to the last chunk closed, ready to be written as it is.
// Recording costs a few bits a frame and changes nothing in the game.
class ReplayRecorder : public InputTap {
 public:
  ReplayRecorder(Engine& engine, const ReplayHeader& header);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void Pointer(PointerAction action, Vec3 screen) override;
  void FrameBegins(double dt) override;
  void FrameEnds() override;
  void Shared(ShareWay way) override;
  void MotionAsked(bool reduced) override;
  void Poked(std::string_view scriptText) override;
  void Listed(const std::vector<KeptRun>& runs) override;
  // A listing as its event's text, and back.
  static std::string ListingText(const std::vector<KeptRun>& runs);
  static std::vector<KeptRun> ListingOf(const std::string& text);

  // A fingerprint of the state, between frames, for the replay to meet.
  void Check(uint64_t hash);
  void WriteFailed(const std::string& fileName);
  // Closes the steps since the last chunk into Bytes(); false when there
  // were none.
  bool CloseChunk();
  void AddRun(const ReplayRun& run);
  // The end: nothing is recorded after it. Bytes() is then the whole replay.
  void Close();
  bool Closed() const { return closed_; }

  const std::string& Bytes() const { return bytes_; }
  uint64_t Frames() const { return frames_; }
  // Steps recorded since the last chunk closed.
  uint64_t PendingSteps() const { return encoder_.PendingSteps(); }
  bool InFrame() const { return inFrame_; }
  // A write of the data folder failed for want of room (a full disk or
  // browser storage), not for a name no file can take.
  bool DiskFull() const { return diskFull_; }

 private:
  void Add(const ReplayEvent& e);

  Engine& engine_;
  ReplayEncoder encoder_;
  std::string bytes_;
  uint64_t frames_ = 0;
  bool inFrame_ = false;
  bool closed_ = false;
  bool diskFull_ = false;
  Event<bool>::Token pauseToken_ = 0;
  Event<>::Token backToken_ = 0;
  Event<>::Token resizeToken_ = 0;
};

}  // namespace eg
