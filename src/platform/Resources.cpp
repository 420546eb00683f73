#include "platform/Resources.h"

#include <fstream>
#include <sstream>

namespace eg {

std::optional<std::string> Resources::LoadText(const std::string& name) const {
  if (removed_.count(name)) return std::nullopt;
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  if (dir_.empty() || name.empty() || name.find("..") != std::string::npos) return std::nullopt;
  for (const std::string& candidate : {dir_ + "/" + name, dir_ + "/" + name + ".txt"}) {
    std::ifstream in(candidate, std::ios::binary);
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  return std::nullopt;
}

}  // namespace eg
