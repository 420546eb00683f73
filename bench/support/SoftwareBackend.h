#pragma once
// The window backend as the benchmarks time it: SDL's offscreen video
// driver and software renderer, dummy audio, no vsync, the game's art.
#include <cstdlib>
#include <memory>
#include <string>

#include "art/ArtGenerator.h"
#include "backends/sdl/SdlBackend.h"

namespace eg {

// The options of that window, width × height; the environment set for it
// before SDL starts (when the caller has not chosen otherwise).
inline SdlOptions SoftwareOptions(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlOptions options;
  options.windowWidth = width;
  options.windowHeight = height;
  options.renderDriver = "software";
  options.vsync = false;
  return options;
}

// Opens backend on engine and gives it art made from its glyphs; art must
// go after the backend, which draws with it.
inline bool OpenSoftwareBackend(Engine& engine, SdlBackend& backend, std::unique_ptr<ArtGenerator>& art,
                                std::string& error) {
  if (!backend.Open(engine, error)) return false;
  art = std::make_unique<ArtGenerator>(backend.Glyphs());
  backend.UseArt(*art);
  return true;
}

}  // namespace eg
