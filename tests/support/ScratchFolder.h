#pragma once
#include <filesystem>
#include <string>

namespace eg::test {

// A fresh, empty folder of its own under the temporary one ("eg-TAG-…"),
// removed with all it holds when this goes, even what a test made
// read-only.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace eg::test
