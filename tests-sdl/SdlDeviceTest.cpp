// The desktop's device: a share is a copy to the clipboard.
#include "backends/sdl/SdlDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace eg {
namespace {

TEST(SdlDevice, AShareCopiesTheTextToTheClipboardOnceVideoIsStartedAndGoesNowhereBefore) {
  SdlDevice device;
  EXPECT_EQ(device.Share("early"), ShareWay::None);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const std::string text = "I scored 137 in Endless Gambit (best 420, seed 3).";
  EXPECT_EQ(device.Share(text), ShareWay::Clipboard);
  char* pasted = SDL_GetClipboardText();
  EXPECT_EQ(std::string(pasted ? pasted : ""), text);
  SDL_free(pasted);
  SDL_Quit();
}

}  // namespace
}  // namespace eg
