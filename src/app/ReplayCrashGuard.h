#pragma once
#include <string>

namespace eg {

// Keeps the replay so far when the game stops on an assert, an abort or a
// fatal signal: the handler writes the last replay handed to Publish
// (whole, up to its last closed chunk) as "crash-DATE-PID.egr" in the
// folder, says where on standard error, and lets the signal go on to the
// handler that was there before. Only calls that are safe in a signal
// handler; one guard for the process.
class ReplayCrashGuard {
 public:
  static void Install(const std::string& folder);
  static void Publish(const std::string& replay);
  static void Uninstall();
  // The name the handler writes for a crash at unix time t by process pid.
  static std::string NameFor(long long t, long pid);
};

}  // namespace eg
