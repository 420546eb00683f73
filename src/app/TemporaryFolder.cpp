/*
 * Makes a uniquely named folder on construction and deletes its tree on destruction, ignoring
 * errors.
 */
#include "app/TemporaryFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

namespace eg {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data())) path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace eg
