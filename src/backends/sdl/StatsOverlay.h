#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "image/PixelRect.h"

typedef struct SDL_Renderer SDL_Renderer;

namespace eg {

class FrameStats;
class TextCache;

// The frame figures of --stats over the top left of the game (F3): frames,
// start-up time and peak memory, then game logic and drawing as median,
// p99 and worst. The lines are written anew a few times a second, so the
// text cache does not rasterise new ones every frame.
class StatsOverlay {
 public:
  static constexpr int kRefreshFrames = 15;

  StatsOverlay(SDL_Renderer* renderer, TextCache& texts) : renderer_(renderer), texts_(texts) {}

  // The box drawn over, in the game area's pixels.
  PixelRect Draw(const FrameStats& stats, const PixelRect& area);
  const std::array<std::string, 3>& Lines() const { return lines_; }

  static std::array<std::string, 3> LinesFor(const FrameStats& stats);

 private:
  SDL_Renderer* renderer_;
  TextCache& texts_;
  std::array<std::string, 3> lines_;
  uint64_t written_ = 0;  // the frame count the lines were written at
  bool any_ = false;
};

}  // namespace eg
