#include "app/WebRunner.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/StateDump.h"
#include "art/ArtGenerator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/SceneObject.h"
#include "backends/web/WebBackend.h"
#include "scenes/GameScenes.h"

namespace eg {

WebRunner::WebRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err) {}

WebRunner::~WebRunner() {
  // As in the window: the backend takes its sink off the engine first.
  loop_.reset();
  dump_.reset();
  backend_.reset();
  art_.reset();
  engine_.reset();
}

int WebRunner::Run() {
  backend_ = std::make_unique<WebBackend>();
  engine_ = GameSetup::CreateEngine(GameSetup::ConfigFor(options_, backend_->KeepDataFolder()),
                                    nullptr, options_.adSettings);
  std::string error;
  if (!backend_->Open(*engine_, error)) {
    err_ << "endless-gambit: cannot start in the page: " << error << "\n";
    return 1;
  }
  art_ = std::make_unique<ArtGenerator>(backend_->Glyphs());
  backend_->UseArt(*art_);
  backend_->OpenAudio(sounds_);
  dump_ = std::make_unique<StateDump>(*engine_, nullptr);
  backend_->AnswerWith([this](const std::string& question) { return Answer(question); });
  engine_->LoadSceneNow(GameScenes::kMenu);  // after Open: the scene frames itself to the canvas

  // It lives on while the page runs it.
  loop_ = std::make_unique<FrameLoop>(*engine_, *backend_, *dump_, options_, out_, err_);
  const bool scripted = !options_.script.empty() || options_.frames || options_.seconds || options_.autoplay;
  if (scripted) {
    const int code = loop_->Run();
    out_.flush();
    if (code == 2) return code;
  }
  loop_->Play();
  return 0;
}

std::string WebRunner::Answer(const std::string& question) {
  if (question == "dump") return dump_->Take();
  constexpr std::string_view kLocate = "locate ";
  if (question.rfind(kLocate, 0) == 0) return Locate(question.substr(kLocate.size()));
  return {};
}

// "ui NAME": the centre of the active UI element; "world X Y": a world
// point through the main camera. As "x y" in CSS pixels of the page.
std::string WebRunner::Locate(const std::string& what) const {
  std::istringstream in(what);
  std::string space;
  in >> space;
  const Scene* scene = engine_->ActiveScene();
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
  const Vec2 page = backend_->View().ToPage(screen);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", double(page.x), double(page.y));
  return text;
}

}  // namespace eg
