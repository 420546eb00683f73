/*
 * Hands out recorded run listings one per call, oldest first, and flags calls beyond them.
 */
#include "app/RecordedLibrary.h"

namespace eg {

std::vector<KeptRun> RecordedLibrary::Runs() {
  if (listings.empty()) {
    unanswered_ = true;
    return {};
  }
  std::vector<KeptRun> runs = std::move(listings.front());
  listings.pop_front();
  return runs;
}

}  // namespace eg
