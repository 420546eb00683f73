/*
 * Answers share and motion queries from queues of recorded answers, with fixed replies once a
 * queue is empty.
 */
#include "app/ReplayDevice.h"

namespace eg {

ShareWay ReplayDevice::Share(const std::string&) {
  if (shares.empty()) {
    unanswered_ = true;
    return ShareWay::None;
  }
  const ShareWay way = shares.front();
  shares.pop_front();
  return way;
}

// Asking consumes an answer even though the method is const, hence the mutable queue.
bool ReplayDevice::PrefersReducedMotion() const {
  if (motions.empty()) {
    unanswered_ = true;
    return false;
  }
  const bool reduced = motions.front();
  motions.pop_front();
  return reduced;
}

}  // namespace eg
