#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eg {

class Log;

// Files of the persistent data folder, by plain file name. Every write goes
// to a temporary file in the same folder that is then renamed over the old
// one, so a crash never leaves a half-written file. Without a folder the
// files live in memory for the run.
class PersistentData {
 public:
  explicit PersistentData(std::string dir = {}, Log* log = nullptr);

  const std::string& Dir() const { return dir_; }
  // The folder's path followed by "/" and the name.
  std::string PathOf(std::string_view fileName) const;

  bool Exists(std::string_view fileName) const;
  bool Delete(std::string_view fileName) const;
  // Lines ended by "\r\n", "\n" or "\r"; a final line end adds no line.
  std::optional<std::vector<std::string>> ReadAllLines(std::string_view fileName) const;
  std::optional<std::string> ReadAllText(std::string_view fileName) const;
  // Every line followed by lineEnd. False (and a log line) when it failed.
  bool WriteAllLines(std::string_view fileName, const std::vector<std::string>& lines,
                     std::string_view lineEnd = "\n") const;
  bool WriteAllText(std::string_view fileName, std::string_view text) const;

  // Names only: no folders, no "..", nothing that leaves the folder.
  static bool IsPlainFileName(std::string_view fileName);
  static std::vector<std::string> SplitLines(std::string_view text);

 private:
  std::string dir_;
  Log* log_;
  mutable std::map<std::string, std::string, std::less<>> memory_;  // when dir_ is empty
};

// Writes a whole file through a uniquely named temporary file beside it and a
// rename. The folder must exist. False, leaving no temporary file, on failure.
bool WriteFileAtomically(const std::string& path, std::string_view contents);
// The contents of a regular file, or nothing when it is missing, not a plain
// file, or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace eg
