#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eg {

class Log;

// The moments of a write, for tests that crash a write half way: the
// temporary file is open, half the bytes are in it, all of them are on the
// disk, the temporary has taken the file's name; and, for a rename, the
// moment before it.
enum class FileStage { Opened, HalfWritten, Synced, Renamed, Moving };
using FileStageProbe = std::function<void(std::string_view fileName, FileStage stage)>;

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
  // Gives the file another name, replacing a file of that name in one step.
  bool Rename(std::string_view from, std::string_view to) const;
  // The names of the folder's files, sorted.
  std::vector<std::string> FileNames() const;
  // Removes the temporary files that a write of a file whose name starts
  // with prefix left behind when its process died half way.
  void RemoveAbandonedTemporaries(std::string_view prefix) const;

  // Called at every stage of every write and rename; empty by default.
  FileStageProbe stageProbe;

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
bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         const std::function<void(FileStage)>& probe = {});
// The contents of a regular file, or nothing when it is missing, not a plain
// file, or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace eg
