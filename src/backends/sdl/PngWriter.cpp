/*
 * Checks the picture, opens the file and writes the rows through libpng, turning each failure into
 * a false result with a message.
 */
#include "backends/sdl/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace eg {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports a failure by a long jump out of the call that failed; the
// jump lands here, where nothing with a destructor lives.
bool WriteRows(std::FILE* file, const uint8_t* rgba, int w, int h, int pitch) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Both pointers are set before setjmp and not changed after it, so they still hold their values
  // when a later failure jumps back here to free them.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, rgba + size_t(y) * size_t(pitch));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool PngWriter::Save(const std::string& path, const uint8_t* rgba, int w, int h, int pitch,
                     std::string& error) {
  // A row needs four bytes a pixel: a width of 100 asks for a pitch of at least 400.
  if (!rgba || w <= 0 || h <= 0 || pitch < w * 4) {
    error = "no picture to save";
    return false;
  }
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  // Flushed here because the closer drops the result of fclose, and a full disk may show only when
  // buffered bytes go out.
  if (!WriteRows(file.get(), rgba, w, h, pitch) || std::fflush(file.get()) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace eg
