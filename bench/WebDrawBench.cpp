// The crowded board (bench/CrowdedBoard) drawn in the page by the browser
// backend on every animation frame, as the window's DrawBench draws it:
// only the drawing is timed, up to the pixels (the canvas rasters after
// the script is done with a frame). The page bench.html sets the mode and
// sums up the times the backend reports: the board standing still, the
// same drawn whole every frame (as when the view glides), and the game
// running between the frames (pieces travel, countdowns tick, the
// opponent stopped; the steps are not timed).
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CrowdedBoard.h"
#include "art/ArtGenerator.h"
#include "image/Letterbox.h"
#include "backends/web/PageCanvas.h"
#include "backends/web/WebBackend.h"

// 0: still, 1: drawn whole, 2: running. A page that draws whole every
// frame anyway has no redrawAll.
EM_JS(int, eg_bench_mode, (), { return Module.benchMode || 0; });
EM_JS(void, eg_bench_redraw_all, (), {
  if (EgCanvas.redrawAll) EgCanvas.redrawAll();
});

namespace {

struct Bench {
  eg::Engine* engine = nullptr;
  eg::WebBackend* backend = nullptr;
};

void DrawFrame(void* bench) {
  auto& b = *static_cast<Bench*>(bench);
  const int mode = eg_bench_mode();
  if (mode == 1) eg_bench_redraw_all();
  if (mode == 2) b.engine->Frame(1.0 / 60.0);
  b.backend->Draw(*b.engine);
}

}  // namespace

int main() {
  eg::PageCanvas canvas;
  if (!canvas.Open("#canvas")) return 1;
  const eg::PixelRect size = canvas.Fit();
  const eg::PixelRect area = eg::Letterbox::GameArea(size.w, size.h);
  std::printf("draw-bench: the crowded board at %dx%d\n", area.w, area.h);
  eg::CrowdedBoard board(area.w, area.h);
  eg::Engine& engine = board.game->engine();
  eg::WebBackend backend;
  std::string error;
  if (!backend.Open(engine, error)) {
    std::fprintf(stderr, "draw-bench: %s\n", error.c_str());
    return 1;
  }
  eg::ArtGenerator art(backend.Glyphs());
  backend.UseArt(art);
  backend.TimeRaster(true);
  Bench bench{&engine, &backend};
  emscripten_set_main_loop_arg(DrawFrame, &bench, 0, EM_TRUE);
}
