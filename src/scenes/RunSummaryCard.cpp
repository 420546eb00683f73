#include "scenes/RunSummaryCard.h"

#include "menus/RunSummary.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {
using UI = UiBuilder;
}  // namespace

// The whole shade is the button: a tap anywhere puts the card away.
RunSummary& RunSummaryCard::Build(Scene& scene, SceneObject& canvas) {
  const auto [shade, panel] = UI::ModalWindow(scene, canvas, "RunSummary", {900, 930}, "The king has fallen");
  // On an object of its own that stays active, so that it starts (and takes
  // over a summary the game scene left) while the card is hidden.
  auto& summary = scene.CreateObject("RunSummaryController").AddBehaviour<RunSummary>();
  summary.card = &shade;
  shade.AddBehaviour<UIButton>().onPressed.Add([&summary] { summary.Dismiss(); });
  UI::Label(scene, panel, "RunSummaryScoreCaption", UI::At({0.5f, 1}, {0, -215}, {800, 60}),
            "Score", 40, UI::kDim);
  summary.scoreText = &UI::Label(scene, panel, "RunSummaryScore",
                                 UI::At({0.5f, 1}, {0, -315}, {800, 140}), "0", 120, UI::kTextColor);
  summary.scoreText->bold = true;
  summary.bestText = &UI::Label(scene, panel, "RunSummaryBest",
                                UI::At({0.5f, 1}, {0, -450}, {800, 80}), "", 52, {1, 0.86f, 0.4f, 1});
  summary.checkpointText = &UI::Label(scene, panel, "RunSummaryCheckpoint",
                                      UI::At({0.5f, 1}, {0, -560}, {820, 80}), "", 42, UI::kTextColor);
  // Above the shade's own press: a tap on it shares instead of going on.
  UI::Button(scene, panel, "RunSummaryShareButton", UI::At({0.5f, 0}, {0, 230}, {420, 120}), "Share",
             [&summary] { summary.Share(); });
  if (SceneObject* caption = scene.FindByName("RunSummaryShareButtonCaption"))
    summary.shareCaption = caption->FindBehaviour<UIText>();
  UI::Label(scene, panel, "RunSummaryTap", UI::At({0.5f, 0}, {0, 90}, {800, 60}), "Tap to go on", 36,
            UI::kDim);
  // Where the app hands replay files over (the page): this session's.
  if (Engine& engine = scene.GetEngine(); engine.library.CanSave())
    UI::Button(scene, panel, "RunSummaryReplayButton", UI::At({0.5f, 0}, {0, 360}, {420, 100}), "Save replay",
               [&engine] { engine.library.Save(""); });
  shade.SetActive(false);
  return summary;
}

}  // namespace eg
