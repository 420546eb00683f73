#include "scenes/RunSummaryCard.h"

#include "menus/RunSummary.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {
using UI = UiBuilder;
constexpr Rgba kCauseColor{1.0f, 0.52f, 0.46f, 1};  // the enemy's red, light enough on the panel
constexpr Rgba kCapturerRing{1.0f, 0.28f, 0.22f, 1};
constexpr Rgba kCapturerSpot{1.0f, 0.86f, 0.82f, 0.9f};  // a dark piece shows on it
}  // namespace

// The whole shade is the button: a tap anywhere puts the card away. The
// capturer's mark lies on the shade under the panel, which moves aside
// when it would cover it.
RunSummary& RunSummaryCard::Build(Scene& scene, SceneObject& canvas) {
  SceneObject& shade = UI::Shade(scene, canvas, "RunSummary");
  SceneObject& mark = UI::Element(scene, shade, "RunSummaryCapturer", UI::Centered({0, 0}, {100, 100}));
  UI::Image(scene, mark, "RunSummaryCapturerSpot", UI::Fill(), kCapturerSpot, "marker:spot");
  UI::Image(scene, mark, "RunSummaryCapturerRing", UI::Fill(), kCapturerRing, "marker:target");
  UIImage& picture = UI::Image(scene, mark, "RunSummaryCapturerPicture",
                               {{0.13f, 0.13f}, {0.87f, 0.87f}, {0, 0}, {0, 0}}, Rgba::White());
  mark.SetActive(false);
  SceneObject& panel = UI::ModalPanel(scene, shade, {900, 860}, "The king has fallen");
  // On an object of its own that stays active, so that it starts (and takes
  // over a summary the game scene left) while the card is hidden.
  auto& summary = scene.CreateObject("RunSummaryController").AddBehaviour<RunSummary>();
  summary.card = &shade;
  summary.panel = panel.FindBehaviour<LayoutRect>();
  summary.capturerMark = &mark;
  summary.capturerPicture = &picture;
  shade.AddBehaviour<UIButton>().onPressed.Add([&summary] { summary.Dismiss(); });
  summary.causeText = &UI::Label(scene, panel, "RunSummaryCause", UI::At({0.5f, 1}, {0, -170}, {820, 60}),
                                 "", 44, kCauseColor);
  UI::Label(scene, panel, "RunSummaryScoreCaption", UI::At({0.5f, 1}, {0, -232}, {800, 60}),
            "Score", 40, UI::kDim);
  summary.scoreText = &UI::Label(scene, panel, "RunSummaryScore",
                                 UI::At({0.5f, 1}, {0, -335}, {800, 140}), "0", 120, UI::kTextColor);
  summary.scoreText->bold = true;
  summary.bestText = &UI::Label(scene, panel, "RunSummaryBest",
                                UI::At({0.5f, 1}, {0, -450}, {800, 80}), "", 52, {1, 0.86f, 0.4f, 1});
  summary.checkpointText = &UI::Label(scene, panel, "RunSummaryCheckpoint",
                                      UI::At({0.5f, 1}, {0, -535}, {820, 80}), "", 42, UI::kTextColor);
  // Above the shade's own press: a tap on it shares instead of going on.
  UI::Button(scene, panel, "RunSummaryShareButton", UI::At({0.5f, 0}, {0, 175}, {420, 110}), "Share",
             [&summary] { summary.Share(); });
  if (SceneObject* caption = scene.FindByName("RunSummaryShareButtonCaption"))
    summary.shareCaption = caption->FindBehaviour<UIText>();
  UI::Label(scene, panel, "RunSummaryTap", UI::At({0.5f, 0}, {0, 65}, {800, 60}), "Tap to go on", 36,
            UI::kDim);
  // Where the app hands replay files over (the page): this session's.
  if (Engine& engine = scene.GetEngine(); engine.library.CanSave())
    UI::Button(scene, panel, "RunSummaryReplayButton", UI::At({0.5f, 0}, {0, 360}, {420, 100}), "Save replay",
               [&engine] { engine.library.Save(""); });
  shade.SetActive(false);
  return summary;
}

}  // namespace eg
