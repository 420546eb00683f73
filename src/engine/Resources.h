#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/FileRead.h"

namespace eg {

// Text resources by name, read from the resource folder ("spawns" is the
// file "spawns" or "spawns.txt" there). A resource can be replaced or
// removed for one run; the later of the two calls wins.
class Resources {
 public:
  static constexpr size_t kReadLimit = 4 << 20;

  explicit Resources(std::string dir = {}) : dir_(std::move(dir)) {}
  const std::string& Dir() const { return dir_; }
  std::optional<std::string> LoadText(const std::string& name) const { return Read(name).text; }
  // The same, with why a resource file that is there was not read.
  FileRead Read(const std::string& name) const;
  void Override(const std::string& name, std::string text);
  void Remove(const std::string& name);

 private:
  std::string dir_;
  std::map<std::string, std::string> overrides_;
  std::set<std::string> removed_;
};

}  // namespace eg
