/*
 * Lays out the replay viewer's controls on a canvas of their own and returns pointers to the parts
 * that change while a replay runs. The buttons call the given actions and nothing here keeps
 * state, so captions, times, trail and progress are the caller's to update.
 */
#include "scenes/ReplayControls.h"

#include <string>

#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {
using UI = UiBuilder;
constexpr Rgba kTrail{1.0f, 0.85f, 0.25f, 0.8f};
}  // namespace

ReplayControls::Ui ReplayControls::Build(Scene& scene, const Actions& actions, const Marks& runStarts) {
  Ui ui;
  // No world of its own: the replayed game shows through.
  Camera& camera = scene.CreateObject("ReplayCamera").AddBehaviour<Camera>();
  // A view of size 0 and a background with zero alpha keep this camera from covering the game.
  camera.viewSize = 0;
  camera.background = {0, 0, 0, 0};
  SceneObject& canvas = UI::Canvas(scene, "ReplayCanvas", 100);
  // The trail under the bar, over the game.
  for (int i = 0; i < kTrailDots; ++i) {
    UIImage& dot = UI::Image(scene, canvas, "ReplayTrail" + std::to_string(i), UI::At({0, 0}, {0, 0}, {30, 30}),
                             kTrail, "");
    // Otherwise a dot could take a press meant for what lies under it.
    dot.hitTestable = false;
    dot.Object().SetActive(false);
    ui.trail.push_back(&dot);
  }
  SceneObject& bar = UI::Image(scene, canvas, "ReplayBar", {{0, 0}, {1, 0}, {0, 110}, {0, 220}}, UI::kPanelColor,
                               "")
                         .Object();
  UIButton& play = UI::Button(scene, bar, "ReplayPlayButton", UI::At({0, 0}, {100, 150}, {160, 90}), "Pause",
                              actions.playOrPause);
  // Relies on the caption being the button's first child.
  ui.playCaption = play.Object().Children().front()->FindBehaviour<UIText>();
  UI::Button(scene, bar, "ReplayStepButton", UI::At({0, 0}, {275, 150}, {150, 90}), "+1", actions.step);
  UI::Button(scene, bar, "ReplaySlowerButton", UI::At({0, 0}, {420, 150}, {100, 90}), "-", actions.slower);
  ui.speed = &UI::Label(scene, bar, "ReplaySpeed", UI::At({0, 0}, {520, 150}, {100, 90}), "x1", 40,
                        UI::kTextColor);
  UI::Button(scene, bar, "ReplayFasterButton", UI::At({0, 0}, {620, 150}, {100, 90}), "+", actions.faster);
  ui.time = &UI::Label(scene, bar, "ReplayTime", UI::At({1, 0}, {-190, 150}, {360, 90}), "0:00 / 0:00", 34,
                       UI::kTextColor);
  // Stretches with the bar, 60 narrower, so 30 stay free at each end. The seek action gets no
  // position; ui.timeline is there to measure a press against.
  UIButton& timeline = UI::Button(scene, bar, "ReplayTimeline", {{0, 0}, {1, 0}, {0, 50}, {-60, 50}}, "",
                                  actions.seek, "");
  timeline.Object().FindBehaviour<UIImage>()->color = {0.3f, 0.32f, 0.4f, 1};
  ui.timeline = timeline.Object().FindBehaviour<LayoutRect>();
  UIImage& played = UI::Image(scene, timeline.Object(), "ReplayPlayed", {{0, 0}, {0, 1}, {0, 0}, {0, 0}},
                              {0.95f, 0.75f, 0.3f, 1}, "");
  played.hitTestable = false;
  ui.played = played.Object().FindBehaviour<LayoutRect>();
  // Pinned at the left edge, the filled part grows rightwards only; from the centre, a width of
  // 200 would reach 100 to each side.
  ui.played->pivot = {0, 0.5f};
  // Both anchors sit at the run's fraction, so 0.25 puts the mark a quarter along at whatever
  // width. It is 8 wide and 16 taller than the timeline, 8 out at each side.
  for (size_t i = 0; i < runStarts.size(); ++i) {
    const float at = runStarts[i];
    UIImage& mark = UI::Image(scene, timeline.Object(), "ReplayRunMark" + std::to_string(i + 1),
                              {{at, 0}, {at, 1}, {0, 0}, {8, 16}}, {1, 1, 1, 0.9f}, "");
    mark.hitTestable = false;
  }
  ui.note = &UI::Label(scene, canvas, "ReplayNote", {{0, 0}, {1, 0}, {0, 260}, {-40, 70}}, "", 34,
                       {1, 0.6f, 0.5f, 1});
  return ui;
}

}  // namespace eg
