#pragma once
#include <memory>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;

namespace eg {

class FontLibrary;

// A hidden offscreen window with SDL's software renderer and the game's
// fonts, made as the backend makes them (no GL context behind it, whose
// driver leaks what it allocates), for tests of what draws with them.
class SoftwareWindow {
 public:
  SoftwareWindow();
  ~SoftwareWindow();
  // From a fixture's SetUp, under ASSERT_NO_FATAL_FAILURE.
  void Open(int width, int height);
  // Closes SDL too; what was made with the renderer or fonts must go first.
  void Close();

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FontLibrary> fonts;
};

}  // namespace eg
