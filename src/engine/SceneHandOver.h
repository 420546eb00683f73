#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace eg {

// Small values one scene leaves for the scene loaded after it, such as the
// menu's summary of the run that has just ended. Kept in memory only, and
// each value is read once: a later scene does not see it again.
class SceneHandOver {
 public:
  void Put(const std::string& key, int32_t value) { values_[key] = value; }
  std::optional<int32_t> Take(const std::string& key);
  bool Has(const std::string& key) const { return values_.count(key) > 0; }

 private:
  std::map<std::string, int32_t> values_;
};

}  // namespace eg
