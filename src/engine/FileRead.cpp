#include "engine/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/FileDescriptor.h"

namespace eg {

namespace {

std::string CannotBeRead(int error) { return std::strerror(error); }

}  // namespace

std::string FileRead::Describe(const std::string& path) const {
  if (Ok()) return path;
  return path + ": cannot be read (" + (missing ? std::string("no such file") : problem) + ")";
}

FileRead FileRead::Missing() {
  FileRead read;
  read.missing = true;
  return read;
}

FileRead FileRead::Refused(std::string problem) {
  FileRead read;
  read.problem = std::move(problem);
  return read;
}

FileRead FileRead::Of(const std::string& path, size_t limit) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check
  // below refuses it anyway.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) {
    const int error = errno;
    struct stat link {};
    // A link to nowhere is something, and the next write would replace it.
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      return Refused("a link to nothing");
    if (error == ENOENT || error == ENOTDIR) return Missing();
    return Refused(CannotBeRead(error));
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return Refused(CannotBeRead(errno));
  if (S_ISDIR(info.st_mode)) return Refused("a folder, not a file");
  if (!S_ISREG(info.st_mode)) return Refused("not a regular file");
  const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
  if (uint64_t(info.st_size) > limit) return Refused(tooLarge);
  // Read to the end rather than to st_size: a file may grow while it is read.
  std::string text;
  text.reserve(size_t(info.st_size));
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refused(CannotBeRead(errno));
    if (n == 0) break;
    if (text.size() + size_t(n) > limit) return Refused(tooLarge);
    text.append(chunk, size_t(n));
  }
  FileRead read;
  read.text = std::move(text);
  return read;
}

}  // namespace eg
