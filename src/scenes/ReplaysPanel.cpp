/*
 * Fills the menu's replay list from the run library and wires its buttons to watch, save or open a
 * file. The rows are made once, when the menu is built, so opening the window only shows them.
 */
#include "scenes/ReplaysPanel.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/RunLibrary.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {

using UI = UiBuilder;

// "412   4 Jan 19:45   3:12"
std::string RowText(const KeptRun& run) {
  const std::time_t when = std::time_t(run.startedAt);
  std::tm local{};
  localtime_r(&when, &local);
  char date[32];
  std::strftime(date, sizeof date, "%e %b %H:%M", &local);
  // Drops the fraction, and there are no hours: 192.9 seconds become 192 and show as 3:12, an hour
  // as 60:00.
  const long seconds = long(run.seconds);
  char text[96];
  std::snprintf(text, sizeof text, "%d   %s   %ld:%02ld", int(run.score), date, seconds / 60, seconds % 60);
  return text;
}

}  // namespace

void ReplaysPanel::Build(Scene& scene, SceneObject& canvas) {
  Engine& engine = scene.GetEngine();
  const std::vector<KeptRun> runs = engine.library.Runs();
  const bool opens = engine.library.CanOpenFiles();
  // With no runs the panel is still built if a file can be opened.
  if (runs.empty() && !opens) return;
  // The button first: the list's shade covers it.
  UIButton& open = UI::Button(scene, canvas, "ReplaysButton", UI::Centered({-425, -90}, {200, 120}), "Replays", {});
  if (SceneObject* caption = scene.FindByName("ReplaysButtonCaption")) caption->FindBehaviour<UIText>()->fontSize = 36;
  const auto [window, panel] = UI::ModalWindow(scene, canvas, "ReplaysMenu", {980, 1640}, "Replays");
  const bool watch = engine.library.CanWatch(), save = engine.library.CanSave();
  for (int i = 0; i < kMostRows && i < int(runs.size()); ++i) {
    const std::string row = "ReplayRow" + std::to_string(i + 1);
    // Counted down from the panel's top: the first row is at -250, the second at -358, with 18
    // free between rows 90 high.
    const float y = -250 - 108 * float(i);
    UI::Label(scene, panel, row, UI::At({0.5f, 1}, {save ? -190.0f : -120.0f, y}, {600, 90}),
              RowText(runs[size_t(i)]), 40, UI::kTextColor)
        .align = TextAlign::Left;
    // A copy for the callbacks, which outlive the local list of runs.
    const std::string id = runs[size_t(i)].id;
    if (watch)
      UI::Button(scene, panel, row + "Button", UI::At({0.5f, 1}, {save ? 220.0f : 330.0f, y}, {200, 90}), "Watch",
                 [&engine, id] { engine.library.Watch(id); });
    if (save)
      UI::Button(scene, panel, row + "SaveButton", UI::At({0.5f, 1}, {390, y}, {130, 90}), "Save",
                 [&engine, id] { engine.library.Save(id); });
  }
  if (opens)
    UI::Button(scene, panel, "ReplaysOpenButton", UI::At({0.5f, 0}, {0, 250}, {520, 120}), "Open a file",
               [&engine] { engine.library.OpenFile(); });
  // The callbacks copy this pointer, which stays good after the local name window is gone.
  SceneObject* shown = &window;
  UI::Button(scene, panel, "ReplaysCloseButton", UI::At({0.5f, 0}, {0, 100}, {420, 120}), "Close",
             [shown] { shown->SetActive(false); });
  window.SetActive(false);
  // Added only now, since the window did not exist when the button was made.
  open.onPressed.Add([shown] { shown->SetActive(true); });
}

}  // namespace eg
