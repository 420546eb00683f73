/*
 * Draws three lines of timing figures in a dark box at the top left and returns that box. Draw
 * rewrites the strings through LinesFor only once enough new frames were shown, but asks the text
 * cache for their textures on each call. It measures first and paints after, as the box has to lie
 * under the text.
 */
#include "backends/sdl/StatsOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/FrameStats.h"
#include "backends/sdl/TextCache.h"

namespace eg {

std::array<std::string, 3> StatsOverlay::LinesFor(const FrameStats& stats) {
  char buffer[3][128];
  std::snprintf(buffer[0], sizeof buffer[0], "frames %llu   first frame %.0f ms   peak %.1f MB",
                static_cast<unsigned long long>(stats.FramesShown()), stats.FirstFrameMs(), FrameStats::PeakMemoryMb());
  auto figures = [](char* out, size_t size, const char* name, const FrameStats::Figures& f) {
    std::snprintf(out, size, "%s  median %.3f  p99 %.3f  worst %.3f ms", name, f.median, f.p99, f.worst);
  };
  figures(buffer[1], sizeof buffer[1], "logic  ", stats.Logic());
  figures(buffer[2], sizeof buffer[2], "drawing", stats.Drawing());
  return {buffer[0], buffer[1], buffer[2]};
}

PixelRect StatsOverlay::Draw(const FrameStats& stats, const PixelRect& area) {
  // The first call writes in any case; after that, lines written at frame 30 stand until 45 frames
  // are shown.
  if (!any_ || stats.FramesShown() >= written_ + kRefreshFrames) {
    lines_ = LinesFor(stats);
    written_ = stats.FramesShown();
    any_ = true;
  }
  // A height of 1080 gives 16 points and a margin of 8; under 704 it is 10 points.
  const int points = std::max(10, area.h / 64);
  const int margin = points / 2;
  int y = margin, width = 0;
  std::array<TextTexture*, 3> textures{};
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Null while the text is still on the worker: the line then takes no room. Earlier pointers
    // stay good, as the cache keeps what this frame used.
    textures[i] = texts_.Get(lines_[i], points, false, 0, 0);
    if (textures[i]) width = std::max(width, textures[i]->width);
  }
  int height = 0;
  for (const TextTexture* t : textures) height += t ? t->height : 0;
  // A dark box keeps the figures legible over any tile.
  const SDL_Rect box{0, 0, width + 2 * margin, height + 2 * margin};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 170);
  SDL_RenderFillRect(renderer_, &box);
  for (TextTexture* t : textures) {
    if (!t) continue;
    SDL_Texture* texture = texts_.Texture(*t);
    // The cached texture keeps its modulation between draws, so both are set each time.
    SDL_SetTextureColorMod(texture, 255, 255, 160);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect dst{margin, y, t->width, t->height};
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    y += t->height;
  }
  return {box.x, box.y, box.w, box.h};
}

}  // namespace eg
