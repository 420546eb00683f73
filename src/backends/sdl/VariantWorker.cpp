/*
 * Runs picture jobs on one thread and passes results back under mutex_: an id is in asked_ while
 * under way, then in done_ until Take removes it or NextFrame lets it go.
 */
#include "backends/sdl/VariantWorker.h"

namespace eg {

bool VariantWorker::Take(uint64_t name, const VariantKey& key, SpriteTexture& out) {
  std::lock_guard lock(mutex_);
  const auto it = done_.find({name, key});
  if (it == done_.end()) return false;
  const bool made = it->second.made;
  if (made) out = std::move(it->second.image);
  done_.erase(it);
  // One that could not be made is asked for again, as a frame would make it again.
  return made;
}

void VariantWorker::Ask(uint64_t name, const VariantKey& key, Make make) {
  {
    std::lock_guard lock(mutex_);
    const Id id{name, key};
    if (asked_.count(id) || done_.count(id)) return;
    asked_.insert(id);
  }
  thread_.Run([this, id = Id{name, key}, make = std::move(make)] { MakeOne(id, make); });
}

void VariantWorker::NextFrame(uint64_t frame) {
  std::lock_guard lock(mutex_);
  frame_ = frame;
  // A result done in frame 10 is still there in frame 130 and goes in 131.
  std::erase_if(done_, [&](const auto& d) { return d.second.frame + kKeptFrames < frame; });
}

void VariantWorker::Finish() { thread_.Finish(); }

void VariantWorker::MakeOne(const Id& id, const Make& make) {
  Done done;
  // Made without the lock, so Take and Ask do not wait for it. Both sets then change under one
  // lock, so Ask cannot find the id in neither and queue it twice.
  done.made = make(done.image);
  std::lock_guard lock(mutex_);
  done.frame = frame_;
  asked_.erase(id);
  done_[id] = std::move(done);
}

}  // namespace eg
