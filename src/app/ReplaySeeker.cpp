#include "app/ReplaySeeker.h"

#include <algorithm>

#include "app/ReplayGame.h"

namespace eg {

ReplaySeeker::ReplaySeeker(std::shared_ptr<const Replay> replay)
    : replay_(std::move(replay)), current_(std::make_unique<ReplayGame>(replay_)) {}

ReplaySeeker::~ReplaySeeker() = default;

void ReplaySeeker::SeekTo(uint64_t frame) {
  frame = std::min(frame, replay_->frames);
  if (frame < current_->Frame()) {
    // The latest kept game at or before the frame, else a new one.
    auto best = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if ((*it)->Frame() <= frame && (best == kept_.end() || (*it)->Frame() > (*best)->Frame())) best = it;
    std::unique_ptr<ReplayGame> from;
    if (best != kept_.end()) {
      from = std::move(*best);
      kept_.erase(best);
    } else {
      from = std::make_unique<ReplayGame>(replay_);
    }
    kept_.push_back(std::move(current_));
    current_ = std::move(from);
    // The earliest go first: a later seek back finds the new game there.
    if (kept_.size() > kKeptGames) {
      auto earliest = std::min_element(kept_.begin(), kept_.end(),
                                       [](const auto& a, const auto& b) { return a->Frame() < b->Frame(); });
      kept_.erase(earliest);
    }
  }
  current_->RunTo(frame);
}

}  // namespace eg
