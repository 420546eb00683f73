#pragma once
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/ReplayData.h"
#include "scenes/ReplayControls.h"

namespace eg {

class ArtGenerator;
class Backend;
class Engine;
class ReplaySeeker;
struct CommandLine;

// `--replay FILE` in the window or the page: the replay played at its recorded steps
// under controls of its own (ReplayControls): play and pause, ×0.25 to ×8,
// one frame on, and a timeline to seek on (ReplaySeeker); the finger's
// path drawn as a fading trail. Keys: Space plays and pauses, Right (or
// ".") steps a frame, Left goes back a second, "-" and "=" change the
// speed, Home and End seek to the start and the end, Esc or Q closes.
// The game is drawn at the size it was recorded at, scaled to the window.
class ReplayViewer {
 public:
  static constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4, 8};

  // On the backend given. The exit code: 0 when closed; 1, with one line,
  // for a file that cannot be played or a backend that cannot open.
  static int Show(const CommandLine& options, std::unique_ptr<Backend> backend, std::ostream& err);

  ReplayViewer(std::shared_ptr<const Replay> replay, uint64_t startFrame);
  ~ReplayViewer();

  // The backend opened on the viewer's own engine; then its frames, live
  // until closed, or `frames` at the fixed step when asked (and a
  // screenshot after them).
  int Run(const CommandLine& options, std::unique_ptr<Backend> backend, std::ostream& err);

  // What the controls do.
  void PlayOrPause();
  void StepFrame();
  void ChangeSpeed(int by);
  void SeekToSeconds(double seconds);
  void Key(const std::string& name);
  bool Playing() const { return playing_; }
  double Speed() const { return kSpeeds[speed_]; }
  uint64_t Frame() const;

 private:
  bool ShowFrame(double realSeconds);
  void Advance(double realSeconds);
  void NoteStep();
  void UpdateControls();
  void SeekFromPointer();

  std::shared_ptr<const Replay> replay_;
  std::unique_ptr<ReplaySeeker> seeker_;
  std::unique_ptr<Engine> host_;
  std::unique_ptr<ArtGenerator> art_;
  Backend* backend_ = nullptr;
  ReplayControls::Ui ui_;
  std::vector<double> frameEnds_;  // the recorded real time at the end of each frame
  bool playing_ = true;
  bool closed_ = false;
  bool seeking_ = false;  // the pointer went down on the timeline and is held
  size_t speed_ = 2;
  double budget_ = 0;
  struct TrailPoint {
    float x, y;
    double at;
  };
  std::deque<TrailPoint> trail_;
};

}  // namespace eg
