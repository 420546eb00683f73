#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;

namespace eg {

class ArtGenerator;
class Log;
class Pixmap;

struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  int slice = 0;
  bool placeholder = false;
};

// Textures of the sprite names, painted on first use and kept. A name
// outside the scheme gets the placeholder and one line in the log.
class SpriteAtlas {
 public:
  SpriteAtlas(SDL_Renderer* renderer, ArtGenerator& art, Log& log);
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;
  ~SpriteAtlas();

  const SpriteTexture& Get(const std::string& name);
  // The sprite resampled to exactly this many pixels, so that drawing it is
  // a plain copy (the software renderer's slow path is scaling). Null when
  // the size is larger than the art. A few sizes per name are kept.
  const SpriteTexture* Sized(const std::string& name, int width, int height);
  const SpriteTexture& RoundedFill();
  size_t Count() const { return textures_.size(); }

  static SDL_Texture* Upload(SDL_Renderer* renderer, const Pixmap& image);

 private:
  SDL_Renderer* renderer_;
  ArtGenerator& art_;
  Log& log_;
  static constexpr size_t kSizesPerName = 2;
  struct Entry {
    SpriteTexture base;
    std::vector<uint8_t> rgba;        // the art, kept for resampling
    std::vector<SpriteTexture> sized;  // most recently made last
  };
  Entry& Find(const std::string& name);
  std::unordered_map<std::string, Entry> textures_;
  SpriteTexture fill_;
};

}  // namespace eg
