// Preloaded into the game by StartupBench: at the window's first present it
// writes the milliseconds since EG_SPAWNED_AT_NS (the monotonic clock when
// the benchmark spawned the process) to standard error and ends the
// process, so that start to first frame is timed from outside, the same way
// for any build of the game.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" void SDL_RenderPresent(void* renderer) {
  using Present = void (*)(void*);
  static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (real) real(renderer);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* spawned = std::getenv("EG_SPAWNED_AT_NS");
  const long long ns = now.tv_sec * 1000000000LL + now.tv_nsec - (spawned ? std::atoll(spawned) : 0);
  char line[64];
  const int n = std::snprintf(line, sizeof line, "first-present-ms %.3f\n", double(ns) / 1e6);
  if (n > 0) (void)!write(2, line, size_t(n));
  _exit(0);
}
