#pragma once
#include <string>

namespace eg {

// A fresh folder of its own under the system's temporary folder, removed
// with everything in it when this goes: the data folder of a headless run
// that names none, so a script never touches a player's progress.
class TemporaryFolder {
 public:
  // Empty Path() when no folder could be made.
  explicit TemporaryFolder(const std::string& prefix);
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace eg
