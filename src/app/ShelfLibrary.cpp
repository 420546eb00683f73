/*
 * Turns the replay files on a shelf into a list of runs, and a chosen run back into its file and
 * number. Runs() builds the ids, and Watch() and Save() take them apart again with Parse(), so the
 * two sides must keep the same "FILE#N" form. The work itself is left to the actions given at
 * construction; a missing one makes its call do nothing.
 */
#include "app/ShelfLibrary.h"

#include <algorithm>
#include <charconv>

#include "app/ReplayShelf.h"

namespace eg {

ShelfLibrary::ShelfLibrary(ReplayShelf& shelf, std::string current, Actions actions)
    : shelf_(shelf), current_(std::move(current)), actions_(std::move(actions)) {}

std::vector<KeptRun> ShelfLibrary::Runs() {
  std::vector<KeptRun> all;
  for (const KeptReplay& file : shelf_.List())
    for (size_t i = 0; i < file.runs.size(); ++i) {
      const ReplayRun& r = file.runs[i];
      all.push_back({file.name + "#" + std::to_string(i + 1), r.score, r.startedAt, r.gameSeconds});
    }
  std::stable_sort(all.begin(), all.end(), [](const KeptRun& a, const KeptRun& b) { return a.startedAt > b.startedAt; });
  // The first of equal scores wins, and the list is sorted by now, so a tie goes to the newest
  // run.
  const auto best = std::max_element(all.begin(), all.end(),
                                     [](const KeptRun& a, const KeptRun& b) { return a.score < b.score; });
  std::vector<KeptRun> shown(all.begin(), all.begin() + long(std::min(all.size(), ReplayShelf::kKeptRuns)));
  // The best run is added only when it is too old for the part already copied, so it never appears
  // twice.
  if (best != all.end() && best - all.begin() >= long(ReplayShelf::kKeptRuns)) shown.push_back(*best);
  return shown;
}

bool ShelfLibrary::Parse(const std::string& id, std::string& file, int& run) {
  // The last '#' splits the id, so a file name may contain one: "a#b#3" is run 3 of "a#b".
  const size_t hash = id.rfind('#');
  if (hash == std::string::npos || hash == 0) return false;
  const char* end = id.data() + id.size();
  const auto [ptr, ec] = std::from_chars(id.data() + hash + 1, end, run);
  // Refuses "a#", "a#2x" and "a#0"; run may have been written even then, file has not.
  if (ec != std::errc() || ptr != end || run < 1) return false;
  file = id.substr(0, hash);
  return true;
}

void ShelfLibrary::Watch(const std::string& id) {
  std::string file;
  int run = 0;
  if (actions_.watch && Parse(id, file, run)) actions_.watch(file, run);
}

void ShelfLibrary::Save(const std::string& id) {
  std::string file;
  int run = 0;
  if (!actions_.save) return;
  // An empty id means the whole file of the session being played.
  if (id.empty()) {
    // What is on the shelf now, up to its last chunk.
    shelf_.Flush();
    actions_.save(current_, 0);
  } else if (Parse(id, file, run)) {
    actions_.save(file, run);
  }
}

void ShelfLibrary::OpenFile() {
  if (actions_.openFile) actions_.openFile();
}

}  // namespace eg
