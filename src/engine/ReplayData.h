#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Screen.h"

namespace eg {

// What a replay holds, as its reader gives it and its writer takes it.
// The file's layout is in ReplayEncoder.h.

// One thing given to the engine between two frames, or an answer it got
// during the frame after it.
struct ReplayEvent {
  enum class Kind : uint8_t {
    Press = 2,  // the pointer, in screen pixels
    Move,
    Release,
    Pause,   // the application left the foreground
    Resume,  // and came back
    Back,    // the back action
    Resize,  // the screen's size and safe area, with the engine's resize event
    Share,   // how a share went (an answer within the next frame)
    Motion,  // whether the system asks for reduced motion (an answer)
    Poke,    // a script's lines acting on the game directly
    Check,   // the state's fingerprint here, to tell a replay that went its own way
    WriteFailed,  // a write of the data folder failed here (not played again)
    Listing,      // the kept runs the app listed (an answer), one a line
  };
  static constexpr int kLastKind = int(Kind::Listing);

  Kind kind = Kind::Press;
  float x = 0, y = 0;         // the pointer
  int width = 0, height = 0;  // a resize
  Screen::Insets insets;      // a resize
  int answer = 0;             // a share's ShareWay, a motion answer's 0 or 1
  uint64_t hash = 0;          // a check
  std::string text;           // a poke

  friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

// One step of the recording: a frame of dt seconds, or an event. Events
// stand in the order they came, before the frame they led to.
struct ReplayStep {
  static constexpr uint32_t kFrame = 0xffffffffu;
  double dt = 0;
  uint32_t event = kFrame;  // the index into Replay::events, or kFrame
  bool IsFrame() const { return event == kFrame; }
};

// One run of the game within the recording: from the frame its game scene
// was made to the frame it ended.
struct ReplayRun {
  uint64_t startFrame = 0;
  uint64_t endFrame = 0;
  int32_t score = 0;
  int64_t startedAt = 0;  // seconds since 1970, UTC
  double gameSeconds = 0;
  friend bool operator==(const ReplayRun&, const ReplayRun&) = default;
};

// What the recording started from.
struct ReplayHeader {
  std::string rules;           // the build's play rules
  uint32_t ticksPerSecond = 0; // a live frame's step is a whole number of these
  uint64_t seed = 0;
  std::string culture = "en-US";
  int screenWidth = 1080;
  int screenHeight = 2340;
  Screen::Insets safeArea;
  std::string source;          // "window", "page"
  int64_t startedAt = 0;       // seconds since 1970, UTC
  bool dumpsSounds = false;    // the recorded run's dumps listed the sounds played
  std::string saveProblem;     // why the data folder could not be written, from the start
  std::vector<std::pair<std::string, std::string>> adSettings;  // the command line's
  std::vector<std::pair<std::string, std::string>> files;       // the data folder at the start
  std::vector<std::string> startLog;  // the backend's log lines before the first scene
  // Names of the folder no file could take (a folder there), with why.
  std::vector<std::pair<std::string, std::string>> blocked;
  std::string folder;                 // the data folder's path, as messages name it
  friend bool operator==(const ReplayHeader&, const ReplayHeader&) = default;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayStep> steps;
  std::vector<ReplayEvent> events;
  std::vector<ReplayRun> runs;
  uint64_t frames = 0;
  uint64_t pokes = 0;
  // Closed by its writer. A replay that is not ends where the game
  // stopped: killed, crashed, or cut by whatever copied it.
  bool closed = false;
  // Why reading stopped before the end of the file (a damaged or cut
  // chunk); empty when it read to the end.
  std::string damage;
};

}  // namespace eg
