#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eg {

struct ScriptCall;

// A handler's answer: nothing when the line took effect, else the reason it
// could not, for the message that stops the script.
using ScriptError = std::optional<std::string>;

// One row of the script command table, which drives the runner, --help and
// the command list of docs/headless.md. A new command is a row in
// ScriptCommandTable.cpp and a small handler beside it.
struct ScriptCommand {
  // The numbers of arguments a command takes, as a set of counts up to 31.
  struct Arguments {
    uint32_t counts = 0;  // bit n: n arguments are fine
    bool orMore = false;  // and any count above the highest bit

    static constexpr Arguments Exactly(int n) { return {1u << n, false}; }
    static constexpr Arguments Either(int a, int b) { return {(1u << a) | (1u << b), false}; }
    static constexpr Arguments AtLeast(int n) { return {1u << n, true}; }
    bool Allow(size_t n) const;
    // The fewest arguments allowed.
    int Fewest() const;
  };

  // What the message says when the arguments do not fit.
  struct Misuse {
    enum class Kind { Count, Usage, Text };
    Kind kind = Kind::Count;  // `"wait" takes 1 argument(s)`
    std::string_view text;    // for Kind::Text, the whole reason
  };
  static constexpr Misuse kShowUsage{Misuse::Kind::Usage, {}};  // `expected "USAGE"`
  static constexpr Misuse Says(std::string_view text) { return {Misuse::Kind::Text, text}; }

  using Handler = ScriptError (*)(ScriptCall& call);

  std::string_view name;
  std::string_view usage;    // "wait SECONDS", as --help and docs/headless.md show it
  std::string_view summary;  // the line --help gives it
  Arguments arguments;
  Handler run;
  Misuse misuse = {};

  // The reason for arguments that do not fit this command.
  std::string Misused() const;

  // The table, in the order --help lists it.
  static std::span<const ScriptCommand> Table();
  static const ScriptCommand* Find(std::string_view name);
  // The commands' part of --help.
  static std::string Help();
};

}  // namespace eg
