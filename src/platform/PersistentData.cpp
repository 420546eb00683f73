/*
 * Keeps named texts in one folder, or in a map in memory when the folder's name is empty. The
 * public calls that take a file name check it first, then choose between the two stores. Writes to
 * disk go through WriteFileAtomically, which fills a temporary file and renames it over the
 * target, so a reader finds either the old text or the new one. Temporaries left by processes that
 * have ended are found by the process number in their names.
 */
#include "platform/PersistentData.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace eg {

namespace fs = std::filesystem;

PersistentData::PersistentData(std::string dir, Log* log) : dir_(std::move(dir)), log_(log) {}

std::string PersistentData::PathOf(std::string_view fileName) const {
  return dir_ + "/" + std::string(fileName);
}

bool PersistentData::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A separator could lead out of the folder, and a zero byte would cut the path short where it is
  // passed on as a C string.
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

bool PersistentData::Exists(std::string_view fileName) const {
  if (!IsPlainFileName(fileName)) return false;
  if (dir_.empty()) return memory_.find(fileName) != memory_.end();
  std::error_code ec;
  // With an error code nothing is thrown; a path that cannot be looked up counts as absent.
  return fs::is_regular_file(PathOf(fileName), ec);
}

bool PersistentData::Delete(std::string_view fileName) const {
  if (!IsPlainFileName(fileName)) return false;
  if (dir_.empty()) {
    auto it = memory_.find(fileName);
    if (it == memory_.end()) return false;
    memory_.erase(it);
    return true;
  }
  std::error_code ec;
  // False also when there was no such file, as in the memory branch.
  return fs::remove(PathOf(fileName), ec);
}

std::optional<std::string> PersistentData::ReadAllText(std::string_view fileName) const {
  if (!IsPlainFileName(fileName)) return std::nullopt;
  if (dir_.empty()) {
    auto it = memory_.find(fileName);
    if (it == memory_.end()) return std::nullopt;
    return it->second;
  }
  return ReadWholeFile(PathOf(fileName));
}

std::optional<std::vector<std::string>> PersistentData::ReadAllLines(
    std::string_view fileName) const {
  auto text = ReadAllText(fileName);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

// Ends a line at "\n", "\r" or "\r\n": "a\r\nb\n\nc" gives "a", "b", "" and "c". A line end at the
// very end of the text adds no empty line after it.
std::vector<std::string> PersistentData::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is cleared before the next line is
      // gathered.
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

bool PersistentData::WriteAllText(std::string_view fileName, std::string_view text) const {
  if (!IsPlainFileName(fileName)) {
    if (log_) log_->Write("Refused to write \"" + std::string(fileName) + "\": not a file of the data folder");
    return false;
  }
  if (dir_.empty()) {
    memory_.insert_or_assign(std::string(fileName), std::string(text));
    return true;
  }
  std::error_code ec;
  // The error is not looked at here: without the folder, creating the temporary file fails and the
  // write returns false.
  fs::create_directories(dir_, ec);
  std::function<void(FileStage)> probe;
  if (stageProbe)
    probe = [this, name = std::string(fileName)](FileStage stage) { stageProbe(name, stage); };
  if (!WriteFileAtomically(PathOf(fileName), text, probe)) {
    if (log_) log_->Write("Could not write \"" + PathOf(fileName) + "\"");
    return false;
  }
  return true;
}

bool PersistentData::WriteAllLines(std::string_view fileName, const std::vector<std::string>& lines,
                                   std::string_view lineEnd) const {
  std::string text;
  for (const auto& l : lines) {
    // The last line gets its end too, so an empty last line survives being read back through
    // SplitLines.
    text += l;
    text += lineEnd;
  }
  return WriteAllText(fileName, text);
}

bool PersistentData::Rename(std::string_view from, std::string_view to) const {
  if (!IsPlainFileName(from) || !IsPlainFileName(to)) return false;
  if (dir_.empty()) {
    auto it = memory_.find(from);
    if (it == memory_.end()) return false;
    // The text is taken out before the entry is erased, so renaming a file to its own name keeps
    // it. An existing target is replaced, as rename does on disk.
    std::string text = std::move(it->second);
    memory_.erase(it);
    memory_.insert_or_assign(std::string(to), std::move(text));
    return true;
  }
  if (stageProbe) stageProbe(to, FileStage::Moving);
  return std::rename(PathOf(from).c_str(), PathOf(to).c_str()) == 0;
}

std::vector<std::string> PersistentData::FileNames() const {
  std::vector<std::string> names;
  if (dir_.empty()) {
    for (const auto& [name, text] : memory_) names.push_back(name);
    return names;
  }
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  // The order of a directory listing is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Must match the mark CreateTemporary puts into its names, or leftovers are no longer recognised.
constexpr std::string_view kTemporaryMark = ".tmp-";

// The process that wrote a temporary file "NAME.tmp-PID-N", or 0 when the
// name is not one of ours.
pid_t WriterOf(std::string_view name) {
  // The last mark counts, since the file's own name may contain one too.
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos) return 0;
  std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // For "save.tmp-4321-7" the rest is "4321-7", the dash is at 4 and the result is 4321. At most
  // nine digits are taken, so the number fits a 32-bit pid_t and stol cannot overflow.
  if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return 0;
  return pid_t(std::stol(std::string(rest.substr(0, dash))));
}

// Signal 0 sends nothing and only checks that the process exists; EPERM means that it does but may
// not be signalled.
bool IsAlive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

void PersistentData::RemoveAbandonedTemporaries(std::string_view prefix) const {
  if (dir_.empty()) return;
  for (const std::string& name : FileNames()) {
    if (!name.starts_with(prefix)) continue;
    const pid_t writer = WriterOf(name);
    // A living writer may still be about to rename its file, so that one stays, as do names that
    // WriterOf does not know.
    if (writer > 0 && !IsAlive(writer)) Delete(name);
  }
}

namespace {

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    // write may take only part of the data, so the loop goes on with the remainder; an interrupted
    // call is repeated.
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    contents.remove_prefix(size_t(n));
  }
  return true;
}

// Creates a temporary file next to `path` that no other write is using, even
// one running at the same time in this process.
int CreateTemporary(const std::string& path, std::string& temp) {
  // Shared by all threads, so that writes running at once get different numbers.
  static std::atomic<unsigned long> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL makes open fail on an existing file instead of reusing it; only that case tries the
    // next number, any other error returns at once.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         const std::function<void(FileStage)>& probe) {
  const auto reach = [&probe](FileStage stage) {
    if (probe) probe(stage);
  };
  std::string temp;
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) return false;
  reach(FileStage::Opened);
  // Written in two halves so that the probe can be called while the file is incomplete.
  const size_t half = contents.size() / 2;
  bool ok = WriteAll(fd, contents.substr(0, half));
  if (ok) reach(FileStage::HalfWritten);
  // fsync before the rename, or a crash could leave the new name on an empty file.
  ok = ok && WriteAll(fd, contents.substr(half)) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write; its own failure counts as well.
  ok = ::close(fd) == 0 && ok;
  if (ok) reach(FileStage::Synced);
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  // After a failure the target still has its old contents, and only the temporary file has to go.
  if (!ok) ::unlink(temp.c_str());
  if (ok) reach(FileStage::Renamed);
  return ok;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file inserts nothing and sets failbit on ss, but str() is still empty, so the caller
  // gets an empty text rather than nothing.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

}  // namespace eg
