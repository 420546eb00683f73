/*
 * Makes a folder named from tag, process id and a counter, and deletes it on destruction without
 * throwing on file errors.
 */
#include "support/ScratchFolder.h"

#include <unistd.h>

#include <atomic>

namespace eg::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& tag) {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("eg-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // An entry gets its rights before the iterator steps on, so a closed folder can be entered next.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

}  // namespace eg::test
