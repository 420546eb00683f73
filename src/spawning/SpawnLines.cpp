// The numbered lines of a spawn text and checked reads of them.
#include "spawning/SpawnLines.h"

#include <optional>

#include "engine/Log.h"

namespace eg {

namespace {

// rest.find(", "), for parts of a few characters.
size_t FindCommaBlank(std::string_view rest) {
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
  // part.
  for (size_t i = 0; i + 1 < rest.size(); ++i)
    if (rest[i] == ',' && rest[i + 1] == ' ') return i;
  return std::string_view::npos;
}

}  // namespace

std::string SpawnLines::Failure::Describe(std::string_view source) const {
  return std::string(source) + ": line " + std::to_string(line + 1) + ": expected " + expected +
         ", found " + found;
}

SpawnLines::SpawnLines(std::vector<std::string> lines, const NumberCulture& culture)
    : owned(std::move(lines)), culture(culture) {
  // The parameter lines has been moved from by now, hence this->. The views point into owned,
  // which must not change afterwards.
  this->lines.assign(owned.begin(), owned.end());
}

SpawnLines::SpawnLines(std::vector<std::string_view> lines, const NumberCulture& culture)
    : lines(std::move(lines)), culture(culture) {}

std::vector<std::string_view> SpawnLines::SplitAtLineBreaks(std::string_view text) {
  std::vector<std::string_view> out;
  out.reserve(text.size() / 8 + 1);  // the table's lines are short
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    // The end > start test keeps an empty line from looking at the character before its own start,
    // which for the first line would lie outside the text.
    const size_t cut = (end > start && text[end - 1] == '\r') ? end - 1 : end;
    out.emplace_back(text.substr(start, cut - start));
  }
  // What follows the last "\n" is a line too, so an empty text gives one empty line.
  out.emplace_back(text.substr(start));
  return out;
}

// The bounds check for every read: Fail indexes lines[i] unchecked, so a caller must have fetched
// the line through here first.
std::string_view SpawnLines::Text(size_t i, std::string_view expected) const {
  if (i >= lines.size()) throw Failure{i, std::string(expected), "the end of the text"};
  return lines[i];
}

float SpawnLines::Decimal(size_t i) const {
  constexpr std::string_view kExpected = "a decimal number";
  const std::optional<float> value = culture.ParseFloat(Text(i, kExpected));
  if (!value) Fail(i, kExpected);
  return *value;
}

int32_t SpawnLines::Integer(size_t i) const {
  constexpr std::string_view kExpected = "a whole number";
  const std::optional<int32_t> value = culture.ParseInt(Text(i, kExpected));
  if (!value) Fail(i, kExpected);
  return *value;
}

Rgba SpawnLines::Colour(size_t i, std::string_view expected) const {
  const std::string_view line = Text(i, expected);
  // Six is the five leading characters plus the last one; with fewer, size() - 6 would wrap.
  // "RGBA(1, 0.5, 0, 1)" has 18 characters and leaves the 12 of "1, 0.5, 0, 1".
  if (line.size() < 6) Fail(i, expected);
  std::string_view rest = line.substr(5, line.size() - 6);
  float channel[4];
  for (size_t k = 0; k < 4; ++k) {
    // Exactly four parts: a ", " after each of the first three only.
    const size_t comma = FindCommaBlank(rest);
    // Three parts fail at k = 2, where a separator is missing, and five fail at k = 3, where one
    // is left over. A comma with no blank after it stays inside its part.
    if ((comma == std::string_view::npos) != (k == 3)) Fail(i, expected);
    const std::optional<float> value = culture.ParseFloat(rest.substr(0, comma));
    if (!value) Fail(i, expected);
    channel[k] = *value;
    if (k < 3) rest.remove_prefix(comma + 2);
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

void SpawnLines::Fail(size_t i, std::string_view expected) const {
  // Quoted with a stray "\r" (the usual culprit) made visible, and cut short.
  throw Failure{i, std::string(expected), Log::Quote(lines[i])};
}

}  // namespace eg
