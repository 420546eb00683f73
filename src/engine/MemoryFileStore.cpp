/*
 * Keeps files as a map from name to contents. Each method here holds the mutex for its whole body
 * and hands out copies, so results stay valid while other threads change the store.
 */
#include "engine/MemoryFileStore.h"

namespace eg {

FileRead MemoryFileStore::Read(std::string_view name, size_t limit) const {
  std::lock_guard lock(mutex_);
  const auto it = files_.find(name);
  if (it == files_.end()) return FileRead::Missing();
  // A file of exactly limit bytes is still read.
  if (it->second.size() > limit)
    return FileRead::Refused("larger than " + std::to_string(limit) + " bytes");
  FileRead read;
  read.text = it->second;
  return read;
}

bool MemoryFileStore::Exists(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return files_.find(name) != files_.end();
}

std::vector<std::string> MemoryFileStore::List() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& [name, text] : files_) names.push_back(name);
  return names;
}

FileStore::Problem MemoryFileStore::Replace(std::string_view name, std::string_view text,
                                            const FileStageProbe&) {
  std::lock_guard lock(mutex_);
  files_.insert_or_assign(std::string(name), std::string(text));
  return std::nullopt;
}

FileStore::Problem MemoryFileStore::Remove(std::string_view name) {
  std::lock_guard lock(mutex_);
  // Removing a name that is not there counts as success.
  if (const auto it = files_.find(name); it != files_.end()) files_.erase(it);
  return std::nullopt;
}

FileStore::Problem MemoryFileStore::Rename(std::string_view from, std::string_view to,
                                           const FileStageProbe&) {
  std::lock_guard lock(mutex_);
  const auto it = files_.find(from);
  if (it == files_.end()) return "no such file";
  // The text is moved out before its entry is erased. An existing target is overwritten, and
  // renaming a file to its own name keeps its contents.
  std::string text = std::move(it->second);
  files_.erase(it);
  files_.insert_or_assign(std::string(to), std::move(text));
  return std::nullopt;
}

}  // namespace eg
