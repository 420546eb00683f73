/*
 * Reads a value by removing it, so a second Take of the key finds nothing.
 */
#include "engine/SceneHandOver.h"

namespace eg {

std::optional<int32_t> SceneHandOver::Take(const std::string& key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const int32_t value = it->second;
  values_.erase(it);
  return value;
}

}  // namespace eg
