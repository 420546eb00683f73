#include "app/CommandLine.h"

namespace eg {

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
  CommandLine c;
  (void)args;
  (void)error;
  return c;
}

std::string CommandLine::Usage() { return "endless-gambit [--headless]\n"; }

}  // namespace eg
