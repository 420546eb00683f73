#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace eg::test {

// A program run as a child process, its output going to files, that a test
// can wait for or kill at a moment of its choosing.
class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> environment;  // "NAME=value", added to this process's own
    std::filesystem::path out = "/dev/null";
    std::filesystem::path err = "/dev/null";
    bool asNobody = false;  // when run as root: drop to user 65534 first (needs setpriv)
  };

  ChildProcess(const std::vector<std::string>& args, const Options& options);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // kills it if it still runs

  bool Started() const { return pid_ > 0; }
  void Kill();
  // The exit code, or -1 when a signal ended it.
  int Wait();
  // Waits at most seconds; false when it still runs then.
  bool WaitFor(double seconds, int& exitCode);

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

// Runs the program to its end: its exit code, or -1 after a signal.
int RunToEnd(const std::vector<std::string>& args, const ChildProcess::Options& options);

}  // namespace eg::test
