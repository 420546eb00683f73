/*
 * Copies shared text to SDL's clipboard, answering None without video or on failure.
 */
#include "backends/sdl/SdlDevice.h"

#include <SDL.h>

namespace eg {

ShareWay SdlDevice::Share(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return ShareWay::None;
  return SDL_SetClipboardText(text.c_str()) == 0 ? ShareWay::Clipboard : ShareWay::None;
}

}  // namespace eg
