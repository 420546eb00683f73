/*
 * Starts SDL video, SDL_ttf, the window, its renderer and the fonts in that order, each step
 * resting on those before it, and takes them down in reverse. A failed ASSERT returns from Open at
 * once, leaving the later members null, which is why Close checks each pointer.
 */
#include "SoftwareWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/sdl/FontFinder.h"
#include "backends/sdl/FontLibrary.h"

namespace eg {

SoftwareWindow::SoftwareWindow() = default;

SoftwareWindow::~SoftwareWindow() { Close(); }

void SoftwareWindow::Open(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_EQ(TTF_Init(), 0);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(window) << SDL_GetError();
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_TRUE(renderer) << SDL_GetError();
  FontFiles files;
  std::string error;
  ASSERT_TRUE(FontFinder::Find("", files, error)) << error;
  fonts = std::make_unique<FontLibrary>();
  ASSERT_TRUE(fonts->Load(files, error)) << error;
}

void SoftwareWindow::Close() {
  // The destructor often follows an explicit Close; both are null by then, and SDL is not quit
  // twice.
  if (!window && !fonts) return;
  fonts.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
  TTF_Quit();
  SDL_Quit();
}

}  // namespace eg
