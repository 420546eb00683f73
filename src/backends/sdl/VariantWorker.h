#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

#include "image/ExactVariants.h"
#include "backends/sdl/JobThread.h"
#include "backends/sdl/SpriteAtlas.h"

namespace eg {

// Makes the atlas's exact-size pictures on a thread of its own, so that a
// new size or look never holds up a frame: the frame asks, draws the art
// scaled meanwhile, and takes the picture a frame or two later. Only
// pixels are made here (the software renderer's exact textures, which SDL
// never sees); what a result was asked for is told by the name's serial
// and the key.
class VariantWorker {
 public:
  using Make = std::function<bool(SpriteTexture&)>;
  // Results not taken within this many frames are let go.
  static constexpr uint64_t kKeptFrames = 120;

  // The picture made for it, when it is done; true once, then it is the caller's.
  bool Take(uint64_t name, const VariantKey& key, SpriteTexture& out);
  // Asks for it to be made, unless it is on its way.
  void Ask(uint64_t name, const VariantKey& key, Make make);
  // Before each frame: what nobody took goes.
  void NextFrame(uint64_t frame);
  // Waits until every picture asked for is made.
  void Finish();

 private:
  // A name's serial and its key, in an order for the map.
  struct Id {
    uint64_t name = 0;
    VariantKey key;
    auto Tied() const {
      return std::make_tuple(name, key.width, key.height, key.corner, key.tint.r, key.tint.g,
                             key.tint.b, key.tint.a);
    }
    friend bool operator<(const Id& a, const Id& b) { return a.Tied() < b.Tied(); }
  };
  struct Done {
    SpriteTexture image;
    bool made = false;
    uint64_t frame = 0;  // the frame it was done by
  };
  void MakeOne(const Id& id, const Make& make);

  std::mutex mutex_;
  std::map<Id, Done> done_;
  std::set<Id> asked_;  // on its way
  uint64_t frame_ = 0;
  JobThread thread_;  // the first to go: its jobs hand pictures to done_
};

}  // namespace eg
