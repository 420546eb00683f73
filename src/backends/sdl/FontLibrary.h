#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backends/sdl/FontFinder.h"

typedef struct _TTF_Font TTF_Font;

namespace eg {

// The two DejaVu faces kept in memory, opened at each point size on demand;
// a few sizes stay open.
class FontLibrary {
 public:
  static constexpr size_t kMaxOpen = 24;

  FontLibrary() = default;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  bool Load(const FontFiles& files, std::string& error);
  // The faces of another library, shared, with fonts of its own: a second
  // thread renders with them while the first renders with its own.
  void Share(const FontLibrary& other);
  // With Lock() held when more than one thread renders with this library's
  // fonts: a font is one thread's at a time.
  TTF_Font* Get(int pointSize, bool bold);
  std::mutex& Lock() { return lock_; }
  // Closes every font opened (they open again when asked for).
  void CloseAll();
  // Line height over point size, to size text by its line height.
  float LineHeightRatio();

 private:
  struct Open {
    int size;
    bool bold;
    TTF_Font* font;
  };
  std::shared_ptr<const std::vector<uint8_t>> regular_;
  std::shared_ptr<const std::vector<uint8_t>> bold_;
  std::list<Open> open_;  // most recently used first
  float lineRatio_ = 0;
  std::mutex lock_;
};

}  // namespace eg
