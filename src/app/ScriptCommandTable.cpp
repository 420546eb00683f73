// The script commands: the table and one small handler per command. The
// runner has checked the number of arguments before a handler runs.
#include <cmath>
#include <ostream>

#include "ai/EnemyAi.h"
#include "app/AdScriptCommands.h"
#include "app/DeviceScriptCommands.h"
#include "app/CommandLine.h"
#include "app/ItemScriptCommands.h"
#include "app/JsonWriter.h"
#include "app/RunCommands.h"
#include "app/ScriptCall.h"
#include "app/ScriptCommand.h"
#include "app/StateDump.h"
#include "board/Map.h"
#include "types/SpriteNames.h"
#include "engine/Camera.h"
#include "engine/FileRead.h"
#include "engine/FrameDriver.h"
#include "engine/LayoutRect.h"
#include "engine/Resources.h"

namespace eg {

namespace {

using Args = ScriptCommand::Arguments;
// A row of kCommands that names no Misuse gets the default, Kind::Count; one that names this
// answers with the command's usage line instead.
constexpr ScriptCommand::Misuse kShowUsage = ScriptCommand::kShowUsage;
// Gives a row its whole message. Misuse holds only a string_view, so the text must live as long as
// the table; the rows pass string literals, which do.
constexpr ScriptCommand::Misuse Says(std::string_view text) { return ScriptCommand::Says(text); }

// PlacePiece and PlaceItem return this only after reading their arguments, so a malformed line is
// reported as such even in a scene without a board.
constexpr const char* kNoBoard = "no board in this scene";

// Tries the piece names first, then a plain number from 0 to kPieceCodeCount - 1. On failure type
// keeps the value the caller gave it.
bool ParsePieceType(const std::string& s, PieceType& type) {
  for (int code = 0; code < kPieceCodeCount; ++code)
    if (s == sprites::PieceKindName(PieceType(code))) {
      type = PieceType(code);
      return true;
    }
  // Read with the en-US rules and not with engine.culture, so a "culture" line earlier in the
  // script does not change how a piece code is read.
  auto code = NumberCulture::EnUs().ParseInt(s);
  if (!code || *code < 0 || *code >= kPieceCodeCount) return false;
  type = PieceType(*code);
  return true;
}

// Writes kind only when the text was recognised; otherwise the caller's value stays and the result
// is false.
bool ParseKind(const std::string& s, CollectableType& kind) {
  const std::optional<CollectableType> parsed = CollectableTypeFromText(s);
  if (parsed) kind = *parsed;
  return parsed.has_value();
}

// Far beyond any screen or board, yet well inside a float.
constexpr double kMaxCoordinate = 1e6;

// An absent number fails, and so does a NaN, because both comparisons are false for it. The limits
// themselves pass: 1000000 is accepted, 1000001 is not.
bool IsCoordinate(const std::optional<double>& v) {
  return v && *v >= -kMaxCoordinate && *v <= kMaxCoordinate;
}

// A move or wait time of a placed piece.
bool IsSeconds(const std::optional<double>& v) { return v && *v >= 0 && *v <= 3600; }

// The board's cells, so that no move rule reaches past the ends of an int.
ScriptError CheckCell(const Map& map, long x, long y) {
  // The comparison is made on the long values, before the callers narrow them to int32_t, so a
  // huge number cannot wrap round into a valid cell. On a board 8 columns wide, column 7 passes
  // and column 8 is refused with "columns 0-7" in the reason.
  if (x >= 0 && x < map.Width() && y >= 0 && y < map.Height()) return std::nullopt;
  return "the cell (" + std::to_string(x) + ", " + std::to_string(y) +
         ") is outside the board: columns 0-" + std::to_string(map.Width() - 1) + ", rows 0-" +
         std::to_string(map.Height() - 1);
}

// Screen pixels of a point given in "world" or "screen" coordinates.
ScriptError ToScreen(const ScriptCall& call, const std::string& space, float x, float y,
                     Vec3& screen) {
  // Screen points are taken as they are and need neither a scene nor a camera.
  if (space == "screen") {
    screen = {x, y, 0};
    return std::nullopt;
  }
  // The word is checked before the camera is looked for, so a misspelt space is named as the
  // problem even when no scene is active.
  if (space != "world") return "expected \"world\" or \"screen\"";
  const Scene* scene = call.engine.ActiveScene();
  // World points depend on where the main camera is at this moment; the same world point can give
  // other pixels after the camera has moved.
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  if (!camera) return "no camera to aim with";
  screen = camera->WorldToScreen({x, y, 0});
  return std::nullopt;
}

// --- time

ScriptError Wait(ScriptCall& call) {
  const std::optional<double> s = call.Number(0);
  // Zero is a valid wait; only a missing or negative number is refused here.
  if (!s || *s < 0) return "bad seconds";
  // The step is the one the runner was built with, so the same SECONDS takes more frames when the
  // step is smaller. An empty result is reported as going over kMaxFrames.
  const std::optional<long> frames = CommandLine::FramesFor(*s, call.step);
  if (!frames) return "more than " + std::to_string(CommandLine::kMaxFrames) + " frames";
  call.Frames(*frames);
  return std::nullopt;
}

// Counts frames directly, whatever the step; 0 is accepted and asks for none.
ScriptError RunFrames(ScriptCall& call) {
  const std::optional<long> n = call.Integer(0);
  if (!n || *n < 0) return "bad frame count";
  call.Frames(*n);
  return std::nullopt;
}

// The window event of losing or regaining the foreground, through the
// backend when the frames run on one; the frame after it takes it in.
ScriptError Focus(ScriptCall& call) {
  const std::string& what = call.Argument(0);
  if (what != "lost" && what != "gained") return call.Misused();
  // The pause event carries the opposite of focus: "lost" makes focused false and so invokes
  // onApplicationPause with true.
  const bool focused = what == "gained";
  if (call.driver)
    call.driver->SendFocus(call.engine, focused);
  else
    call.engine.onApplicationPause.Invoke(!focused);
  call.Frames(1);
  return std::nullopt;
}

// --- preferences, files, scenes, resources

ScriptError PrefString(ScriptCall& call) {
  // TextAfter(2) passes over two words, the command and the key, and takes the rest of the line as
  // one text. Going through the arguments instead would lose the spacing, since the runner splits
  // words at any run of white space.
  call.engine.prefs.SetText(call.Argument(0), call.TextAfter(2));
  return std::nullopt;
}

ScriptError PrefInt(ScriptCall& call) {
  const std::optional<long> v = call.Integer(1);
  if (!v) return "bad integer";
  call.engine.prefs.SetInteger(call.Argument(0), int32_t(*v));
  return std::nullopt;
}

ScriptError PrefsClear(ScriptCall& call) {
  call.engine.prefs.Clear();
  return std::nullopt;
}

// Unlike the other handlers here, this one uses up script lines after its own. The runner passes
// its line index along, so that it goes on after "end-file" instead of running the content as
// commands.
ScriptError FilePut(ScriptCall& call) {
  const std::string& name = call.Argument(0);
  // The name is checked before any line is taken, and a refusal stops the script, so the content
  // lines are not run as commands in that case either.
  if (!PersistentData::IsPlainFileName(name)) return "not a plain file name";
  const std::optional<std::vector<std::string>> content = call.TakeLinesUntil("end-file");
  if (!content) return "no \"end-file\" line after it";
  // One the folder cannot write is said as the game's own writes are, and the run goes on.
  call.engine.files.WriteAllLines(name, *content);
  return std::nullopt;
}

// Prints one JSON object on one line, with the file's name and its lines in order.
ScriptError FilePrint(ScriptCall& call) {
  const std::string& name = call.Argument(0);
  JsonWriter json;
  json.BeginObject().Field("file", name).Key("lines");
  if (auto lines = call.engine.files.ReadAllLines(name)) {
    json.BeginArray();
    for (const auto& l : *lines) json.String(l);
    json.EndArray();
  } else {
    // A file that cannot be read gives null, which a reader of the output can tell apart from the
    // array, even an empty one, of a file that was read.
    json.Null();
  }
  call.out << json.EndObject().Text() << '\n';
  return std::nullopt;
}

ScriptError Load(ScriptCall& call) {
  // Asked first, so that an unknown name stops the script with the current scene still in place.
  if (!call.engine.HasScene(call.Argument(0))) return "no such scene";
  call.engine.LoadSceneNow(call.Argument(0));
  return std::nullopt;
}

// Replaces the engine's culture only when the name is known; on an unknown one the old culture
// stays.
ScriptError Culture(ScriptCall& call) {
  auto culture = NumberCulture::Named(call.Argument(0));
  if (!culture) return "unknown culture";
  call.engine.culture = *culture;
  return std::nullopt;
}

// Reads FILE once, here, up to Resources::kReadLimit, and hands its text over as the "spawns"
// resource. A change to the file afterwards has no effect until another "spawns" line reads it.
ScriptError Spawns(ScriptCall& call) {
  FileRead read = FileRead::Of(call.Argument(0), Resources::kReadLimit);
  // A missing file gets its own wording; for other failures the reader's own reason is passed on.
  if (!read.Ok()) return "cannot read the file (" + (read.missing ? "no such file" : read.problem) + ")";
  call.engine.resources.Override("spawns", std::move(*read.text));
  return std::nullopt;
}

// --- the pointer

template <void (Input::*Queue)(Vec3)>
ScriptError PointerAt(ScriptCall& call) {
  // One handler serves press, move and release: the template argument is the Input method that
  // queues the event. Argument 0 is the coordinate space, 1 and 2 are X and Y.
  const std::optional<double> x = call.Number(1), y = call.Number(2);
  if (!IsCoordinate(x) || !IsCoordinate(y)) return call.Misused();
  Vec3 screen;
  // The narrowing to float comes after IsCoordinate, which has already ruled out missing and
  // oversized values. A failure here returns before anything is queued.
  if (ScriptError why = ToScreen(call, call.Argument(0), float(*x), float(*y), screen)) return why;
  (call.engine.input.*Queue)(screen);
  // Runs a frame with the queued event, so the next script line finds the game after it.
  call.Frames(1);
  return std::nullopt;
}

// Plays a whole gesture: one frame for the press, one for each step and one for the release. The
// default of 8 steps therefore takes 10 frames.
ScriptError Drag(ScriptCall& call) {
  double v[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    // Argument 0 is the space, so the four numbers X1 Y1 X2 Y2 are arguments 1 to 4.
    const std::optional<double> n = call.Number(1 + i);
    if (!IsCoordinate(n)) return call.Misused();
    v[i] = *n;
  }
  long steps = 8;
  // STEPS is there only with six arguments. At least 1 is required because the loop below divides
  // by it, and without a step the pointer would never move.
  if (call.ArgumentCount() == 6) {
    const std::optional<long> n = call.Integer(5);
    if (!n || *n < 1 || *n > 10000) return call.Misused();
    steps = *n;
  }
  const std::string& space = call.Argument(0);
  Vec3 from, to;
  // Both ends become screen pixels before the press. A bad point thus leaves no press without its
  // release, and a camera that moves during the drag does not shift the path.
  if (ScriptError why = ToScreen(call, space, float(v[0]), float(v[1]), from)) return why;
  if (ScriptError why = ToScreen(call, space, float(v[2]), float(v[3]), to)) return why;
  Input& input = call.engine.input;
  input.QueuePress(from);
  call.Frames(1);
  for (long i = 1; i <= steps; ++i) {
    // t runs from 1/steps to exactly 1. Dragging from x = 0 to x = 80 in 8 steps queues moves at
    // 10, 20 and so on up to 80, so the pointer is already at the end when the release comes.
    const float t = float(i) / float(steps);
    input.QueueMove(from + (to - from) * t);
    call.Frames(1);
  }
  input.QueueRelease(to);
  call.Frames(1);
  return std::nullopt;
}

// Having no scene, no object of that name or no LayoutRect on it all end in the same reason.
ScriptError Click(ScriptCall& call) {
  const Scene* scene = call.engine.ActiveScene();
  SceneObject* o = scene ? scene->FindByName(call.Argument(0), false) : nullptr;
  const LayoutRect* rect = o ? o->FindBehaviour<LayoutRect>() : nullptr;
  if (!rect) return "no active UI element of that name";
  // The centre is in screen pixels already, so it goes to the pointer without ToScreen.
  const Vec2 c = rect->ScreenRect().Center();
  call.engine.input.QueuePress({c.x, c.y, 0});
  call.Frames(1);
  // The release uses the centre worked out before the press, even if the press has moved the
  // element. It comes a frame later, so that press and release are not taken in together.
  call.engine.input.QueueRelease({c.x, c.y, 0});
  call.Frames(1);
  return std::nullopt;
}

// --- set-ups on the board

ScriptError PlacePiece(ScriptCall& call) {
  PieceType type{};
  const std::optional<long> team = call.Integer(1), x = call.Integer(2), y = call.Integer(3);
  if (!ParsePieceType(call.Argument(0), type) || !team || !x || !y) return call.Misused();
  // Both times default to one second. The table allows four or six arguments but not five, so a
  // line gives both times or neither.
  double moveTime = 1, waitTime = 1;
  if (call.ArgumentCount() == 6) {
    const std::optional<double> move = call.Number(4), wait = call.Number(5);
    if (!IsSeconds(move) || !IsSeconds(wait)) return call.Misused();
    moveTime = *move;
    waitTime = *wait;
  }
  Map* map = call.Find<Map>();
  if (!map) return kNoBoard;
  // The cell is checked as the script wrote it, before YDisplacement is added below.
  if (ScriptError why = CheckCell(*map, *x, *y)) return why;
  // Y in the script counts rows of the board as it stands, while this call takes a row with the
  // displacement included: with a displacement of 3, row 2 is passed as 5.
  map->GenerateChessPiece(type, int32_t(*x), int32_t(*y) + map->YDisplacement(),
                          Team(int32_t(*team)), float(moveTime), float(waitTime));
  return std::nullopt;
}

ScriptError PlaceItem(ScriptCall& call) {
  CollectableType kind{};
  const std::optional<long> amount = call.Integer(1), x = call.Integer(2), y = call.Integer(3);
  if (!ParseKind(call.Argument(0), kind) || !amount || !x || !y) return call.Misused();
  Map* map = call.Find<Map>();
  if (!map) return kNoBoard;
  if (ScriptError why = CheckCell(*map, *x, *y)) return why;
  // The row is passed as written here, without the YDisplacement that PlacePiece adds for
  // GenerateChessPiece.
  map->GenerateCollectable(kind, int32_t(*amount), int32_t(*x), int32_t(*y));
  return std::nullopt;
}

ScriptError ClearPieces(ScriptCall& call) {
  Map* map = call.Find<Map>();
  if (!map) return kNoBoard;
  map->RemoveChessPiecesButKing();
  call.Frames(1);  // the removed pieces leave at the end of a frame
  return std::nullopt;
}

ScriptError Opponent(ScriptCall& call) {
  const std::string& what = call.Argument(0);
  // The word is checked before the opponent is looked for, so a misspelling is reported as one in
  // any scene.
  if (what != "start" && what != "stop") return call.Misused();
  EnemyAi* ai = call.Find<EnemyAi>();
  if (!ai) return "no opponent in this scene";
  if (what == "start")
    ai->StartAI();
  else
    ai->StopAI();
  return std::nullopt;
}

// --- output

ScriptError Dump(ScriptCall& call) {
  // Shows the state as the lines before it left it; no frame runs here, so two dumps in a row see
  // the same moment.
  call.out << call.dump.Take() << '\n';
  return std::nullopt;
}

ScriptError Stats(ScriptCall& call) {
  call.out << "stats " << call.engine.stats.SummaryLine() << '\n';
  return std::nullopt;
}

ScriptError StatsOverlay(ScriptCall& call) {
  const std::string& what = call.Argument(0);
  // Anything but the two words is refused, so the comparison below can treat what is not "on" as
  // "off".
  if (what != "on" && what != "off") return call.Misused();
  call.engine.stats.overlayShown = what == "on";
  return std::nullopt;
}

// Each row holds the name, usage, summary, allowed argument counts, handler and, optionally, a
// Misuse. Counts leave out the command's name: Either(5, 6) sets bits 5 and 6, so "drag" takes
// five or six words after it. The handlers rely on these counts when they read arguments by
// position. A command that acts only through the engine's inputs must also be named in
// ScriptRunner::ActsThroughInputs, or the runner reports its line to the input tap as one that
// acts on the game directly.
constexpr ScriptCommand kCommands[] = {
    {"wait", "wait SECONDS", "run the frames of SECONDS of game time", Args::Exactly(1), Wait},
    {"frames", "frames N", "run N frames", Args::Exactly(1), RunFrames},
    {"pref-string", "pref-string KEY TEXT", "store TEXT (the rest of the line) under KEY",
     Args::AtLeast(1), PrefString, Says("\"pref-string\" takes a key and a value")},
    {"pref-int", "pref-int KEY N", "store the integer N under KEY", Args::Exactly(2), PrefInt},
    {"prefs-clear", "prefs-clear", "empty the preference store", Args::Exactly(0), PrefsClear},
    {"file-put", "file-put NAME ... end-file", "write the lines up to \"end-file\" to a data file",
     Args::Exactly(1), FilePut},
    {"file-print", "file-print NAME", "print a data file's lines as JSON", Args::Exactly(1),
     FilePrint},
    {"load", "load SCENE", "replace the scene with \"MainMenu\" or \"Game\"", Args::Exactly(1),
     Load},
    {"culture", "culture NAME", "switch the current number culture", Args::Exactly(1), Culture},
    {"spawns", "spawns FILE", "use FILE as the \"spawns\" resource", Args::Exactly(1), Spawns},
    {"press", "press world|screen X Y", "the pointer goes down at the point", Args::Exactly(3),
     PointerAt<&Input::QueuePress>, kShowUsage},
    {"move", "move world|screen X Y", "the pointer moves to the point", Args::Exactly(3),
     PointerAt<&Input::QueueMove>, kShowUsage},
    {"release", "release world|screen X Y", "the pointer goes up at the point", Args::Exactly(3),
     PointerAt<&Input::QueueRelease>, kShowUsage},
    {"drag", "drag world|screen X1 Y1 X2 Y2 [STEPS]", "press, move in STEPS (default 8), release",
     Args::Either(5, 6), Drag, kShowUsage},
    {"click", "click NAME", "press and release on the UI element named NAME", Args::Exactly(1),
     Click, kShowUsage},
    {"piece", "piece TYPE TEAM X Y [MOVETIME WAITTIME]", "put a piece on a grid cell",
     Args::Either(4, 6), PlacePiece, kShowUsage},
    {"item", "item KIND AMOUNT X Y", "put an item on a grid cell", Args::Exactly(4), PlaceItem,
     kShowUsage},
    {"clear-pieces", "clear-pieces", "remove every piece but the king", Args::Exactly(0),
     ClearPieces},
    {"ai", "ai start|stop", "start one more decision routine of the opponent, or stop them all",
     Args::Exactly(1), Opponent, Says("expected \"ai start\" or \"ai stop\"")},
    {"score", "score N", "set the run's score; passing a checkpoint saves the game",
     Args::Exactly(1), RunCommands::Score},
    {"white-points", "white-points N", "set the run's white points", Args::Exactly(1),
     RunCommands::WhitePoints},
    {"crash-in-write", "crash-in-write NAME opened|half|synced|renamed|moving",
     "arm a SIGKILL of the game at that moment of a write of a data file whose name starts with "
     "NAME",
     Args::Exactly(2), RunCommands::CrashInWrite, kShowUsage},
    {"give", "give KIND AMOUNT", "hand the player an item as a prize would, at no price",
     Args::Exactly(2), item_commands::Give, kShowUsage},
    {"bar-drag", "bar-drag K X Y", "drag the K-th icon of the item bar to the world point",
     Args::Exactly(3), item_commands::BarDrag, kShowUsage},
    {"bar-drop-back", "bar-drop-back K", "lift the K-th icon of the item bar and drop it on the bar",
     Args::Exactly(1), item_commands::BarDropBack, kShowUsage},
    {"bar-press", "bar-press K",
     "press on the K-th icon of the item bar and lift it above the bar, the pointer held",
     Args::Exactly(1), item_commands::BarPress, kShowUsage},
    {"bar-release-back", "bar-release-back", "bring the held pointer back to the bar and let go",
     Args::Exactly(0), item_commands::BarReleaseBack},
    {"shop", "shop open|close|buy KIND", "show or hide the item shop, or press its offer of KIND",
     Args::Either(1, 2), item_commands::Shop, kShowUsage},
    {"wheel", "wheel spin|force R|fixture FILE",
     "press the wheel's spin button, fix its next draw, or read its sectors from FILE",
     Args::Either(1, 2), item_commands::Wheel, kShowUsage},
    {"focus", "focus lost|gained", "the window loses or regains the foreground, as the system says",
     Args::Exactly(1), Focus, kShowUsage},
    {"ad-provider", "ad-provider script|house",
     "talk to a scripted ad network or to the house ads, from the next load Game on",
     Args::Exactly(1), ad_commands::Provider, kShowUsage},
    {"ad-event", "ad-event NAME", "raise the ad network's event NAME now", Args::Exactly(1),
     ad_commands::RaiseEvent, kShowUsage},
    {"ad-ready", "ad-ready interstitial true|false",
     "what the scripted network answers when asked whether an interstitial is ready",
     Args::Exactly(2), ad_commands::Ready, kShowUsage},
    {"ad-fill", "ad-fill ready|failing", "house ads are shown, or every one fails at once",
     Args::Exactly(1), ad_commands::Fill, kShowUsage},
    {"ad-timings", "ad-timings LOAD CLOSE REWARD",
     "the house ads' seconds to load, before an interstitial can close, and to a reward",
     Args::Exactly(3), ad_commands::Timings, kShowUsage},
    {"ad-request", "ad-request interstitial|rewarded",
     "the game asks for an interstitial, or for a rewarded ad as an Ad item does", Args::Exactly(1),
     ad_commands::Request, kShowUsage},
    {"reduced-motion", "reduced-motion on|off",
     "whether the scripted device says the system asks for reduced motion", Args::Exactly(1),
     device_commands::ReducedMotion, kShowUsage},
    {"share-way", "share-way sheet|clipboard|none",
     "how the scripted device says a share went: a share sheet, the clipboard, neither",
     Args::Exactly(1), device_commands::ShareWayAnswer, kShowUsage},
    {"safe-area", "safe-area TOP RIGHT BOTTOM LEFT",
     "the pixels of each edge of the screen that the system covers", Args::Exactly(4),
     device_commands::SafeArea, kShowUsage},
    {"dump", "dump", "print the state as one line of JSON", Args::Exactly(0), Dump},
    {"stats", "stats", "print the frame, start-up and memory figures so far", Args::Exactly(0), Stats},
    {"stats-overlay", "stats-overlay on|off", "show or hide those figures in the window (F3)",
     Args::Exactly(1), StatsOverlay, Says("expected \"stats-overlay on\" or \"stats-overlay off\"")},
};

}  // namespace

// The span points at a constant array with static storage, so it and the rows in it stay valid for
// the whole run of the program.
std::span<const ScriptCommand> ScriptCommand::Table() { return kCommands; }

}  // namespace eg
