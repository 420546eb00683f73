#pragma once
#include <string_view>
#include <vector>

namespace eg {

// The words of a catalogue's line, as a stream's >> reads them (split at
// spaces, tabs and the other C-locale blanks), without a stream: making one
// per line cost more than the rest of reading the shop and the wheel.
class LineWords {
 public:
  static std::vector<std::string_view> Split(std::string_view line);
};

}  // namespace eg
