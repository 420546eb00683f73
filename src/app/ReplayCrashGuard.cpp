/*
 * Saves the latest published replay from inside a signal handler. Install stores the folder and
 * puts OnFatal on the listed signals, keeping the earlier actions; Publish hands over a new
 * replay; OnFatal writes it and raises the signal again for the earlier action; Uninstall restores
 * those actions. The state is global because a signal handler is passed no object.
 */
#include "app/ReplayCrashGuard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>

namespace eg {

namespace {

constexpr int kSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Two buffers: Publish fills the one the handler is not reading, then
// points the handler at it.
std::string gBuffers[2];
// The index of the buffer to write, or -1 when there is nothing to write.
std::atomic<int> gCurrent{-1};
char gFolder[4096];
bool gInstalled = false;
struct sigaction gBefore[kSignalCount];

// Digits without the C library: nothing in a handler may allocate or lock.
char* PutNumber(char* at, long long v, int width) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = char('0' + v % 10);
    v /= 10;
  } while (v > 0 && n < 20);
  while (n < width) digits[n++] = '0';
  while (n > 0) *at++ = digits[--n];
  return at;
}

// "2027-01-04-194512" for a unix time, in UTC (days to a civil date).
char* PutDate(char* at, long long t) {
  long long days = t / 86400, rest = t % 86400;
  // Division truncates towards zero, so times before 1970 need this step: t = -1 becomes second
  // 86399 of the day before.
  if (rest < 0) rest += 86400, --days;
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are counted from March, so January and February belong to the next year. For t = 0, yoe
  // is 369, mp is 10 and doy is 306, which gives 1970-01-01.
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  at = PutNumber(at, year, 4);
  *at++ = '-';
  at = PutNumber(at, month, 2);
  *at++ = '-';
  at = PutNumber(at, day, 2);
  *at++ = '-';
  at = PutNumber(at, rest / 3600, 2);
  at = PutNumber(at, rest / 60 % 60, 2);
  return PutNumber(at, rest % 60, 2);
}

// Stops at end and writes no terminator; the caller adds it.
char* PutText(char* at, const char* end, const char* text) {
  while (*text && at < end) *at++ = *text++;
  return at;
}

void Say(const char* text) {
  const ssize_t ignored = write(2, text, strlen(text));
  (void)ignored;
}

void OnFatal(int sig) {
  // Taking the index and leaving -1 means that another fatal signal during the write skips
  // straight to the earlier handler.
  const int current = gCurrent.exchange(-1);
  if (current >= 0 && gFolder[0]) {
    char path[4300] = {};
    // The 64 bytes held back leave room for the date and process id, which are written without a
    // bounds check.
    char* const end = path + sizeof path - 64;
    char* at = PutText(path, end, gFolder);
    at = PutText(at, end, "/crash-");
    at = PutDate(at, (long long)time(nullptr));
    *at++ = '-';
    at = PutNumber(at, (long long)getpid(), 1);
    at = PutText(at, path + sizeof path - 1, ".egr");
    *at = '\0';
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const std::string& bytes = gBuffers[current];
      size_t done = 0;
      // write may accept just part of the bytes, so the loop goes on from where it stopped.
      while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += size_t(n);
      }
      fsync(fd);
      close(fd);
      Say("endless-gambit: the replay so far is kept in ");
      Say(path);
      Say("\n");
    }
  }
  // The handler that was there before (the default: the process stops).
  for (size_t i = 0; i < kSignalCount; ++i)
    if (kSignals[i] == sig) sigaction(sig, &gBefore[i], nullptr);
  raise(sig);
}

}  // namespace

void ReplayCrashGuard::Install(const std::string& folder) {
  // A path that does not fit with its terminator is ignored, and no handler is installed by that
  // call.
  if (folder.size() >= sizeof gFolder) return;
  std::memcpy(gFolder, folder.c_str(), folder.size() + 1);
  // A repeated call changes just the folder; saving the actions again would record OnFatal as its
  // own predecessor.
  if (gInstalled) return;
  gInstalled = true;
  struct sigaction action {};
  action.sa_handler = OnFatal;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND keeps a repeat of the same fault from re-entering the handler, and SA_NODEFER
  // lets the final raise take effect at once.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &gBefore[i]);
}

void ReplayCrashGuard::Publish(const std::string& replay) {
  const int next = gCurrent.load() == 0 ? 1 : 0;
  // The copy must be complete before the index is switched, or the handler could read a
  // half-filled buffer.
  gBuffers[next] = replay;
  gCurrent.store(next);
}

void ReplayCrashGuard::Uninstall() {
  if (!gInstalled) return;
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &gBefore[i], nullptr);
  gInstalled = false;
  gCurrent.store(-1);
  gFolder[0] = '\0';
}

std::string ReplayCrashGuard::NameFor(long long t, long pid) {
  // Built with the handler's own helpers so the names agree: t = 0 and pid 42 give
  // crash-1970-01-01-000000-42.egr.
  char name[64] = {};
  char* at = PutText(name, name + 32, "crash-");
  at = PutDate(at, t);
  *at++ = '-';
  at = PutNumber(at, pid, 1);
  at = PutText(at, name + sizeof name - 1, ".egr");
  *at = '\0';
  return name;
}

}  // namespace eg
