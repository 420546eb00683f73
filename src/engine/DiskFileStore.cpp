/*
 * Keeps named files in one folder, replacing each through a temporary file and a rename, so that
 * the name leads to the old contents or the new and not to a half-written file. Open prepares the
 * folder, takes the lock, tests writing and then clears leftovers. The temporary names carry the
 * writer's process id, which WriterOf reads back and IsAbandoned checks. Operations that change
 * the folder return nullopt for success, or the reason as text.
 */
#include "engine/DiskFileStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace eg {

namespace fs = std::filesystem;

namespace {

std::string Because(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    // write may take only part of the bytes, so the loop goes on with the rest, and an
    // interruption by a signal is retried. A result of 0 sets no errno, so EIO stands in for
    // callers that report it.
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    contents.remove_prefix(size_t(n));
  }
  return true;
}

// A temporary file next to `path` that no other write is using, even one
// running at the same time in this process.
FileDescriptor CreateTemporary(const std::string& path, std::string& temp) {
  static std::atomic<unsigned long> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL refuses a name that exists, such as one left by an earlier process with the same id;
    // the next counter value is then tried. Other errors end the loop at once.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return FileDescriptor(fd);
  }
  return FileDescriptor();
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Makes the rename itself survive a power cut; a folder that cannot be
// synced (some file systems) still got the rename.
void SyncFolderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  FileDescriptor dir(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.IsOpen()) ::fsync(dir.Get());
}

}  // namespace

std::string DiskFileStore::Where(std::string_view name) const {
  return dir_ + "/" + std::string(name);
}

FileRead DiskFileStore::Read(std::string_view name, size_t limit) const {
  return FileRead::Of(Where(name), limit);
}

bool DiskFileStore::Exists(std::string_view name) const {
  std::error_code ec;
  return fs::is_regular_file(Where(name), ec);
}

std::vector<std::string> DiskFileStore::List() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  return names;
}

// A link is as good as what it leads to: a file, or something that blocks.
bool DiskFileStore::Blocked(std::string_view name) const {
  const std::string path = Where(name);
  struct stat info {};
  // lstat sees the link itself, so a dangling link goes on to the checks below and counts as
  // blocked, while a name that does not exist does not.
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return false;
  if (!S_ISLNK(info.st_mode)) return true;
  return ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode);
}

std::vector<std::string> DiskFileStore::BlockedNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (Blocked(name)) names.push_back(name);
  }
  return names;
}

FileStore::Problem DiskFileStore::Replace(std::string_view name, std::string_view text,
                                          const FileStageProbe& probe) {
  if (!probe) return WriteAtomically(Where(name), text);
  return WriteAtomically(Where(name), text, [&](FileStage stage) { probe(name, stage); });
}

FileStore::Problem DiskFileStore::Remove(std::string_view name) {
  if (::unlink(Where(name).c_str()) == 0 || errno == ENOENT) return std::nullopt;
  return Because(errno);
}

FileStore::Problem DiskFileStore::Rename(std::string_view from, std::string_view to,
                                         const FileStageProbe& probe) {
  // rename would move a folder too, so that is refused first; a missing source passes this test
  // and fails in rename itself.
  if (Blocked(from)) return std::string("not a file");
  if (probe) probe(to, FileStage::Moving);
  if (std::rename(Where(from).c_str(), Where(to).c_str()) != 0) return Because(errno);
  SyncFolderOf(Where(to));
  return std::nullopt;
}

FileStore::Problem DiskFileStore::MoveAside(std::string_view from, std::string_view to) {
  struct stat info {};
  // rename silently replaces an existing file, so anything at the target, even a dangling link,
  // stops the move. Unlike Rename, this accepts a source that is not a regular file.
  if (::lstat(Where(to).c_str(), &info) == 0) return std::string("the name is taken");
  if (std::rename(Where(from).c_str(), Where(to).c_str()) != 0) return Because(errno);
  SyncFolderOf(Where(to));
  return std::nullopt;
}

FileStore::Problem DiskFileStore::Open() {
  // The lock file needs the folder, and a folder that is in use or read-only must end Open before
  // anything is deleted.
  if (Problem why = MakeFolder()) return why;
  if (Problem why = Lock()) return why;
  if (Problem why = ProbeWriting()) return why;
  RemoveStaleTemporaries();
  return std::nullopt;
}

FileStore::Problem DiskFileStore::MakeFolder() const {
  std::error_code ec;
  if (fs::is_directory(dir_, ec)) return std::nullopt;
  if (fs::exists(fs::symlink_status(dir_, ec))) return "is a file, not a folder";
  fs::create_directories(dir_, ec);
  if (ec) return "cannot be created (" + ec.message() + ")";
  return std::nullopt;
}

FileStore::Problem DiskFileStore::Lock() {
  // The lock is flock's hold on this open descriptor, not the file's existence, so a lock file
  // left from an earlier run blocks nobody.
  lock_.Reset(::open(Where(kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!lock_.IsOpen()) {
    if (errno == EACCES || errno == EROFS || errno == EPERM) return "is read-only (" + Because(errno) + ")";
    return "cannot be locked (" + Because(errno) + ")";
  }
  if (::flock(lock_.Get(), LOCK_EX | LOCK_NB) == 0) return std::nullopt;
  if (errno == EWOULDBLOCK) {
    lock_.Reset();
    return "is in use by another game";
  }
  // A file system without locks (some network ones): play on unlocked.
  return std::nullopt;
}

FileStore::Problem DiskFileStore::ProbeWriting() const {
  // Creating a file is the only sure test: root passes any permission check.
  std::string temp;
  // The probe gets a temporary name as well, so if the process dies before the unlink, a later
  // Open can clear it away.
  FileDescriptor probe = CreateTemporary(Where("write-probe"), temp);
  if (!probe.IsOpen()) return "is read-only (" + Because(errno) + ")";
  probe.Reset();
  ::unlink(temp.c_str());
  return std::nullopt;
}

long DiskFileStore::WriterOf(std::string_view name) {
  // For "preferences.txt.tmp-123-4", numbers is "123-4", dash is 3 and the result is 123.
  const size_t tmp = name.rfind(".tmp-");
  if (tmp == std::string_view::npos || tmp == 0) return 0;
  const std::string_view numbers = name.substr(tmp + 5);
  const size_t dash = numbers.find('-');
  // At most nine digits keep the id below 2^31, so neither stol nor the later cast to pid_t
  // overflows.
  if (dash == std::string_view::npos || dash > 9) return 0;
  const std::string_view pid = numbers.substr(0, dash);
  if (!AllDigits(pid) || !AllDigits(numbers.substr(dash + 1))) return 0;
  return std::stol(std::string(pid));
}

bool DiskFileStore::IsTemporaryName(std::string_view name) { return WriterOf(name) > 0; }

bool DiskFileStore::IsAbandoned(std::string_view name) {
  const long writer = WriterOf(name);
  if (writer <= 0 || writer == ::getpid()) return false;
  // Signal 0 is not delivered and only tests whether the process exists. EPERM means that it does
  // but may not be signalled, so its file stays.
  return ::kill(pid_t(writer), 0) != 0 && errno != EPERM;
}

void DiskFileStore::RemoveStaleTemporaries() const {
  for (const std::string& name : List())
    if (IsAbandoned(name)) ::unlink(Where(name).c_str());
}

FileStore::Problem DiskFileStore::WriteAtomically(const std::string& path, std::string_view contents,
                                                  const std::function<void(FileStage)>& reach) {
  const auto at = [&reach](FileStage stage) {
    if (reach) reach(stage);
  };
  std::string temp;
  FileDescriptor fd = CreateTemporary(path, temp);
  if (!fd.IsOpen()) return Because(errno);
  at(FileStage::Opened);
  // Two halves let HalfWritten be reached with part of the contents in the file.
  const size_t half = contents.size() / 2;
  bool ok = WriteAll(fd.Get(), contents.substr(0, half));
  if (ok) at(FileStage::HalfWritten);
  // fsync before the rename, or a crash could leave the new name on an empty file.
  ok = ok && WriteAll(fd.Get(), contents.substr(half)) && ::fsync(fd.Get()) == 0;
  // errno is saved here because close and unlink may overwrite it before it is reported.
  int error = ok ? 0 : errno;
  // Release gives up the descriptor so that it is not closed twice. A failing close fails the
  // write too, but does not replace an earlier error.
  if (::close(fd.Release()) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) at(FileStage::Synced);
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Because(error);
  }
  SyncFolderOf(path);
  at(FileStage::Renamed);
  return std::nullopt;
}

}  // namespace eg
