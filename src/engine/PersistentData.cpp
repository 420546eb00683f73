/*
 * Answers a read from the first of three layers that knows the file: a change the writer still
 * holds, the text remembered in known_, then the store. A change goes into the writer, then into
 * known_, and then ReportFailures takes out of known_ what can never be written. A blocked name,
 * or saving being off, bypasses known_. EndFrame, HandOver and Flush drive the writer, report its
 * failures and then run the callbacks left with WhenWritten, which may ask for more writes. A
 * rename of a file whose text is not known goes straight to the store, after a flush that keeps
 * the order of changes.
 */
#include "engine/PersistentData.h"

#include <iterator>
#include <set>
#include <utility>

#include "engine/DiskFileStore.h"
#include "engine/Log.h"
#include "engine/MemoryFileStore.h"

namespace eg {

namespace {

constexpr int kMaxSetAsides = 10000;

std::shared_ptr<FileStore> StoreFor(const std::string& dir) {
  if (dir.empty()) return std::make_shared<MemoryFileStore>();
  return std::make_shared<DiskFileStore>(dir);
}

}  // namespace

// The store is chosen from dir_, not from the parameter, which has been moved from by then. This
// relies on dir_ being declared before store_, and store_ before writer_, which is built on it.
PersistentData::PersistentData(std::string dir, Log* log, Writes writes,
                               std::shared_ptr<FileStore> store)
    : dir_(std::move(dir)),
      log_(log),
      store_(store ? std::move(store) : StoreFor(dir_)),
      writer_(*store_, writes) {
  Open();
}

// What still waits cannot be told: those it would tell may be gone.
PersistentData::~PersistentData() {
  waiters_.clear();
  Flush();
}

void PersistentData::Open() {
  if (FileStore::Problem why = store_->Open()) {
    savingOff_ = true;
    writer_.Hold();
    CannotSave("the data folder \"" + dir_ + "\" " + *why, "the data folder " + *why);
    return;
  }
  // The read with a limit of 0 is made only for its problem text, which later refusals give as the
  // reason.
  for (const std::string& name : store_->BlockedNames())
    blocked_.insert_or_assign(name, store_->Read(name, 0).problem);
}

bool PersistentData::Blocked(std::string_view fileName) const {
  return blocked_.find(fileName) != blocked_.end();
}

std::vector<std::string> PersistentData::BlockedNames() const {
  std::vector<std::string> names;
  for (const auto& [name, why] : blocked_) names.push_back(name);
  return names;
}

void PersistentData::CannotWrite(const std::string& fileName, const std::string& why) {
  // failedFiles_ is shared with the passing failures in ReportFailures, so a name gets one
  // message, whichever kind of failure came first.
  if (!failedFiles_.insert(fileName).second) return;
  CannotSave("could not write \"" + PathOf(fileName) + "\" (" + why +
                 "); nothing can be written under that name, and the other files are still saved",
             "a file could not be written (" + why + ")");
}

void PersistentData::CannotSave(const std::string& detail, const std::string& brief) {
  // Only the first problem sets saveProblem_ and notice_ and raises the alert; later ones go to
  // the log as plain lines.
  if (!saveProblem_.empty()) {
    Write(detail);
    return;
  }
  saveProblem_ = detail;
  notice_ = brief;
  if (log_) log_->Alert("Progress cannot be saved: " + detail);
}

std::optional<std::string> PersistentData::TakeNotice() {
  if (notice_.empty() || noticeTaken_) return std::nullopt;
  noticeTaken_ = true;
  return notice_;
}

void PersistentData::Write(const std::string& line) const {
  if (log_) log_->Write(line);
}

std::string PersistentData::PathOf(std::string_view fileName) const {
  return store_->Where(fileName);
}

bool PersistentData::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

// A blocked name is read from the disk: what holds it is none of the game's.
const FileWriter::Text* PersistentData::Known(std::string_view fileName) const {
  // A null result means nothing is known and the store must be asked. A pointer to an empty Text
  // means the file is known to be gone, so the two must not be confused.
  if (savingOff_ || Blocked(fileName)) return nullptr;
  const auto it = known_.find(fileName);
  return it == known_.end() ? nullptr : &it->second;
}

void PersistentData::Learn(std::string_view fileName, FileWriter::Text text) const {
  if (savingOff_ || Blocked(fileName)) return;
  known_.insert_or_assign(std::string(fileName), std::move(text));
}

void PersistentData::Forget(std::string_view fileName) const {
  if (const auto it = known_.find(fileName); it != known_.end()) known_.erase(it);
}

FileRead PersistentData::Read(std::string_view fileName) const {
  if (!IsPlainFileName(fileName)) return FileRead::Refused("not a file of the data folder");
  // Two levels of optional: the outer one is empty when the writer holds no change for the name,
  // the inner one when the latest change leaves no file there.
  std::optional<FileWriter::Text> latest = writer_.Latest(fileName);
  if (!latest)
    if (const FileWriter::Text* known = Known(fileName)) latest = *known;
  if (latest) {
    if (!*latest) return FileRead::Missing();
    FileRead read;
    read.text = **latest;
    return read;
  }
  FileRead read = store_->Read(fileName, kReadLimit);
  // A file that is there but could not be read is not remembered, so the next read tries the store
  // again.
  if (read.Ok() || read.missing) Learn(fileName, read.text);
  return read;
}

bool PersistentData::Exists(std::string_view fileName) const {
  if (!IsPlainFileName(fileName)) return false;
  if (const auto latest = writer_.Latest(fileName)) return latest->has_value();
  if (const FileWriter::Text* known = Known(fileName)) return known->has_value();
  const bool exists = store_->Exists(fileName);
  // Only absence can be learned here: a file that exists has contents this check did not read.
  if (!exists) Learn(fileName, std::nullopt);
  return exists;
}

std::optional<std::string> PersistentData::ReadAllText(std::string_view fileName) const {
  return Read(fileName).text;
}

std::optional<std::vector<std::string>> PersistentData::ReadAllLines(
    std::string_view fileName) const {
  auto text = ReadAllText(fileName);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

std::vector<std::string> PersistentData::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  // "a\r\nb\n\nc" gives "a", "b", "" and "c": the "\n" after "\r" is skipped as part of the same
  // line end, and the last piece is added because start is still short of the end. Empty text
  // gives no lines.
  size_t start = 0;
  // Each line is made whole from its span: the catalogs read hundreds.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool PersistentData::Delete(std::string_view fileName) {
  if (!IsPlainFileName(fileName) || Blocked(fileName)) return false;
  // Asked before the removal, since afterwards reads already see the file as gone.
  const bool existed = Exists(fileName);
  writer_.Remove(fileName);
  Learn(fileName, std::nullopt);
  ReportFailures();
  return existed;
}

bool PersistentData::WriteAllText(std::string_view fileName, std::string_view text) {
  if (!IsPlainFileName(fileName)) {
    Write("Refused to write \"" + std::string(fileName) + "\": not a file of the data folder");
    return false;
  }
  // With saving off a blocked name is not refused here: the text still goes to the writer, and
  // Accepted returns false.
  if (const auto it = blocked_.find(fileName); it != blocked_.end() && !savingOff_) {
    CannotWrite(it->first, it->second);
    return false;
  }
  writer_.Put(fileName, std::string(text), stageProbe);
  // Must come before Accepted: ReportFailures may forget this name after a lasting failure, and
  // learning the text afterwards would bring back contents the disk does not hold.
  Learn(fileName, std::string(text));
  return Accepted(fileName);
}

// Outside AtOnce mode true is no proof of a write, only that saving is on; a later failure comes
// out through ReportFailures.
bool PersistentData::Accepted(std::string_view fileName) {
  ReportFailures();
  if (savingOff_) return false;
  // Written at once, a change that reads still give is one that failed.
  return writer_.GetMode() != Writes::AtOnce || !writer_.Latest(fileName);
}

bool PersistentData::Rename(std::string_view from, std::string_view to) {
  if (!IsPlainFileName(from) || !IsPlainFileName(to) || Blocked(from)) return false;
  if (const auto it = blocked_.find(to); it != blocked_.end() && !savingOff_) {
    CannotWrite(it->first, it->second);
    return false;
  }
  std::optional<FileWriter::Text> latest = writer_.Latest(from);
  if (!latest)
    if (const FileWriter::Text* known = Known(from)) latest = *known;
  // With the contents at hand the rename can queue behind earlier changes, and both names are
  // learned at once. A file known to be gone fails here without asking the disk.
  if (latest) {
    if (!*latest) return false;
    writer_.Rename(from, to, **latest, stageProbe);
    Learn(to, **latest);
    Learn(from, std::nullopt);
    return Accepted(to);
  }
  if (savingOff_ || store_->Read(from, 0).missing) return false;
  // Only on the disk, so unknown to reads: everything before it first, then
  // the rename at once. A start's recovery and a file set aside come here.
  Flush();
  // The store's rename passes by the writer and known_, so whatever was remembered under either
  // name would be stale. If the rename fails, this costs only another read.
  Forget(from);
  Forget(to);
  if (const FileStore::Problem why = store_->Rename(from, to, stageProbe)) {
    Write("Could not rename \"" + PathOf(from) + "\" to \"" + std::string(to) + "\" (" + *why + ")");
    return false;
  }
  return true;
}

std::vector<std::string> PersistentData::FileNames() const {
  std::vector<std::string> candidates = store_->List();
  const std::vector<std::string> touched = writer_.Touched();
  candidates.insert(candidates.end(), touched.begin(), touched.end());
  std::set<std::string> names;
  // Exists drops a file on the disk that waits to be deleted and keeps one that so far only waits
  // to be written; the set sorts the names and merges those found in both lists.
  for (const std::string& name : candidates)
    if (name != DiskFileStore::kLockFileName && Exists(name)) names.insert(name);
  return {names.begin(), names.end()};
}

void PersistentData::RemoveAbandonedTemporaries(std::string_view prefix) {
  // FileNames returns its own list, so deleting inside the loop does not disturb it.
  for (const std::string& name : FileNames())
    if (name.starts_with(prefix) && DiskFileStore::IsAbandoned(name)) Delete(name);
}

// No lines make an empty file, which ReadAllLines gives back as no lines. A line that itself holds
// a line break comes back as several.
bool PersistentData::WriteAllLines(std::string_view fileName, const std::vector<std::string>& lines,
                                   std::string_view lineEnd) {
  std::string text;
  for (const auto& l : lines) {
    text += l;
    text += lineEnd;
  }
  return WriteAllText(fileName, text);
}

std::optional<std::string> PersistentData::SetAside(std::string_view fileName, std::string& why,
                                                    const std::string* copy,
                                                    std::string_view family) {
  if (savingOff_) {
    why = "nothing can be written to the data folder";
    return std::nullopt;
  }
  // If "x.unreadable-1" is taken, "x.unreadable-2" is tried next. Only the first free name is
  // used: when writing there fails, the search ends, and why is set only on failure.
  for (int n = 1; n <= kMaxSetAsides; ++n) {
    const std::string aside =
        std::string(family.empty() ? fileName : family) + ".unreadable-" + std::to_string(n);
    if (Blocked(aside) || !Read(aside).missing) continue;  // a file, a folder, anything: taken
    if (copy ? WriteAllText(aside, *copy) : MoveAside(fileName, aside)) return aside;
    why = "it could not be written";
    return std::nullopt;
  }
  why = "every name for it is taken";
  return std::nullopt;
}

// A file the game knows moves among the writes; anything else (a folder,
// a file it could not read) at once, after what waits.
bool PersistentData::MoveAside(std::string_view from, const std::string& to) {
  // A blocked name skips this part because Rename would refuse it, though setting aside what holds
  // the name is the very purpose here.
  if (!Blocked(from)) {
    std::optional<FileWriter::Text> latest = writer_.Latest(from);
    if (!latest)
      if (const FileWriter::Text* known = Known(from)) latest = *known;
    if (latest) return Rename(from, to);
  }
  Flush();
  Forget(from);
  Forget(to);
  if (const FileStore::Problem why = store_->MoveAside(from, to)) {
    Write("Could not rename \"" + PathOf(from) + "\" to \"" + to + "\" (" + *why + ")");
    return false;
  }
  // The block travels with the thing that caused it: the old name can be written again, and the
  // new one is refused from now on.
  if (const auto it = blocked_.find(from); it != blocked_.end()) {
    blocked_.insert_or_assign(to, it->second);
    blocked_.erase(it);
  }
  return true;
}

void PersistentData::WhenWritten(std::function<void(bool)> then) {
  // The waiter is tied to the newest change of any file, so call this right after the write it
  // depends on. In AtOnce mode the callback may run before this returns.
  waiters_.push_back({writer_.LastId(), std::move(then)});
  if (writer_.GetMode() == Writes::AtOnce) RunWhenWritten();
}

bool PersistentData::RunWhenWritten() {
  if (waiters_.empty()) return false;
  // The list is taken out first because a callback may call WhenWritten, and growing the vector
  // during the loop would invalidate it.
  std::vector<Waiter> waiting = std::exchange(waiters_, {});
  std::vector<Waiter> still;
  bool ran = false;
  for (Waiter& w : waiting) {
    const std::optional<bool> outcome = writer_.Outcome(w.change);
    // No outcome yet means neither written nor dropped, so the waiter is kept for a later round.
    if (!outcome) {
      still.push_back(std::move(w));
      continue;
    }
    w.then(*outcome);
    ran = true;
  }
  // The older ones first: a waiter added meanwhile goes behind them.
  still.insert(still.end(), std::make_move_iterator(waiters_.begin()),
               std::make_move_iterator(waiters_.end()));
  waiters_ = std::move(still);
  return ran;
}

// Callbacks get one round per frame: a waiter that one of them adds is left for a later call,
// unless the mode is AtOnce.
void PersistentData::EndFrame() {
  writer_.Commit();
  ReportFailures();
  // What counted on this frame's writes goes out with them.
  if (RunWhenWritten()) {
    writer_.Commit();
    ReportFailures();
  }
}

void PersistentData::HandOver() {
  writer_.HandOver();
  ReportFailures();
  if (RunWhenWritten()) {
    writer_.HandOver();
    ReportFailures();
  }
}

void PersistentData::Flush() {
  // A callback may write more, so this repeats until a round runs none. A callback that keeps
  // adding a new waiter could keep the loop going.
  do {
    writer_.Flush();
    ReportFailures();
  } while (RunWhenWritten());
}

void PersistentData::ReportFailures() {
  for (const FileWriter::Failure& failure : writer_.TakeFailures()) {
    // Told of every failure, before the once-per-name check below that limits only the messages.
    if (onWriteFailed) onWriteFailed(failure.name, failure.lasting);
    if (failure.lasting) {
      // What it would have made the disk hold, it does not: read it again.
      Forget(failure.name);
      if (!failure.from.empty()) Forget(failure.from);
      std::string blocker = failure.name;
      // A failed rename may be due to either name, so both are checked. If both are blocked the
      // message names the target, as it does when neither is.
      for (const std::string& name : {failure.from, failure.name})
        if (!name.empty() && store_->Blocked(name)) {
          blocked_.insert_or_assign(name, failure.why);
          blocker = name;
        }
      CannotWrite(blocker, failure.why);
      continue;
    }
    // A passing failure leaves known_ alone, so reads go on giving the new text while the disk has
    // the old.
    if (!failedFiles_.insert(failure.name).second) continue;
    CannotSave("could not write \"" + PathOf(failure.name) + "\" (" + failure.why +
                   "); the old file stays and the change is kept for this run",
               "a file could not be written (" + failure.why + ")");
  }
}

}  // namespace eg
