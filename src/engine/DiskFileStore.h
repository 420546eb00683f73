#pragma once
#include <string>

#include "engine/FileDescriptor.h"
#include "engine/FileStore.h"

namespace eg {

// The data folder on disk. Open makes the folder, takes an advisory lock
// on it (a second game on the same folder must not write over the first
// one's files) and removes the temporary files that killed writes left.
// Replace writes a temporary file beside the old one, syncs it and renames
// it over the old one.
class DiskFileStore : public FileStore {
 public:
  // Held with flock for the life of the store; the kernel lets go of it
  // when the process dies, however it dies.
  static constexpr const char* kLockFileName = ".lock";

  explicit DiskFileStore(std::string dir) : dir_(std::move(dir)) {}

  Problem Open() override;
  std::string Where(std::string_view name) const override;
  FileRead Read(std::string_view name, size_t limit) const override;
  bool Exists(std::string_view name) const override;
  std::vector<std::string> List() const override;
  bool Blocked(std::string_view name) const override;
  std::vector<std::string> BlockedNames() const override;
  Problem Replace(std::string_view name, std::string_view text,
                  const FileStageProbe& probe = {}) override;
  Problem Remove(std::string_view name) override;
  Problem Rename(std::string_view from, std::string_view to,
                 const FileStageProbe& probe = {}) override;
  Problem MoveAside(std::string_view from, std::string_view to) override;

  // Writes a whole file through a uniquely named temporary file beside it
  // and a rename; the folder must exist. On failure no temporary file stays.
  // reach, when set, is told each moment of the write.
  static Problem WriteAtomically(const std::string& path, std::string_view contents,
                                 const std::function<void(FileStage)>& reach = {});
  // "preferences.txt.tmp-123-4": a temporary file of WriteAtomically.
  static bool IsTemporaryName(std::string_view name);
  // The process that wrote such a temporary file, or 0 for another name.
  static long WriterOf(std::string_view name);
  // A temporary file whose writer is gone: what a killed write left.
  static bool IsAbandoned(std::string_view name);

 private:
  Problem MakeFolder() const;
  Problem Lock();
  Problem ProbeWriting() const;
  // Only those of processes that are gone: a write under way stays.
  void RemoveStaleTemporaries() const;

  std::string dir_;
  FileDescriptor lock_;
};

}  // namespace eg
