#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace eg {

// What reading one whole file from outside gave: its bytes, or why there
// are none. Only regular files are read, and only up to a size limit, so a
// folder, a device such as /dev/zero or a runaway file is refused with a
// reason instead of read for ever.
struct FileRead {
  std::optional<std::string> text;
  bool missing = false;  // nothing of that name: usually no error at all
  std::string problem;   // why a file that is there was not read: "a folder, not a file"

  bool Ok() const { return text.has_value(); }
  // "PATH: cannot be read (a folder, not a file)", "PATH: cannot be read (no such file)"
  std::string Describe(const std::string& path) const;

  static FileRead Of(const std::string& path, size_t limit);
  static FileRead Missing();
  static FileRead Refused(std::string problem);
};

}  // namespace eg
