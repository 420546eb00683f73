// The numbered lines of a spawn text and checked reads of them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NumberCulture.h"
#include "engine/Rgba.h"

namespace eg {

// The numbered lines of a spawn text and checked reads of them. A read that
// cannot use its line throws SpawnLines::Failure; both spawn readers catch
// it and turn it into one log line, so it never leaves them.
class SpawnLines {
 public:
  struct Failure {
    size_t line;  // 0-based
    std::string expected;
    std::string found;
    // `source: line 42: expected a decimal number, found "abc"`
    std::string Describe(std::string_view source) const;
  };

  // Lines of their own, or views into a text that outlives the reading.
  SpawnLines(std::vector<std::string> lines, const NumberCulture& culture);
  SpawnLines(std::vector<std::string_view> lines, const NumberCulture& culture);
  SpawnLines(const SpawnLines&) = delete;
  SpawnLines& operator=(const SpawnLines&) = delete;

  // Lines end at "\r\n" or "\n" only; a lone "\r" stays in its line, and
  // empty lines count, the one after a final line break too.
  static std::vector<std::string_view> SplitAtLineBreaks(std::string_view text);

  size_t Count() const { return lines.size(); }
  // Every read names what it expected, for the message when the line is
  // missing or unusable.
  std::string_view Text(size_t i, std::string_view expected) const;
  bool Is(size_t i, std::string_view text, std::string_view expected) const {
    return Text(i, expected) == text;
  }
  float Decimal(size_t i) const;
  int32_t Integer(size_t i) const;
  // "RGBA(r, g, b, a)": the first five characters and the last one are
  // dropped unread, the rest is split at ", " into exactly four decimals.
  Rgba Colour(size_t i, std::string_view expected) const;

 private:
  [[noreturn]] void Fail(size_t i, std::string_view expected) const;

  std::vector<std::string> owned;  // what lines views, unless the text is the caller's
  std::vector<std::string_view> lines;
  NumberCulture culture;
};

}  // namespace eg
