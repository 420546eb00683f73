/*
 * Answers the run list, telling the tap even when no library is installed.
 */
#include "engine/RunLibrary.h"

#include "engine/InputTap.h"

namespace eg {

std::vector<KeptRun> RunLibraryAgent::Runs() {
  std::vector<KeptRun> runs = library_ ? library_->Runs() : std::vector<KeptRun>{};
  if (tap_) tap_->Listed(runs);
  return runs;
}

}  // namespace eg
