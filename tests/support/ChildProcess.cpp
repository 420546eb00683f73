/*
 * Starts a program with posix_spawn, its input empty and its output sent to files, and tracks it
 * until waitpid has collected it. Kill, Wait, WaitFor and the destructor share pid_ and reaped_:
 * once the child is reaped, its process id may pass to another process, so it is not signalled or
 * waited for again.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace eg::test {

namespace {

// The pointers reach into the caller's strings, which must stay alive and unchanged until the
// spawn; the closing null marks the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args, const Options& options) {
  std::vector<std::string> argv;
  // setpriv replaces itself with the program, so pid_ and the exit code are still the program's.
  if (options.asNobody && ::geteuid() == 0)
    argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), options.environment.begin(), options.environment.end());

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, options.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, options.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argp = Pointers(argv), envp = Pointers(env);
  // posix_spawn does not search PATH, so the first argument must be a path to the program.
  if (::posix_spawn(&pid_, argp[0], &files, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&files);
}

ChildProcess::~ChildProcess() {
  if (!Started() || reaped_) return;
  Kill();
  Wait();
}

void ChildProcess::Kill() {
  if (Started() && !reaped_) ::kill(pid_, SIGKILL);
}

int ChildProcess::Wait() {
  if (!Started()) return -1;
  if (!reaped_) {
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

bool ChildProcess::WaitFor(double seconds, int& exitCode) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (Started() && !reaped_) {
    const pid_t done = ::waitpid(pid_, &status_, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      break;
    }
    // Tested after the poll, so a limit of zero seconds still looks at the child once.
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  exitCode = Wait();
  return true;
}

int RunToEnd(const std::vector<std::string>& args, const ChildProcess::Options& options) {
  ChildProcess child(args, options);
  return child.Wait();
}

}  // namespace eg::test
