/*
 * Runs the game through the shell: the script goes into a file, standard output comes back over a
 * pipe and standard error by way of a second file. Run waits for the child to end, and Lines
 * splits what it printed.
 */
#include "app/HeadlessProcess.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/Files.h"

namespace eg {

std::vector<std::string> HeadlessProcess::Result::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

HeadlessProcess::HeadlessProcess() : dataDir_(root_.Path() / "data") {}

HeadlessProcess::Result HeadlessProcess::Run(uint64_t seed, const std::string& script,
                                             bool freshData, const std::string& extraArgs) {
  if (freshData) std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  const auto scriptPath = root_.Path() / "script.txt";
  const auto errPath = root_.Path() / "stderr.txt";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(scriptPath, std::ios::binary) << script;
  const std::string command = std::string("'") + EG_BINARY + "' --headless --seed " +
                              std::to_string(seed) + " --data-dir '" + dataDir_.string() +
                              "' --script '" + scriptPath.string() + "' " + extraArgs + " 2>'" +
                              errPath.string() + "'";
  Result result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int status = ::pclose(pipe);
  // -1 means the shell did not exit normally; a failed popen returns the same -1 from Result's
  // default.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = test::ReadText(errPath);
  return result;
}

}  // namespace eg
