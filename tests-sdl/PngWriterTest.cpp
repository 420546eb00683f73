// Screenshots written by the game read back as the pixels they were.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "backends/sdl/PngWriter.h"

namespace eg {
namespace {

TEST(PngWriter, APictureReadsBackAsItsPixelsRowPitchAndAll) {
  constexpr int w = 37, h = 11,
                pitch = w * 4 + 12;  // rows with a gap after them, as a surface's may be
  // The bytes between rows start as 0xee and stay so. A row is 148 bytes of pixels in a pitch of
  // 160, so a writer that took rows as packed would shift each one after the first.
  std::vector<uint8_t> rgba(size_t(pitch * h), 0xee);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c)
        rgba[size_t(y * pitch + x * 4 + c)] = uint8_t(x * 7 + y * 13 + c * 61);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "eg-png-writer-test.png";
  std::string error;
  ASSERT_TRUE(PngWriter::Save(path.string(), rgba.data(), w, h, pitch, error)) << error;
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_TRUE(raw) << IMG_GetError();
  // The loader picks its own format; RGBA32 is the byte order r, g, b, a that was written.
  SDL_Surface* read = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->w, w);
  ASSERT_EQ(read->h, h);
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      wrong += static_cast<const uint8_t*>(read->pixels)[y * read->pitch + x] !=
               rgba[size_t(y * pitch + x)];
  EXPECT_EQ(wrong, 0);
  SDL_FreeSurface(read);
  std::filesystem::remove(path);
}

TEST(PngWriter, AFileThatCannotBeWrittenSaysSo) {
  // Exactly 2 by 2 pixels at a pitch of 8, so only the path is at fault in the first call.
  const std::vector<uint8_t> rgba(16, 255);
  std::string error;
  EXPECT_FALSE(PngWriter::Save("/nonexistent-folder/shot.png", rgba.data(), 2, 2, 8, error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
  EXPECT_FALSE(PngWriter::Save("/tmp/never.png", nullptr, 2, 2, 8, error));
}

}  // namespace
}  // namespace eg
