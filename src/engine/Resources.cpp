/*
 * Answers a read from the changes held in memory first and from the folder after that. Override
 * and Remove each erase the other's entry, so a name is never in both.
 */
#include "engine/Resources.h"

namespace eg {

void Resources::Override(const std::string& name, std::string text) {
  removed_.erase(name);
  overrides_[name] = std::move(text);
}

void Resources::Remove(const std::string& name) {
  overrides_.erase(name);
  removed_.insert(name);
}

FileRead Resources::Read(const std::string& name) const {
  if (removed_.count(name)) return FileRead::Missing();
  if (auto it = overrides_.find(name); it != overrides_.end()) {
    FileRead read;
    read.text = it->second;
    return read;
  }
  // Any ".." in the name reads as missing, even within a word such as "a..b".
  if (dir_.empty() || name.empty() || name.find("..") != std::string::npos) return FileRead::Missing();
  // A folder named like the resource does not hide "name.txt".
  FileRead first;
  for (const std::string& candidate : {dir_ + "/" + name, dir_ + "/" + name + ".txt"}) {
    FileRead read = FileRead::Of(candidate, kReadLimit);
    if (read.Ok()) return read;
    // The first refusal is kept, but the second candidate can still succeed.
    if (first.problem.empty() && !read.missing) first = FileRead::Refused(candidate + ": " + read.problem);
  }
  return first.problem.empty() ? FileRead::Missing() : first;
}

}  // namespace eg
