#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "ai/EnemyAi.h"
#include "app/JsonWriter.h"
#include "app/StateDump.h"
#include "board/King.h"
#include "board/Map.h"
#include "menus/SpriteNames.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/LayoutRect.h"

namespace eg {

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The text after the first n words, as written.
std::string RestAfter(const std::string& text, size_t n) {
  size_t i = 0;
  for (size_t w = 0; w < n; ++w) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  }
  if (i < text.size()) ++i;  // the one blank after the last word
  return text.substr(std::min(i, text.size()));
}

bool ToNumber(const std::string& s, double& v) {
  auto parsed = NumberCulture::EnUs().ParseDouble(s);
  if (!parsed || s.find(',') != std::string::npos) return false;
  v = *parsed;
  return true;
}

bool ToInt(const std::string& s, long& v) {
  auto parsed = NumberCulture::EnUs().ParseInt(s);
  if (!parsed) return false;
  v = *parsed;
  return true;
}

bool ParsePieceType(const std::string& s, PieceType& type) {
  for (int code = 0; code < kPieceCodeCount; ++code)
    if (s == sprites::PieceKindName(PieceType(code))) {
      type = PieceType(code);
      return true;
    }
  long code = 0;
  if (!ToInt(s, code) || code < 0 || code >= kPieceCodeCount) return false;
  type = PieceType(code);
  return true;
}

bool ParseKind(const std::string& s, CollectableType& kind) {
  for (int v = 0; v < kCollectableTypeCount; ++v)
    if (s == CollectableTypeName(CollectableType(v))) {
      kind = CollectableType(v);
      return true;
    }
  long v = 0;
  if (!ToInt(s, v) || !IsValidCollectableType(int32_t(v))) return false;
  kind = CollectableType(v);
  return true;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, StateDump& dump, FrameFn frame, double step,
                           std::ostream& out)
    : engine_(engine), dump_(dump), frame_(std::move(frame)), step_(step), out_(out) {}

void ScriptRunner::Frames(long count) {
  for (long i = 0; i < count && !engine_.QuitRequested(); ++i) frame_(step_);
}

int ScriptRunner::Run(const std::string& text, std::string& error) {
  std::vector<Line> lines;
  int number = 0;
  for (const std::string& raw : PersistentData::SplitLines(text)) {
    ++number;
    lines.push_back({number, raw, Words(raw)});
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.words.empty() || line.words[0][0] == '#') continue;
    std::string why;
    if (!Execute(line, lines, i, why)) {
      error = "line " + std::to_string(line.number) + ": " + why + ": " + line.text;
      return 2;
    }
  }
  return 0;
}

bool ScriptRunner::Execute(const Line& line, const std::vector<Line>& all, size_t& index,
                           std::string& why) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  auto want = [&](size_t n) {
    if (w.size() == n) return true;
    why = "\"" + cmd + "\" takes " + std::to_string(n - 1) + " argument(s)";
    return false;
  };
  if (cmd == "wait") {
    double s = 0;
    if (!want(2) || !ToNumber(w[1], s) || s < 0) return why.empty() ? (why = "bad seconds", false) : false;
    Frames(long(std::ceil(s / step_ - 1e-9)));
    return true;
  }
  if (cmd == "frames") {
    long n = 0;
    if (!want(2)) return false;
    if (!ToInt(w[1], n) || n < 0) return why = "bad frame count", false;
    Frames(n);
    return true;
  }
  if (cmd == "pref-string") {
    if (w.size() < 2) return why = "\"pref-string\" takes a key and a value", false;
    engine_.prefs.SetText(w[1], RestAfter(line.text, 2));
    return true;
  }
  if (cmd == "pref-int") {
    long v = 0;
    if (!want(3)) return false;
    if (!ToInt(w[2], v)) return why = "bad integer", false;
    engine_.prefs.SetInteger(w[1], int32_t(v));
    return true;
  }
  if (cmd == "prefs-clear") {
    if (!want(1)) return false;
    engine_.prefs.Clear();
    return true;
  }
  if (cmd == "file-put") {
    if (!want(2)) return false;
    if (!PersistentData::IsPlainFileName(w[1])) return why = "not a plain file name", false;
    std::vector<std::string> content;
    size_t j = index + 1;
    for (; j < all.size() && all[j].text != "end-file"; ++j) content.push_back(all[j].text);
    if (j == all.size()) return why = "no \"end-file\" line after it", false;
    index = j;
    if (!engine_.files.WriteAllLines(w[1], content)) return why = "could not write the file", false;
    return true;
  }
  if (cmd == "file-print") {
    if (!want(2)) return false;
    JsonWriter json;
    json.BeginObject().Field("file", w[1]).Key("lines");
    if (auto lines = engine_.files.ReadAllLines(w[1])) {
      json.BeginArray();
      for (const auto& l : *lines) json.String(l);
      json.EndArray();
    } else {
      json.Null();
    }
    out_ << json.EndObject().Text() << '\n';
    return true;
  }
  if (cmd == "load") {
    if (!want(2)) return false;
    if (!engine_.HasScene(w[1])) return why = "no such scene", false;
    engine_.LoadSceneNow(w[1]);
    return true;
  }
  if (cmd == "culture") {
    if (!want(2)) return false;
    auto c = NumberCulture::Named(w[1]);
    if (!c) return why = "unknown culture", false;
    engine_.culture = *c;
    return true;
  }
  if (cmd == "spawns") {
    if (!want(2)) return false;
    std::ifstream in(w[1], std::ios::binary);
    if (!in) return why = "cannot read the file", false;
    std::ostringstream text;
    text << in.rdbuf();
    engine_.resources.Override("spawns", text.str());
    return true;
  }
  if (cmd == "press" || cmd == "move" || cmd == "release") return Pointer(line, why);
  if (cmd == "drag") return Drag(line, why);
  if (cmd == "click") return Click(line, why);
  if (cmd == "piece") return PlacePiece(line, why);
  if (cmd == "item") return PlaceItem(line, why);
  if (cmd == "clear-pieces") return want(1) && ClearPieces(why);
  if (cmd == "ai") return Opponent(line, why);
  if (cmd == "dump") {
    if (!want(1)) return false;
    out_ << dump_.Take() << '\n';
    return true;
  }
  why = "unknown command";
  return false;
}

bool ScriptRunner::ToScreen(const std::string& space, float x, float y, Vec3& screen,
                            std::string& why) const {
  if (space == "screen") {
    screen = {x, y, 0};
    return true;
  }
  if (space != "world") return why = "expected \"world\" or \"screen\"", false;
  const Scene* scene = engine_.ActiveScene();
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  if (!camera) return why = "no camera to aim with", false;
  screen = camera->WorldToScreen({x, y, 0});
  return true;
}

bool ScriptRunner::Pointer(const Line& line, std::string& why) {
  const auto& w = line.words;
  double x = 0, y = 0;
  if (w.size() != 4 || !ToNumber(w[2], x) || !ToNumber(w[3], y))
    return why = "expected \"" + w[0] + " world|screen X Y\"", false;
  Vec3 screen;
  if (!ToScreen(w[1], float(x), float(y), screen, why)) return false;
  if (w[0] == "press") engine_.input.QueuePress(screen);
  if (w[0] == "move") engine_.input.QueueMove(screen);
  if (w[0] == "release") engine_.input.QueueRelease(screen);
  Frames(1);
  return true;
}

bool ScriptRunner::Drag(const Line& line, std::string& why) {
  const auto& w = line.words;
  double v[4] = {};
  long steps = 8;
  bool ok = w.size() == 6 || w.size() == 7;
  for (size_t i = 0; ok && i < 4; ++i) ok = ToNumber(w[2 + i], v[i]);
  if (ok && w.size() == 7) ok = ToInt(w[6], steps) && steps >= 1;
  if (!ok) return why = "expected \"drag world|screen X1 Y1 X2 Y2 [STEPS]\"", false;
  Vec3 from, to;
  if (!ToScreen(w[1], float(v[0]), float(v[1]), from, why)) return false;
  if (!ToScreen(w[1], float(v[2]), float(v[3]), to, why)) return false;
  engine_.input.QueuePress(from);
  Frames(1);
  for (long i = 1; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    engine_.input.QueueMove(from + (to - from) * t);
    Frames(1);
  }
  engine_.input.QueueRelease(to);
  Frames(1);
  return true;
}

int ScriptRunner::RunFile(const std::string& path, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << "cannot read the script " << path << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  if (Run(text.str(), error) == 0) return 0;
  err << path << ": " << error << "\n";
  return 2;
}

bool ScriptRunner::Click(const Line& line, std::string& why) {
  if (line.words.size() != 2) return why = "expected \"click NAME\"", false;
  const Scene* scene = engine_.ActiveScene();
  SceneObject* o = scene ? scene->FindByName(line.words[1], false) : nullptr;
  const LayoutRect* rect = o ? o->FindBehaviour<LayoutRect>() : nullptr;
  if (!rect) return why = "no active UI element of that name", false;
  const Vec2 c = rect->ScreenRect().Center();
  engine_.input.QueuePress({c.x, c.y, 0});
  Frames(1);
  engine_.input.QueueRelease({c.x, c.y, 0});
  Frames(1);
  return true;
}

bool ScriptRunner::PlacePiece(const Line& line, std::string& why) {
  const auto& w = line.words;
  PieceType type{};
  long team = 0, x = 0, y = 0;
  double moveTime = 1, waitTime = 1;
  bool ok = (w.size() == 5 || w.size() == 7) && ParsePieceType(w[1], type) && ToInt(w[2], team) &&
            ToInt(w[3], x) && ToInt(w[4], y);
  if (ok && w.size() == 7) ok = ToNumber(w[5], moveTime) && ToNumber(w[6], waitTime);
  if (!ok) return why = "expected \"piece TYPE TEAM X Y [MOVETIME WAITTIME]\"", false;
  Scene* scene = engine_.ActiveScene();
  Map* map = scene ? scene->FindFirst<Map>(true) : nullptr;
  if (!map) return why = "no board in this scene", false;
  map->GenerateChessPiece(type, int32_t(x), int32_t(y) + map->yDisplacement, int32_t(team),
                          float(moveTime), float(waitTime));
  return true;
}

bool ScriptRunner::PlaceItem(const Line& line, std::string& why) {
  const auto& w = line.words;
  CollectableType kind{};
  long amount = 0, x = 0, y = 0;
  if (w.size() != 5 || !ParseKind(w[1], kind) || !ToInt(w[2], amount) || !ToInt(w[3], x) ||
      !ToInt(w[4], y))
    return why = "expected \"item KIND AMOUNT X Y\"", false;
  Scene* scene = engine_.ActiveScene();
  Map* map = scene ? scene->FindFirst<Map>(true) : nullptr;
  if (!map) return why = "no board in this scene", false;
  map->GenerateCollectable(kind, int32_t(amount), int32_t(x), int32_t(y));
  return true;
}

bool ScriptRunner::ClearPieces(std::string& why) {
  Scene* scene = engine_.ActiveScene();
  Map* map = scene ? scene->FindFirst<Map>(true) : nullptr;
  if (!map) return why = "no board in this scene", false;
  std::vector<Ref<ChessPiece>> kept;
  for (const Ref<ChessPiece>& ref : std::vector<Ref<ChessPiece>>(map->chessPieces)) {
    ChessPiece* p = ref.Get();
    if (!p) continue;
    if (dynamic_cast<King*>(p)) {
      kept.push_back(ref);
      continue;
    }
    map->OnRemoveChessPiece.Invoke(*p);
    p->Die(false);
  }
  map->chessPieces = kept;
  Frames(1);  // the removed pieces leave at the end of a frame
  return true;
}

bool ScriptRunner::Opponent(const Line& line, std::string& why) {
  const auto& w = line.words;
  if (w.size() != 2 || (w[1] != "start" && w[1] != "stop"))
    return why = "expected \"ai start\" or \"ai stop\"", false;
  Scene* scene = engine_.ActiveScene();
  EnemyAi* ai = scene ? scene->FindFirst<EnemyAi>(true) : nullptr;
  if (!ai) return why = "no opponent in this scene", false;
  if (w[1] == "start")
    ai->StartAI();
  else
    ai->StopAI();
  return true;
}

}  // namespace eg
