#include "backends/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

namespace eg {
namespace {

// Read at its size in one go: grown a byte at a time, each face's copy
// would be kept at the next power of two (a third more, for as long as
// the window is open).
bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  out.resize(size_t(size));
  in.seekg(0);
  return bool(in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size)));
}

}  // namespace

namespace {

// Opening and closing a font touch the font engine's library, which all
// fonts share.
std::mutex& OpenLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

FontLibrary::~FontLibrary() {
  std::lock_guard lock(OpenLock());
  for (Open& o : open_) TTF_CloseFont(o.font);
}

void FontLibrary::CloseAll() {
  std::lock_guard lock(lock_);
  std::lock_guard opening(OpenLock());
  for (Open& o : open_) TTF_CloseFont(o.font);
  open_.clear();
}

void FontLibrary::Share(const FontLibrary& other) {
  regular_ = other.regular_;
  bold_ = other.bold_;
}

bool FontLibrary::Load(const FontFiles& files, std::string& error) {
  std::vector<uint8_t> regular, bold;
  if (!ReadFile(files.regular, regular)) {
    error = "Cannot read font " + files.regular;
    return false;
  }
  regular_ = std::make_shared<const std::vector<uint8_t>>(std::move(regular));
  bold_ = ReadFile(files.bold, bold) ? std::make_shared<const std::vector<uint8_t>>(std::move(bold))
                                     : regular_;
  std::lock_guard lock(lock_);
  if (!Get(32, false)) {
    error = std::string("Cannot open font: ") + TTF_GetError();
    return false;
  }
  return true;
}

TTF_Font* FontLibrary::Get(int pointSize, bool bold) {
  pointSize = std::max(pointSize, 1);
  for (auto it = open_.begin(); it != open_.end(); ++it)
    if (it->size == pointSize && it->bold == bold) {
      open_.splice(open_.begin(), open_, it);
      return it->font;
    }
  const std::shared_ptr<const std::vector<uint8_t>>& data = bold ? bold_ : regular_;
  if (!data || data->empty()) return nullptr;
  std::lock_guard lock(OpenLock());
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), int(data->size()));
  TTF_Font* font = TTF_OpenFontRW(rw, 1, pointSize);
  if (!font) return nullptr;
  open_.push_front({pointSize, bold, font});
  if (open_.size() > kMaxOpen) {
    TTF_CloseFont(open_.back().font);
    open_.pop_back();
  }
  return font;
}

float FontLibrary::LineHeightRatio() {
  if (lineRatio_ == 0) {
    std::lock_guard lock(lock_);
    TTF_Font* f = Get(100, false);
    lineRatio_ = f ? float(TTF_FontHeight(f)) / 100.0f : 1.17f;
  }
  return lineRatio_;
}

}  // namespace eg
