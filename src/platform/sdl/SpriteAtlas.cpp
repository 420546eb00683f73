#include "platform/sdl/SpriteAtlas.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/sdl/ArtGenerator.h"
#include "platform/sdl/IconArt.h"

namespace eg {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, ArtGenerator& art, Log& log)
    : renderer_(renderer), art_(art), log_(log) {}

SpriteAtlas::~SpriteAtlas() {
  for (auto& [name, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (fill_.texture) SDL_DestroyTexture(fill_.texture);
}

SDL_Texture* SpriteAtlas::Upload(SDL_Renderer* renderer, const Pixmap& image) {
  if (image.Width() <= 0 || image.Height() <= 0) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image.Width(), image.Height());
  if (!t) return nullptr;
  const std::vector<uint8_t> bytes = image.ToRgba8();
  SDL_UpdateTexture(t, nullptr, bytes.data(), image.Width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

const SpriteTexture& SpriteAtlas::Get(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  const SpriteArt art = art_.Generate(name);
  SpriteTexture t;
  t.texture = Upload(renderer_, art.image);
  t.width = art.image.Width();
  t.height = art.image.Height();
  t.slice = art.slice;
  t.placeholder = art.placeholder;
  if (art.placeholder) log_.Write("Unknown sprite \"" + name + "\": drawing a placeholder");
  if (!t.texture) log_.Write("Cannot make a texture for \"" + name + "\": " + SDL_GetError());
  return textures_.emplace(name, t).first->second;
}

const SpriteTexture& SpriteAtlas::RoundedFill() {
  if (!fill_.texture) {
    const Pixmap image = IconArt::RoundedFill();
    fill_.texture = Upload(renderer_, image);
    fill_.width = image.Width();
    fill_.height = image.Height();
    fill_.slice = IconArt::kPanelCorner;
  }
  return fill_;
}

}  // namespace eg
