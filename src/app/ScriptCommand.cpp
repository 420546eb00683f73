/*
 * Looks commands up in the table by exact name, tests an argument count against a row's bit set,
 * and words the refusal and the help text from the same row.
 */
#include "app/ScriptCommand.h"

#include <bit>

#include "app/CommandLine.h"

namespace eg {

bool ScriptCommand::Arguments::Allow(size_t n) const {
  // Shifting a 32-bit value by 32 or more is undefined, so n is bounded first.
  if (n < 32 && (counts >> n) & 1u) return true;
  // AtLeast(1) has counts = 2, whose bit width is 2, so 2 and up pass here.
  return orMore && n >= size_t(std::bit_width(counts));
}

int ScriptCommand::Arguments::Fewest() const { return std::countr_zero(counts); }

std::string ScriptCommand::Misused() const {
  switch (misuse.kind) {
    case Misuse::Kind::Usage:
      return "expected \"" + std::string(usage) + "\"";
    case Misuse::Kind::Text:
      return std::string(misuse.text);
    case Misuse::Kind::Count:
      break;
  }
  return "\"" + std::string(name) + "\" takes " + std::to_string(arguments.Fewest()) +
         " argument(s)";
}

const ScriptCommand* ScriptCommand::Find(std::string_view name) {
  for (const ScriptCommand& command : Table())
    if (command.name == name) return &command;
  return nullptr;
}

std::string ScriptCommand::Help() {
  std::string text = "script commands (one a line, for --script; see docs/headless.md):\n";
  for (const ScriptCommand& command : Table())
    text += CommandLine::HelpLine(command.usage, command.summary);
  return text;
}

}  // namespace eg
