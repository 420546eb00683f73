#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;

namespace eg {

class CompositeImage;
class FontLibrary;
class JobThread;

struct TextTexture {
  // With SDL's software renderer, made when first drawn through SDL (see
  // TextCache::Texture): the window's own pixels are drawn into from
  // `pixels` instead, and one copy of a label is enough.
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  std::shared_ptr<const CompositeImage> pixels;  // the software renderer's only
  // The last frame a draw asked for the texture made from the pixels.
  uint64_t textureUsed = 0;
};

// White text textures keyed by string, point size, weight, wrap width and
// alignment, tinted when drawn. The least recently used go first once the
// cache is full, so changing labels (countdowns) cannot grow it for ever;
// it holds a few screens' worth of what one screen shows (a screen of this
// game shows a few dozen labels, a small part of its area), and never
// drops a text drawn in the current frame.
class TextCache {
 public:
  static constexpr size_t kMaxEntries = 128;
  static constexpr size_t kMinPixels = 256 * 1024;
  static constexpr int kScreenShare = 8;  // at most an eighth of the screen's pixels
  // A texture made from a label's pixels goes when no draw asked for it in
  // this many frames (a label scaled for a moment, then drawn as it is).
  static constexpr uint64_t kIdleTextureFrames = 60;

  TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  // align: 0 left, 1 centre, 2 right (for wrapped lines); wrapWidth 0 keeps lines whole.
  // rim > 0 puts a black rim of that many pixels round the white letters,
  // in the same texture: a tint colours the letters and leaves the rim black.
  TextTexture* Get(const std::string& text, int pointSize, bool bold, int wrapWidth = 0, int align = 1,
                   int rim = 0);
  // The text's SDL texture, made now if it has none yet; null if it cannot be.
  SDL_Texture* Texture(TextTexture& tex);
  size_t Size() const { return entries_.size(); }
  size_t Pixels() const { return pixels_; }
  size_t MaxPixels() const { return maxPixels_; }
  uint64_t Rendered() const { return rendered_; }  // rasterisations so far
  // The budget for a screen of this size; set again on a resize.
  void SizeFor(int screenWidth, int screenHeight);
  // Called before each frame: what a frame draws stays until the next;
  // texts rendered on the worker since come in.
  void NextFrame();
  // With the software renderer: from now on, while deferring, a text not
  // made yet is rendered on a thread of its own with these fonts (a
  // library of their own), and drawn from a frame after.
  void MakeOnWorker(FontLibrary& fonts);
  // Whether this frame may do without a text not made yet (a new scene's
  // first frames, which are not shown until complete).
  void SetDefers(bool defers) { defers_ = defers; }
  // Whether this frame found every text it asked for.
  bool AllThere() const { return missed_ == 0; }

 private:
  struct Entry {
    std::string key;
    TextTexture tex;
    uint64_t used = 0;  // the last frame it was drawn in
  };
  static TextTexture Render(SDL_Renderer* renderer, bool keepPixels, FontLibrary& fonts,
                            const std::string& text, int pointSize, bool bold, int wrapWidth,
                            int align, int rim);
  TextTexture* Keep(const std::string& key, const TextTexture& tex);
  void Trim();
  void DropIdleTextures();
  static void Prepare(SDL_Texture* t);

  SDL_Renderer* renderer_;
  bool keepPixels_ = false;  // the software renderer's: see TextTexture
  FontLibrary& fonts_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  size_t pixels_ = 0;
  size_t maxPixels_ = kMinPixels;
  uint64_t frame_ = 1;
  uint64_t rendered_ = 0;
  std::string key_;  // reused to look up without allocating
  FontLibrary* workerFonts_ = nullptr;
  bool defers_ = false;
  bool workerFontsOpen_ = false;
  uint64_t missed_ = 0;
  std::unordered_set<std::string> asked_;  // on the worker
  std::mutex madeMutex_;
  std::vector<std::pair<std::string, TextTexture>> made_;  // by the worker, for the next frame
  std::unique_ptr<JobThread> worker_;  // the first to go: its jobs hand texts to made_
};

}  // namespace eg
