#include "support/TestGame.h"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <unistd.h>

#include "ai/EnemyAi.h"
#include "app/GameSetup.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "platform/Camera.h"
#include "scenes/GameScenes.h"

namespace eg {

namespace {
std::filesystem::path FreshDataDir() {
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

TestGame::TestGame(const Options& options)
    : dataDir_(FreshDataDir()), keepDataDir_(options.keepDataDir) {
  EngineConfig config;
  config.dataDir = dataDir_.string();
  config.resourceDir = EG_RESOURCE_DIR;
  config.seed = options.seed;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  config.culture = options.culture;
  config.fileStore = options.fileStore;
  engine_ = GameSetup::CreateEngine(config, &sounds_);
}

TestGame::~TestGame() {
  engine_.reset();
  if (!keepDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void TestGame::StartGame() {
  engine_->LoadSceneNow(GameScenes::kGame);
  Frames(1);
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

void TestGame::Seconds(double seconds) { Frames(int(std::ceil(seconds * 60 - 1e-9))); }

void TestGame::ClearPieces() {
  Map& board = map();
  std::vector<Ref<ChessPiece>> kept;
  for (const auto& ref : std::vector<Ref<ChessPiece>>(board.chessPieces)) {
    ChessPiece* p = ref.Get();
    if (!p) continue;
    if (dynamic_cast<King*>(p)) {
      kept.push_back(ref);
      continue;
    }
    board.OnRemoveChessPiece.Invoke(*p);
    p->Die(false);
  }
  board.chessPieces = kept;
  scene().FlushDestroyed();
}

void TestGame::ClearItems() {
  Map& board = map();
  for (const auto& ref : board.collectables)
    if (Collectable* item = ref.Get()) item->Remove();
  board.collectables.clear();
  scene().FlushDestroyed();
}

ChessPiece& TestGame::Place(PieceType type, int team, int x, int y, float moveTime,
                            float waitTime) {
  Map& board = map();
  board.GenerateChessPiece(type, x, y + board.yDisplacement, team, moveTime, waitTime);
  return Required(board.chessPieces.back().Get(), "placed piece");
}

Collectable& TestGame::PlaceItem(CollectableType kind, int amount, int x, int y) {
  Map& board = map();
  board.GenerateCollectable(kind, amount, x, y);
  return Required(board.collectables.back().Get(), "placed item");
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
  MoveTo((fromX + toX) / 2, (fromY + toY) / 2);
  Release(toX, toY);
}

}  // namespace eg
