#pragma once
#include <iosfwd>
#include <string>

namespace eg {

struct CommandLine;

// `--headless --replay FILE [--verify]`: plays the replay again without a
// window, prints the dumps a recorded script took, then one line with the
// frames, the game seconds, the final score and the state's fingerprint.
// The exit code: 0; 1, with one line on standard error, for a file that is
// no readable replay or comes from other play rules, and with --verify for
// one that does not play as it was recorded. A replay cut short plays to
// its cut, and says so.
class ReplayCheck {
 public:
  static int Run(const CommandLine& options, std::ostream& out, std::ostream& err);
  // The last line's form, and the first words of each error line.
  static std::string EndLine(unsigned long long frames, double seconds, int score, unsigned long long hash,
                             unsigned long long checks);
};

}  // namespace eg
