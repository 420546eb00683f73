// SDL events as the pump hands them to the engine: one pointer from the
// mouse or the first finger, and the application's pause and back.
#include "backends/sdl/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"

namespace eg {
namespace {

constexpr int kW = 200, kH = 400;

// Each test gets its own SDL session, window, engine and pump. Events are built by hand and given
// straight to Handle, so no real mouse, finger or window manager is needed. What a test reads from
// engine.input is checked after Frame, while pauses, back requests and the figures overlay are
// checked right after Handle.
class SdlEventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // As the backend makes a software window: no GL context behind it, whose
    // driver (Mesa's EGL) leaks what it allocates.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    pump = std::make_unique<SdlEventPump>(window);
    engine.onApplicationPause.Add([this](bool p) { pauses.push_back(p); });
  }
  // googletest runs this even when an ASSERT in SetUp has failed, so the renderer and window may
  // still be null. The pump was built on the window and goes before it, and SDL_Quit comes last.
  void TearDown() override {
    pump.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // SDL gives finger positions as fractions of the window, not pixels: x 0.25 in a window 200 wide
  // is pixel 50.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    pump->Handle(e, engine, area);
  }
  // Mouse positions are whole pixels, y down from the top. Motion and button events keep their
  // fields in different members of SDL's event union, so the type decides which is filled; a
  // button event is always the left button here.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which, e.motion.x = x, e.motion.y = y;
    } else {
      e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    pump->Handle(e, engine, area);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    pump->Handle(e, engine, area);
  }
  // Ends the events of a frame and runs it.
  void Frame() {
    pump->Pump(engine, area);
    engine.Frame(1.0 / 60);
  }

  Engine engine;
  // Where the game lies within the window, handed to the pump with each event; a test may change
  // it before sending any.
  PixelRect area{0, 0, kW, kH};
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlEventPump> pump;
  std::vector<bool> pauses;
};

TEST_F(SdlEventPumpTest, ASecondFingerNeitherMovesNorEndsTheDrag) {
  // 0.75 of 400 is 300 pixels down from the top, which the engine sees as 400 - 300 = 100 up from
  // the bottom.
  Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f);
  Frame();
  EXPECT_TRUE(engine.input.PressedThisFrame());
  EXPECT_FLOAT_EQ(engine.input.PointerPosition().x, 50);
  EXPECT_FLOAT_EQ(engine.input.PointerPosition().y, 100);  // y up from the bottom

  // The second finger goes down, moves and lifts while the first is still held. The pointer must
  // stay at x 50 and held, with no second press and no release.
  Finger(SDL_FINGERDOWN, 2, 0.9f, 0.1f);
  Frame();
  EXPECT_FALSE(engine.input.PressedThisFrame());
  Finger(SDL_FINGERMOTION, 2, 0.8f, 0.2f);
  Finger(SDL_FINGERUP, 2, 0.8f, 0.2f);
  Frame();
  EXPECT_FALSE(engine.input.GetPointerUp());
  EXPECT_TRUE(engine.input.GetPointerHeld());
  EXPECT_FLOAT_EQ(engine.input.PointerPosition().x, 50);

  // The first finger still owns the drag after the other has gone: 0.5 of 200 moves the pointer to
  // 100, and only its own lifting ends the press.
  Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
  Frame();
  EXPECT_FLOAT_EQ(engine.input.PointerPosition().x, 100);
  Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
  Frame();
  EXPECT_TRUE(engine.input.GetPointerUp());
}

TEST_F(SdlEventPumpTest, TheMouseDrivesThePointerAndMouseEventsMadeFromTouchAreIgnored) {
  // SDL marks mouse events it makes out of touches with this id. The finger events already drive
  // the pointer, so taking these too would count one touch twice.
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 380, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_FALSE(engine.input.PressedThisFrame());
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 380);
  Frame();
  EXPECT_TRUE(engine.input.PressedThisFrame());
  EXPECT_FLOAT_EQ(engine.input.PointerPosition().y, 20);
  Mouse(SDL_MOUSEMOTION, 60, 300);
  Mouse(SDL_MOUSEMOTION, 70, 290);  // moves within a frame merge into the last
  Frame();
  EXPECT_FLOAT_EQ(engine.input.PointerPosition().x, 70);
  Mouse(SDL_MOUSEBUTTONUP, 70, 290);
  Frame();
  EXPECT_TRUE(engine.input.GetPointerUp());
}

TEST_F(SdlEventPumpTest, PointsInTheLetterboxBarsMapIntoTheGameArea) {
  // The bar's width comes off x, 60 - 50 = 10, and y is turned over within the area's height, 400
  // - 100 = 300.
  area = {50, 0, 100, 400};  // bars of 50 pixels left and right
  Mouse(SDL_MOUSEBUTTONDOWN, 60, 100);
  Frame();
  EXPECT_FLOAT_EQ(engine.input.PointerPosition().x, 10);
  EXPECT_FLOAT_EQ(engine.input.PointerPosition().y, 300);
}

// Four window events must leave just two entries in pauses, one true and one false, as the engine
// is told of changes and not of each event.
TEST_F(SdlEventPumpTest, FocusAndMinimisingPauseOnceAndResume) {
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_MINIMIZED);  // already paused: not raised again
  Window(SDL_WINDOWEVENT_RESTORED);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(SdlEventPumpTest, EscapeAsksToGoBackAndClosingQuits) {
  int backs = 0;
  engine.onBackRequested.Add([&] { ++backs; });
  // Zeroed, so repeat starts at 0 and the first Escape counts as a fresh press.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  pump->Handle(key, engine, area);
  key.key.repeat = 1;  // held down: once only
  pump->Handle(key, engine, area);
  EXPECT_EQ(backs, 1);
  EXPECT_FALSE(pump->QuitSeen());
  Window(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(pump->QuitSeen());
}

TEST_F(SdlEventPumpTest, F3ShowsAndHidesTheFrameFigures) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F3;
  pump->Handle(key, engine, area);
  EXPECT_TRUE(engine.stats.overlayShown);
  key.key.repeat = 1;  // held down: no flicker
  pump->Handle(key, engine, area);
  EXPECT_TRUE(engine.stats.overlayShown);
  // A fresh press again, which turns the overlay off: shown, kept through the repeat, then hidden.
  key.key.repeat = 0;
  pump->Handle(key, engine, area);
  EXPECT_FALSE(engine.stats.overlayShown);
}

}  // namespace
}  // namespace eg
