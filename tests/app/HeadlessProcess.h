#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace eg {

// Runs the real endless-gambit binary headless with a script, in a data
// folder of its own. The folder is emptied before a fresh run, so that two
// runs with the same inputs see the same folder; a run that is not fresh
// finds what the last one left there.
class HeadlessProcess {
 public:
  struct Result {
    int exitCode = -1;
    std::string out;  // standard output: the dumps, one per line
    std::string err;
    std::vector<std::string> Lines() const;
  };

  HeadlessProcess();

  // extraArgs go on the command line as they are (for example "--autoplay").
  Result Run(uint64_t seed, const std::string& script, bool freshData = true,
             const std::string& extraArgs = "");
  const std::filesystem::path& DataDir() const { return dataDir_; }

 private:
  test::ScratchFolder root_{"headless"};
  std::filesystem::path dataDir_;
};

}  // namespace eg
