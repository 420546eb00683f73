/*
 * Builds an engine on a fresh or borrowed data folder, loads scenes into it and drives it in fixed
 * steps of 1/60 second. The pointer helpers queue one input event and then run a frame, so that
 * the engine takes the events in one by one. Start a scene before placing, clearing or pointing,
 * since those helpers look things up in the active scene and throw when they find nothing.
 */
#include "support/TestGame.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <stdexcept>

#include "ai/EnemyAi.h"
#include "app/GameSetup.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "engine/ScriptedAdProvider.h"
#include "scenes/GameScenes.h"
#include "support/MapTestAccess.h"
#include "support/SavedGameText.h"

namespace eg {

namespace {
std::filesystem::path FreshDataDir() {
  // The process id keeps test programs running side by side apart, the counter the games within
  // one program.
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("eg-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

template <class T>
T& Required(T* p, const char* what) {
  if (!p) throw std::runtime_error(std::string("the game scene has no ") + what);
  return *p;
}
}  // namespace

// A folder passed in is kept whatever keepDataDir says, because another game may still need it;
// only a fresh one is deleted.
TestGame::TestGame(const Options& options)
    : dataDir_(options.dataDir.empty() ? FreshDataDir() : options.dataDir),
      keepDataDir_(options.keepDataDir || !options.dataDir.empty()) {
  EngineConfig config;
  config.dataDir = dataDir_.string();
  config.resourceDir = EG_RESOURCE_DIR;
  config.seed = options.seed;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  config.culture = options.culture;
  config.fileStore = options.fileStore;
  // The sink is declared before the engine in the class, so it outlives the engine it is handed
  // to.
  engine_ = GameSetup::CreateEngine(config, &sounds_, options.adSettings);
  if (!options.houseAds) engine_->ads.Install(std::make_unique<ScriptedAdProvider>());
}

TestGame::~TestGame() {
  // The engine goes first, so that nothing it does while closing can touch the folder after its
  // removal.
  engine_.reset();
  if (!keepDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void TestGame::StartGame() {
  StartGameUnderStartWindow();
  // As the window's Play button does, without the frames of a click.
  if (manager().Ui().StartShown()) manager().CloseStart();
}

void TestGame::StartGameUnderStartWindow() {
  engine_->LoadSceneNow(GameScenes::kGame);
  Frames(1);
}

void TestGame::StartMenu() {
  engine_->LoadSceneNow(GameScenes::kMenu);
  Frames(1);
}

void TestGame::Click(const std::string& name) {
  SceneObject* o = scene().FindByName(name, false);
  const LayoutRect* rect = o ? o->FindBehaviour<LayoutRect>() : nullptr;
  if (!rect) throw std::runtime_error("no active UI element " + name);
  const Vec2 c = rect->ScreenRect().Center();
  engine_->input.QueuePress({c.x, c.y, 0});
  Frames(1);
  engine_->input.QueueRelease({c.x, c.y, 0});
  Frames(1);
}

// Call this before starting the game scene, which reads both parts: the score from the preferences
// and the board from the file.
void TestGame::StageSavedGame(int32_t checkpoint) {
  engine_->prefs.SetInteger("LastScore", checkpoint);
  engine_->files.WriteAllLines("LastGame.txt", test::SavedGameText{}.Lines());
}

Scene& TestGame::scene() { return Required(engine_->ActiveScene(), "scene"); }
Map& TestGame::map() { return Required(scene().FindFirst<Map>(true), "Map"); }
GameManager& TestGame::manager() {
  return Required(scene().FindFirst<GameManager>(true), "GameManager");
}
King& TestGame::king() { return Required(scene().FindFirst<King>(true), "King"); }
EnemyAi& TestGame::ai() { return Required(scene().FindFirst<EnemyAi>(true), "EnemyAi"); }

void TestGame::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->Frame(1.0 / 60);
}

void TestGame::SeeRunSummaryOverBoard() {
  Seconds(GameManager::kSummaryOverBoardSeconds);
  Frames(1);
}

// Half a second gives 30 frames and 0.51 s gives 31 (30.6 rounded up). The small subtraction keeps
// a product that lands a rounding error above a whole number from costing an extra frame.
void TestGame::Seconds(double seconds) { Frames(int(std::ceil(seconds * 60 - 1e-9))); }

void TestGame::ClearPieces() {
  map().RemoveChessPiecesButKing();
  scene().FlushDestroyed();
}

void TestGame::ClearItems() {
  std::vector<Ref<Collectable>>& items = MapTestAccess::Collectables(map());
  // A reference may have outlived its item, hence the null check.
  for (const auto& ref : items)
    if (Collectable* item = ref.Get()) item->Remove();
  items.clear();
  scene().FlushDestroyed();
}

ChessPiece& TestGame::Place(PieceType type, int team, int x, int y, float moveTime,
                            float waitTime) {
  Map& board = map();
  // Here y counts from the bottom of the board's window: with a displacement of 5, y = 2 means
  // board row 7. PlaceItem passes its y on unshifted.
  board.GenerateChessPiece(type, x, y + board.YDisplacement(), Team(team), moveTime, waitTime);
  return Required(board.ChessPieces().back().Get(), "placed piece");
}

Collectable& TestGame::PlaceItem(CollectableType kind, int amount, int x, int y) {
  Map& board = map();
  board.GenerateCollectable(kind, amount, x, y);
  return Required(board.Collectables().back().Get(), "placed item");
}

Vec3 TestGame::ToScreen(float x, float y) {
  return Required(scene().MainCamera(), "camera").WorldToScreen({x, y, 0});
}

void TestGame::Press(float x, float y) {
  engine_->input.QueuePress(ToScreen(x, y));
  Frames(1);
}

void TestGame::MoveTo(float x, float y) {
  engine_->input.QueueMove(ToScreen(x, y));
  Frames(1);
}

void TestGame::Release(float x, float y) {
  engine_->input.QueueRelease(ToScreen(x, y));
  Frames(1);
}

void TestGame::Drag(float fromX, float fromY, float toX, float toY) {
  Press(fromX, fromY);
  // The halfway point gives the drag a frame of movement between press and release: from (4, 1) to
  // (4, 2) it passes (4, 1.5).
  MoveTo((fromX + toX) / 2, (fromY + toY) / 2);
  Release(toX, toY);
}

}  // namespace eg
