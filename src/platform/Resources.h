#pragma once
#include <map>
#include <optional>
#include <string>

namespace eg {

// Text resources by name, read from the resource folder ("spawns" is the
// file "spawns" or "spawns.txt" there). A resource can be replaced for one
// run.
class Resources {
 public:
  explicit Resources(std::string dir = {}) : dir_(std::move(dir)) {}
  const std::string& Dir() const { return dir_; }
  std::optional<std::string> LoadText(const std::string& name) const;
  void Override(const std::string& name, std::string text) { overrides_[name] = std::move(text); }
  void Remove(const std::string& name) { removed_[name] = true; }

 private:
  std::string dir_;
  std::map<std::string, std::string> overrides_;
  std::map<std::string, bool> removed_;
};

}  // namespace eg
