/*
 * Finds text resources by name, letting replacements and removals made for this run win over the
 * files in the resource folder.
 */
#include "platform/Resources.h"

#include "platform/PersistentData.h"

namespace eg {

// LoadText checks removals first, so an earlier one would hide the new text.
void Resources::Override(const std::string& name, std::string text) {
  removed_.erase(name);
  overrides_[name] = std::move(text);
}

void Resources::Remove(const std::string& name) {
  overrides_.erase(name);
  removed_.insert(name);
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
  if (removed_.count(name)) return std::nullopt;
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  // Refuses ".." anywhere in the name, so "a..b" finds nothing either.
  if (dir_.empty() || name.empty() || name.find("..") != std::string::npos) return std::nullopt;
  // A folder named like the resource does not hide "name.txt".
  for (const std::string& candidate : {dir_ + "/" + name, dir_ + "/" + name + ".txt"})
    if (auto text = ReadWholeFile(candidate)) return text;
  return std::nullopt;
}

}  // namespace eg
