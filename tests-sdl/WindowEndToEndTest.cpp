// The real binary in a real (offscreen) SDL window: a script drags the king
// one row up, the window is saved as PNG, and its pixels are checked where
// the board, the king and the top bar must be.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "flow/GameManager.h"
#include "items/ItemHolder.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "menus/UpperBar.h"
#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "support/TestGame.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

struct Color3 {
  double r = 0, g = 0, b = 0;
  double Luma() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

// A saved window, read back as 8-bit RGBA.
class Shot {
 public:
  explicit Shot(const fs::path& png) {
    if (SDL_Surface* raw = IMG_Load(png.string().c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Shot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;

  bool Loaded() const { return surface_ != nullptr; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  Color3 At(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
  }
  // The mean colour of a square patch.
  Color3 Mean(int cx, int cy, int half) const {
    Color3 sum;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
      for (int x = cx - half; x <= cx + half; ++x) {
        const Color3 c = At(x, y);
        sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
      }
    return {sum.r / n, sum.g / n, sum.b / n};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// Where things are in a window of this size, from the game's own layout:
// a headless game on a screen of the same size frames the same view.
class Layout {
 public:
  explicit Layout(int width = kWidth, int height = kHeight) : height_(height), game_(Options(width, height)) {
    game_.StartGame();
  }

  // A world cell's centre in window pixels (origin upper left).
  SDL_Point Cell(int x, int y) { return Window(float(x), float(y)); }
  // A world point in window pixels, rounded as the drawer rounds.
  SDL_Point Window(float x, float y) {
    const Vec3 s = game_.scene().MainCamera()->WorldToScreen({x, y, 0});
    return {int(std::lround(s.x)), int(std::lround(float(height_) - s.y))};
  }
  int CellPixels() {
    return Cell(1, 0).x - Cell(0, 0).x;
  }
  SDL_Rect ScoreLabel() {
    const UpperBar* bar = game_.scene().FindFirst<UpperBar>(true);
    return Box(bar->Score->Object());
  }
  // Where the bar's first icon stands.
  SDL_Rect FirstIcon() {
    game_.manager().AddItemToMenu(CollectableType::CpRook, 0, 0);
    return Box(game_.manager().BottomBar()->Icons().front()->Object());
  }
  SDL_Rect WheelDisc() { return Box(*game_.manager().Wheel()->spinner); }
  SDL_Rect Named(const std::string& name) { return Box(*game_.scene().FindByName(name)); }
  Color3 Background() {
    const Rgba c = game_.scene().MainCamera()->background;
    return {c.r, c.g, c.b};
  }

 private:
  SDL_Rect Box(const SceneObject& o) const {
    const Rect r = o.FindBehaviour<LayoutRect>()->ScreenRect();
    return {int(r.x), height_ - int(r.y + r.height), int(r.width), int(r.height)};
  }

  static TestGame::Options Options(int width, int height) {
    TestGame::Options o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
  }
  int height_;
  TestGame game_;
};

class WindowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);  // what the drawing benchmark times
    dir_ = fs::temp_directory_path() / ("eg-window-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game with a script and returns the PNG it saved.
  fs::path RunScript(const std::string& name, const std::string& script, int width = kWidth,
                     int height = kHeight) {
    const fs::path scriptFile = dir_ / (name + ".txt");
    std::ofstream(scriptFile) << script;
    const fs::path png = dir_ / (name + ".png");
    const fs::path data = dir_ / (name + "-data");
    const std::string command = std::string("'") + EG_BINARY + "' --seed 1 --window " +
                                std::to_string(width) + "x" + std::to_string(height) +
                                " --data-dir '" + data.string() + "' --script '" +
                                scriptFile.string() + "' --screenshot '" + png.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return png;
  }

  static constexpr const char* kStart =
      "ad-provider script\n"  // no house interstitial over the board
      "load Game\n"
      "wait 0.5\n"
      "click StartGameButton\n"
      "ai stop\n";

  fs::path dir_;
};

// The share of a cell's pixels that are the light king's cream, not grass.
double CreamShare(const Shot& shot, SDL_Point centre, int cell) {
  int cream = 0, n = 0;
  for (int y = centre.y - cell / 2 + 2; y < centre.y + cell / 2 - 2; ++y)
    for (int x = centre.x - cell / 2 + 2; x < centre.x + cell / 2 - 2; ++x, ++n) {
      const Color3 c = shot.At(x, y);
      cream += c.r > 0.8 && c.g > 0.72 && c.b > 0.55 && c.r >= c.b;
    }
  return double(cream) / n;
}

TEST_F(WindowEndToEnd, TheKingDraggedOneRowUpIsDrawnThereAndTheScoreChanges) {
  const fs::path before = RunScript("before", std::string(kStart) + "wait 2\n");
  const fs::path after = RunScript("after", std::string(kStart) + "drag world 4 1 4 2\nwait 2\n");
  Shot was(before), now(after);
  ASSERT_TRUE(was.Loaded() && now.Loaded()) << IMG_GetError();
  ASSERT_EQ(now.Width(), kWidth);
  ASSERT_EQ(now.Height(), kHeight);

  Layout layout;
  const int cell = layout.CellPixels();
  ASSERT_GT(cell, 40);

  // The board: grass-green tiles, checkered light and dark.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 3}, std::pair{7, 6},
                             std::pair{6, 9}}) {
    SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
    const SDL_Point p = layout.Cell(x, y);
    const Color3 c = now.Mean(p.x, p.y, cell / 5);
    EXPECT_GT(c.g, c.r + 0.08);
    EXPECT_GT(c.g, c.b + 0.15);
    const SDL_Point q = layout.Cell(x + 1 < 8 ? x + 1 : x - 1, y);
    EXPECT_GT(std::abs(c.Luma() - now.Mean(q.x, q.y, cell / 5).Luma()), 0.03) << "no checker";
  }

  // The king stood on (4,1) and now stands on (4,2).
  EXPECT_GT(CreamShare(was, layout.Cell(4, 1), cell), 0.15);
  EXPECT_LT(CreamShare(was, layout.Cell(4, 2), cell), 0.02);
  EXPECT_GT(CreamShare(now, layout.Cell(4, 2), cell), 0.15);
  EXPECT_LT(CreamShare(now, layout.Cell(4, 1), cell), 0.02);

  // The top bar's score label shows ink, and other ink than before.
  const SDL_Rect label = layout.ScoreLabel();
  ASSERT_GT(label.w, 10);
  double changed = 0, ink = 0;
  int n = 0;
  for (int y = label.y; y < label.y + label.h; ++y)
    for (int x = label.x; x < label.x + label.w; ++x, ++n) {
      const Color3 a = was.At(x, y), b = now.At(x, y);
      changed += std::abs(a.Luma() - b.Luma()) > 0.25;
      ink += b.Luma() > 0.7;
    }
  EXPECT_GT(ink / n, 0.01) << "no text in the score label";
  EXPECT_GT(changed / n, 0.01) << "the score label did not change";
}

// F3's figures (here by the script command that does the same) sit over
// the top left on a dark box, in pale yellow.
TEST_F(WindowEndToEnd, TheStatsOverlayShowsItsFiguresOverTheTopLeft) {
  const fs::path plain = RunScript("plain", std::string(kStart) + "wait 1\n");
  const fs::path shown = RunScript("shown", std::string(kStart) + "stats-overlay on\nwait 1\n");
  Shot without(plain), with(shown);
  ASSERT_TRUE(without.Loaded() && with.Loaded()) << IMG_GetError();
  auto yellowShare = [](const Shot& shot) {
    int yellow = 0, n = 0;
    for (int y = 4; y < 40; ++y)
      for (int x = 4; x < kWidth / 4; ++x, ++n) {
        const Color3 c = shot.At(x, y);
        yellow += c.r > 0.85 && c.g > 0.85 && c.b > 0.45 && c.b < 0.75;
      }
    return double(yellow) / n;
  };
  EXPECT_GT(yellowShare(with), 0.03);
  EXPECT_LT(yellowShare(without), 0.005);
}

// The share of a box's pixels that are bright and strongly coloured.
double ColourfulShare(const Shot& shot, SDL_Rect box) {
  int colourful = 0, n = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x, ++n) {
      const Color3 c = shot.At(x, y);
      const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
      colourful += hi > 0.45 && hi - lo > 0.3;
    }
  return n ? double(colourful) / n : 0;
}

double CreamShare(const Shot& shot, SDL_Rect box) {
  return CreamShare(shot, {box.x + box.w / 2, box.y + box.h / 2}, std::min(box.w, box.h));
}

TEST_F(WindowEndToEnd, AnIconStandsInTheBarAndTheOpenWheelShowsItsColouredDisc) {
  const fs::path closed = RunScript("closed", std::string(kStart) + "wait 0.5\n");
  const fs::path open =
      RunScript("open", std::string(kStart) + "give CpRook 0\ngive Roll 0\nwait 0.5\n");
  Shot before(closed), now(open);
  ASSERT_TRUE(before.Loaded() && now.Loaded()) << IMG_GetError();
  Layout layout;
  const SDL_Rect disc = layout.WheelDisc();
  ASSERT_GT(disc.w, 100);
  EXPECT_LT(ColourfulShare(before, disc), 0.05) << "no wheel before the roll";
  EXPECT_GT(ColourfulShare(now, disc), 0.4) << "the disc's sectors";
  const SDL_Rect icon = layout.FirstIcon();
  ASSERT_GT(icon.w, 20);
  EXPECT_LT(CreamShare(before, icon), 0.02) << "an empty bar";
  EXPECT_GT(CreamShare(now, icon), 0.15) << "the rook item's cream token";
}

TEST_F(WindowEndToEnd, ABarIconDraggedOntoTheBoardBecomesAPieceThere) {
  const fs::path shot = RunScript(
      "placed", std::string(kStart) + "give CpRook 0\nbar-drag 1 3 7\nwait 0.5\n");
  Shot now(shot);
  ASSERT_TRUE(now.Loaded()) << IMG_GetError();
  Layout layout;
  const int cell = layout.CellPixels();
  EXPECT_GT(CreamShare(now, layout.Cell(3, 7), cell), 0.15) << "a light rook on (3, 7)";
  EXPECT_LT(CreamShare(now, layout.FirstIcon()), 0.02) << "the icon is spent";
}

// The odd sizes the window is tried at, tall and wide.
const SDL_Point kOddSizes[] = {{449, 972}, {601, 1301}, {1080, 2340}};

class WindowAtOddSizes : public WindowEndToEnd, public ::testing::WithParamInterface<SDL_Point> {};

bool Near(Color3 a, Color3 b) {
  constexpr double kBy = 4 / 255.0;
  return std::abs(a.r - b.r) <= kBy && std::abs(a.g - b.g) <= kBy && std::abs(a.b - b.b) <= kBy;
}

// The longest run of one colour along a line of pixels from `from`, `steps` long.
int LongestRun(const Shot& shot, SDL_Point from, SDL_Point step, int steps, Color3 colour) {
  int longest = 0, run = 0;
  for (int k = 0; k < steps; ++k) {
    run = Near(shot.At(from.x + k * step.x, from.y + k * step.y), colour) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Between any two tiles of the board, below the top bar: no line of the
// camera's background (a seam), at sizes whose cells are fractional.
TEST_P(WindowAtOddSizes, NoSeamShowsBetweenTwoTiles) {
  const SDL_Point size = GetParam();
  const fs::path png = RunScript("board", std::string(kStart) + "clear-pieces\nwait 0.5\n", size.x, size.y);
  Shot shot(png);
  ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
  Layout layout(size.x, size.y);
  const int cell = layout.CellPixels();
  const SDL_Rect bar = layout.Named("UpperBar");
  const int left = layout.Cell(0, 0).x, right = layout.Cell(7, 0).x;
  const int bottom = layout.Cell(0, 0).y, top = bar.y + bar.h + 2;
  ASSERT_GT(bottom - top, 5 * cell);
  const Color3 bg = layout.Background();
  EXPECT_GT(LongestRun(shot, {1, bottom + cell}, {0, 1}, std::min(cell, size.y - bottom - cell - 1), bg), 0)
      << "the background shows below the board, in the colour looked for";
  // Each line between columns, and each between rows, a pixel either side.
  for (int column = 0; column < 7; ++column) {
    const int x = layout.Window(float(column) + 0.5f, 0).x;
    for (int dx = -2; dx <= 1; ++dx)
      EXPECT_LT(LongestRun(shot, {x + dx, top}, {0, 1}, bottom - top, bg), cell / 4)
          << "a seam right of column " << column << " at x " << x + dx;
  }
  for (int row = 0;; ++row) {
    const int y = layout.Window(0, float(row) + 0.5f).y;
    if (y < top) break;
    for (int dy = -2; dy <= 1; ++dy)
      EXPECT_LT(LongestRun(shot, {left, y + dy}, {1, 0}, right - left, bg), cell / 4)
          << "a seam above row " << row << " at y " << y + dy;
  }
}

// The pause window stands over the board dimmed by the blocker, not over
// a black screen.
TEST_P(WindowAtOddSizes, ThePauseWindowShowsTheBoardDimmedBehindIt) {
  const SDL_Point size = GetParam();
  const std::string start = std::string(kStart) + "clear-pieces\n";
  Shot plain(RunScript("plain", start + "wait 0.5\n", size.x, size.y));
  Shot paused(RunScript("paused", start + "click SettingsMenuButton\nwait 0.5\n", size.x, size.y));
  ASSERT_TRUE(plain.Loaded() && paused.Loaded()) << IMG_GetError();
  Layout layout(size.x, size.y);
  const int cell = layout.CellPixels();
  const SDL_Rect window = layout.Named("MenuUI");
  // Cells of the first two rows clear above the window.
  int row = 0;
  while (layout.Cell(0, row).y + cell / 4 >= window.y) ++row;
  for (const SDL_Point p : {layout.Cell(0, row), layout.Cell(3, row), layout.Cell(6, row + 1)}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    const double before = plain.Mean(p.x, p.y, cell / 5).Luma(), after = paused.Mean(p.x, p.y, cell / 5).Luma();
    EXPECT_GT(after, before * 0.45) << "the board shows";
    EXPECT_LT(after, before * 0.85) << "dimmed";
    const Color3 c = paused.Mean(p.x, p.y, cell / 5);
    EXPECT_GT(c.g, c.b + 0.05) << "still green";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowAtOddSizes, ::testing::ValuesIn(kOddSizes),
                         [](const ::testing::TestParamInfo<SDL_Point>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// The script's focus command puts SDL's own window event in its queue: the
// window's event pump takes it in and the running game opens its menu.
TEST_F(WindowEndToEnd, AWindowThatLosesTheFocusOpensThePauseWindow) {
  const fs::path scriptFile = dir_ / "focus.txt";
  std::ofstream(scriptFile) << kStart << "ai start\nwait 0.3\ndump\nfocus lost\ndump\n";
  const std::string command = std::string("'") + EG_BINARY + "' --seed 1 --window 270x585 --data-dir '" +
                              (dir_ / "data").string() + "' --script '" + scriptFile.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ASSERT_EQ(::pclose(pipe), 0);
  const size_t second = out.find('\n');
  ASSERT_NE(second, std::string::npos);
  const std::string before = out.substr(0, second), after = out.substr(second + 1);
  const std::string menuShown = R"({"name":"MenuUI","active":true,"visible":true)";
  EXPECT_NE(before.find(R"("timeScale":1)"), std::string::npos);
  EXPECT_EQ(before.find(menuShown), std::string::npos);
  EXPECT_NE(after.find(R"("timeScale":0)"), std::string::npos);
  EXPECT_NE(after.find(menuShown), std::string::npos);
}

TEST_F(WindowEndToEnd, ABadScriptFailsWithoutAScreenshot) {
  const fs::path scriptFile = dir_ / "bad.txt";
  std::ofstream(scriptFile) << "load Game\nfly to the moon\n";
  const fs::path png = dir_ / "bad.png";
  const std::string command = std::string("'") + EG_BINARY + "' --window 270x585 --data-dir '" +
                              (dir_ / "data").string() + "' --script '" + scriptFile.string() +
                              "' --screenshot '" + png.string() + "' 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(fs::exists(png));
}

// Played without any screen, the game would run on in memory, unseen.
TEST_F(WindowEndToEnd, WithNoScreenToShowThePlayerTheGameSaysSoAndStops) {
  const std::string command = std::string("timeout 30 '") + EG_BINARY + "' --data-dir '" +
                              (dir_ / "data").string() + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // timeout's 124 would mean it kept running
}

}  // namespace
}  // namespace eg
