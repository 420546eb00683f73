#pragma once
#include <map>
#include <mutex>
#include <string>

#include "engine/FileStore.h"

namespace eg {

// Files that live in memory for one run: the data folder of a game that
// was given none.
class MemoryFileStore : public FileStore {
 public:
  Problem Open() override { return std::nullopt; }
  std::string Where(std::string_view name) const override { return std::string(name); }
  FileRead Read(std::string_view name, size_t limit) const override;
  bool Exists(std::string_view name) const override;
  std::vector<std::string> List() const override;
  Problem Replace(std::string_view name, std::string_view text,
                  const FileStageProbe& probe = {}) override;
  Problem Remove(std::string_view name) override;
  Problem Rename(std::string_view from, std::string_view to,
                 const FileStageProbe& probe = {}) override;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace eg
