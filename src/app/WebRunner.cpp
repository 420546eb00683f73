#include "app/WebRunner.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include "app/GameSetup.h"
#include "app/ReplayViewer.h"
#include "app/ShelfLibrary.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/SceneObject.h"
#include "backends/web/WebBackend.h"

namespace eg {

namespace {

constexpr size_t kMostReplayBytes = 1 << 20;

}  // namespace

WebRunner::WebRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err), game_(options_, out, err) {}

int WebRunner::Run() {
  auto page = std::make_unique<WebBackend>();
  page_ = page.get();
  const std::string replays = page_->KeepReplayFolder();
  if (!options_.replay.empty()) return ReplayViewer::Show(options_, std::move(page), err_);
  page_->AnswerWith([this](const std::string& question) { return Answer(question); });
  EngineConfig config = GameSetup::ConfigFor(options_, page_->KeepDataFolder());
  config.fileStore = page_->DataStore(config.dataDir);
  if (!replays.empty()) {
    // Within the browser's storage, which holds some 5 MB for the page.
    game_.KeepReplaysIn(page_->DataStore(replays), "", kMostReplayBytes);
    ShelfLibrary::Actions actions;
    actions.watch = [replays](const std::string& file, int run) {
      WebBackend::Watch(replays + "/" + file, run);
    };
    actions.save = [replays](const std::string& file, int) { WebBackend::Download(replays + "/" + file, file); };
    actions.openFile = [] { WebBackend::AskForReplayFile(); };
    game_.OnReplayChosen(std::move(actions));
  }
  // After a script the page plays on: a page is left, not closed.
  return game_.Run(std::move(page), config, "cannot start in the page", true);
}

std::string WebRunner::Answer(const std::string& question) {
  if (question == "dump") return game_.Dump().Take();
  constexpr std::string_view kLocate = "locate ";
  if (question.rfind(kLocate, 0) == 0) return Locate(question.substr(kLocate.size()));
  constexpr std::string_view kScript = "script ";
  if (question.rfind(kScript, 0) == 0) return RunScript(question.substr(kScript.size()));
  return {};
}

// Lines of the headless runner's script language, between two of the
// page's frames, for the page's tests to set a position up: "ok", or the
// line that could not run and why. Frames a line asks for run at once.
std::string WebRunner::RunScript(const std::string& text) {
  constexpr double kStep = 1.0 / 60;
  Engine& engine = game_.GetEngine();
  const auto frame = [this, &engine](double dt) { page_->StepFrame(engine, dt); };
  std::string error;
  if (ScriptRunner(engine, game_.Dump(), frame, kStep, out_, page_).Run(text, error) != 0)
    return error;
  return "ok";
}

// "ui NAME": the centre of the active UI element; "world X Y": a world
// point through the main camera. As "x y" in CSS pixels of the page.
std::string WebRunner::Locate(const std::string& what) {
  std::istringstream in(what);
  std::string space;
  in >> space;
  const Scene* scene = game_.GetEngine().ActiveScene();
  if (!scene) return {};
  Vec3 screen;
  if (space == "ui") {
    std::string name;
    in >> name;
    const SceneObject* o = scene->FindByName(name, false);
    const LayoutRect* rect = o ? o->FindBehaviour<LayoutRect>() : nullptr;
    if (!rect) return {};
    const Vec2 c = rect->ScreenRect().Center();
    screen = {c.x, c.y, 0};
  } else if (space == "world") {
    float x = 0, y = 0;
    const Camera* camera = scene->MainCamera();
    if (!(in >> x >> y) || !camera) return {};
    screen = camera->WorldToScreen({x, y, 0});
  } else {
    return {};
  }
  const Vec2 page = page_->View().ToPage(screen);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", double(page.x), double(page.y));
  return text;
}

}  // namespace eg
