#pragma once
#include <functional>
#include <vector>

namespace eg {

class LayoutRect;
class Scene;
class UIImage;
class UIText;

// The controls of a replay's viewer, as UI of their own scene drawn over
// the replayed game: play and pause, one frame on, slower and faster, the
// time and a timeline to seek on, and the dots of the finger's path.
// What they do is the viewer's; here they are laid out and named
// ("ReplayPlayButton", "ReplayStepButton", "ReplaySlowerButton",
// "ReplayFasterButton", "ReplayTimeline").
class ReplayControls {
 public:
  static constexpr int kTrailDots = 24;

  struct Actions {
    std::function<void()> playOrPause, step, slower, faster, seek;
  };
  // Where runs start on the timeline, 0 … 1: a mark each ("ReplayRunMarkN").
  using Marks = std::vector<float>;

  struct Ui {
    UIText* playCaption = nullptr;
    UIText* speed = nullptr;
    UIText* time = nullptr;
    UIText* note = nullptr;  // a cut replay, a run that went its own way
    LayoutRect* timeline = nullptr;
    LayoutRect* played = nullptr;  // the timeline's filled part
    std::vector<UIImage*> trail;   // oldest first
  };

  static Ui Build(Scene& scene, const Actions& actions, const Marks& runStarts = {});
};

}  // namespace eg
