#include "backends/sdl/VariantWorker.h"

namespace eg {

VariantWorker::VariantWorker() : thread_([this] { Run(); }) {}

VariantWorker::~VariantWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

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
    asked_[id] = true;
    jobs_.push_back({id, std::move(make)});
  }
  wake_.notify_one();
}

void VariantWorker::NextFrame(uint64_t frame) {
  std::lock_guard lock(mutex_);
  frame_ = frame;
  std::erase_if(done_, [&](const auto& d) { return d.second.frame + kKeptFrames < frame; });
}

void VariantWorker::Finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void VariantWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    Done done;
    done.made = job.make(done.image);
    lock.lock();
    busy_ = false;
    done.frame = frame_;
    asked_.erase(job.id);
    done_[job.id] = std::move(done);
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace eg
