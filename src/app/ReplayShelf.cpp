/*
 * Keeps a folder of replay files: lists them, names new ones, and writes and removes them through
 * writer_. What is put there may not have reached the store yet, so ReadFile and NameFor ask the
 * writer as well. List sums up the files and remembers the sums in known_; Unkept picks from such
 * a list alone, and Prune removes what it picked.
 */
#include "app/ReplayShelf.h"

#include <algorithm>
#include <ctime>
#include <set>

#include "engine/ReplayReader.h"

namespace eg {

namespace {

// The length is compared first, as the subtraction would wrap around for a shorter string.
bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// writer_ works on *store_, so store_ must stay declared before it: made first, destroyed last.
ReplayShelf::ReplayShelf(std::shared_ptr<FileStore> store, FileWriter::Mode mode, size_t mostBytes)
    : store_(std::move(store)), writer_(*store_, mode), mostBytes_(mostBytes) {}

ReplayShelf::~ReplayShelf() { writer_.Flush(); }

bool ReplayShelf::Open(std::string& why) {
  if (FileStore::Problem p = store_->Open()) {
    why = *p;
    return false;
  }
  return true;
}

std::optional<std::string> ReplayShelf::ReadFile(const std::string& name) const {
  if (std::optional<FileWriter::Text> waiting = writer_.Latest(name)) return *waiting;
  FileRead read = store_->Read(name, ReplayReader::kMostFileBytes);
  if (!read.Ok()) return std::nullopt;
  return std::move(*read.text);
}

// A file that cannot be read or parsed still gets an entry, with no runs and a start of 0, which
// sorts it among the oldest.
KeptReplay ReplayShelf::Summary(const std::string& name) const {
  KeptReplay kept;
  kept.name = name;
  kept.crash = name.rfind("crash-", 0) == 0;
  const std::optional<std::string> bytes = ReadFile(name);
  if (!bytes) return kept;
  kept.bytes = bytes->size();
  std::string why;
  if (std::optional<Replay> r = ReplayReader::Read(*bytes, why, false)) {
    kept.startedAt = r->header.startedAt;
    kept.frames = r->frames;
    kept.closed = r->closed;
    kept.runs = std::move(r->runs);
  }
  return kept;
}

std::vector<KeptReplay> ReplayShelf::List() const {
  std::vector<KeptReplay> out;
  std::map<std::string, KeptReplay> seen;
  for (const std::string& name : store_->List()) {
    if (!EndsWith(name, kSuffix)) continue;
    auto known = known_.find(name);
    // The current file is summed up anew, since it still grows. Moving out of known_ does no harm:
    // the whole map is replaced below, which also forgets files that are gone.
    KeptReplay kept = known != known_.end() && name != current_ ? std::move(known->second) : Summary(name);
    seen[name] = kept;
    out.push_back(std::move(kept));
  }
  known_ = std::move(seen);
  std::sort(out.begin(), out.end(), [](const KeptReplay& a, const KeptReplay& b) {
    return a.startedAt != b.startedAt ? a.startedAt < b.startedAt : a.name < b.name;
  });
  return out;
}

// With twelve files of one run each and the best run in the oldest, the ten newest and the oldest
// stay, and the second oldest is returned.
std::vector<std::string> ReplayShelf::Unkept(const std::vector<KeptReplay>& kept, size_t mostBytes) {
  // The newest runs, and the best, name the files they are in.
  struct RunAt {
    int64_t startedAt;
    int32_t score;
    size_t file;
  };
  std::vector<RunAt> runs;
  for (size_t i = 0; i < kept.size(); ++i)
    for (const ReplayRun& r : kept[i].runs) runs.push_back({r.startedAt, r.score, i});
  std::set<size_t> keep;
  std::optional<size_t> best;
  int32_t bestScore = 0;
  // Only a higher score replaces the best, so among equals the first listed stays.
  for (const RunAt& r : runs)
    if (!best || r.score > bestScore) best = r.file, bestScore = r.score;
  std::sort(runs.begin(), runs.end(), [](const RunAt& a, const RunAt& b) { return a.startedAt > b.startedAt; });
  // Counts runs, not files: three recent runs in one file use up three of the ten places.
  for (size_t i = 0; i < runs.size() && i < kKeptRuns; ++i) keep.insert(runs[i].file);
  if (best) keep.insert(*best);
  size_t crashes = 0;
  // Goes from the end, where the newest are, so the latest crash files take the places.
  for (size_t i = kept.size(); i-- > 0;)
    if (kept[i].crash && crashes++ < kKeptCrashes) keep.insert(i);
  // Within the bound: the oldest go first, the best run's file last of all.
  size_t total = 0;
  for (size_t i : keep) total += kept[i].bytes;
  // The best run's file is passed over even here, so the total can stay above the bound.
  for (size_t i = 0; i < kept.size() && total > mostBytes; ++i)
    if (keep.count(i) && (!best || i != *best)) {
      keep.erase(i);
      total -= kept[i].bytes;
    }
  std::vector<std::string> out;
  for (size_t i = 0; i < kept.size(); ++i)
    if (!keep.count(i)) out.push_back(kept[i].name);
  return out;
}

void ReplayShelf::Prune(const std::string& current) {
  for (const std::string& name : Unkept(List(), mostBytes_))
    if (name != current) writer_.Remove(name);
  writer_.Commit();
}

void ReplayShelf::GiveRoomBack() {
  // This takes the current session's file too if it is listed, which is why the keeper clears
  // shelved_ before it calls.
  for (const KeptReplay& kept : List()) writer_.Remove(kept.name);
  writer_.Commit();
}

std::string ReplayShelf::NameFor(int64_t t) const {
  const std::time_t when = std::time_t(t);
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  std::string name = std::string(stamp) + kSuffix;
  // A second session in the same second gets the stamp with "-2", the next one "-3". The writer is
  // asked too, for names that are not on disk yet.
  for (int n = 2; store_->Exists(name) || writer_.Latest(name); ++n)
    name = std::string(stamp) + "-" + std::to_string(n) + kSuffix;
  return name;
}

void ReplayShelf::Put(const std::string& name, std::string bytes) {
  writer_.Put(name, std::move(bytes));
  writer_.Commit();
}

void ReplayShelf::Flush() { writer_.Flush(); }

}  // namespace eg
