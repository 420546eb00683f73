#include "platform/PersistentData.h"

#include <fcntl.h>
#include <unistd.h>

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
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

bool PersistentData::Exists(std::string_view fileName) const {
  if (!IsPlainFileName(fileName)) return false;
  if (dir_.empty()) return memory_.find(fileName) != memory_.end();
  std::error_code ec;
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

std::vector<std::string> PersistentData::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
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
  fs::create_directories(dir_, ec);
  if (!WriteFileAtomically(PathOf(fileName), text)) {
    if (log_) log_->Write("Could not write \"" + PathOf(fileName) + "\"");
    return false;
  }
  return true;
}

bool PersistentData::WriteAllLines(std::string_view fileName, const std::vector<std::string>& lines,
                                   std::string_view lineEnd) const {
  std::string text;
  for (const auto& l : lines) {
    text += l;
    text += lineEnd;
  }
  return WriteAllText(fileName, text);
}

namespace {

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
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
  static std::atomic<unsigned long> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view contents) {
  std::string temp;
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) return false;
  // fsync before the rename, or a crash could leave the new name on an empty file.
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

}  // namespace eg
