/*
 * Turns lines of text into advertising settings, starting from the defaults. Read splits the file
 * into lines and passes each name and value to Set, which checks the value before it stores it, so
 * a refused setting leaves its field as it was. Set returns nothing on success and the reason on
 * refusal. When a name comes twice, the last valid value stands.
 */
#include "ads/AdSettings.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/NumberCulture.h"
#include "engine/PersistentData.h"

namespace eg {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::string> SetSeconds(double& field, std::string_view name,
                                      std::string_view value) {
  const std::optional<double> s = NumberCulture::EnUs().ParseDouble(std::string(value));
  // NaN is neither below 0 nor above the limit, so only the isfinite test keeps it out. Both ends,
  // 0 and kMostSeconds, are accepted.
  if (!s || !std::isfinite(*s) || *s < 0 || *s > AdSettings::kMostSeconds)
    return std::string(name) + " needs seconds from 0 to 600";
  field = *s;
  return std::nullopt;
}

// "name value" with blanks around and between; the value may be empty.
std::pair<std::string, std::string> SplitSetting(const std::string& line) {
  // The line must hold a non-blank character, or substr throws on start. " ad-fill  ready " gives
  // start 1, gap 8, value 10 and end 14, so "ad-fill" and "ready"; blanks inside a value stay.
  constexpr const char* kBlanks = " \t";
  const size_t start = line.find_first_not_of(kBlanks);
  const size_t gap = line.find_first_of(kBlanks, start);
  const size_t value = line.find_first_not_of(kBlanks, gap);
  const size_t end = line.find_last_not_of(kBlanks);
  // For a bare name gap may be npos; the count is then past the end and substr stops at the line's
  // end.
  if (value == std::string::npos) return {line.substr(start, gap - start), ""};
  return {line.substr(start, gap - start), line.substr(value, end + 1 - value)};
}

}  // namespace

bool AdSettings::IsAppKey(std::string_view text) {
  if (text.size() != kAppKeyLength) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::optional<std::string> AdSettings::Set(std::string_view name, std::string_view value) {
  if (name == kAppKey) {
    if (!IsAppKey(value)) return std::string(kAppKey) + " needs 9 hexadecimal digits";
    appKey = value;
    return std::nullopt;
  }
  if (name == kFill) {
    if (value != "ready" && value != "failing") return std::string(kFill) + " needs ready or failing";
    fill = value == "ready" ? Fill::Ready : Fill::Failing;
    return std::nullopt;
  }
  if (name == kLoadSeconds) return SetSeconds(loadSeconds, name, value);
  if (name == kCloseSeconds) return SetSeconds(closeSeconds, name, value);
  if (name == kRewardSeconds) return SetSeconds(rewardSeconds, name, value);
  if (name == kGraceRuns) {
    const std::optional<int32_t> n = NumberCulture::EnUs().ParseInt(std::string(value));
    if (!n || *n < 0 || *n > kMostGraceRuns)
      return std::string(kGraceRuns) + " needs a count of runs from 0 to 1000";
    graceRuns = *n;
    return std::nullopt;
  }
  return "unknown setting " + Log::Quote(name, 40);
}

AdSettings AdSettings::Read(const PersistentData& files, Log& log) {
  AdSettings settings;
  const FileRead read = files.Read(kFileName);
  if (!read.Ok()) {
    // A missing file is normal and passes silently; other read failures are logged, and both leave
    // the defaults.
    if (!read.missing) log.Write(read.Describe(files.PathOf(kFileName)));
    return settings;
  }
  // A byte-order mark, as some editors leave, is no part of the first line.
  std::string_view text = *read.text;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::vector<std::string> lines = PersistentData::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t start = line.find_first_not_of(" \t");
    // This also keeps blank lines from SplitSetting. A # after a value is not a comment: "ad-fill
    // ready # x" is refused.
    if (start == std::string::npos || line[start] == '#') continue;
    const auto [name, value] = SplitSetting(line);
    if (std::optional<std::string> why = settings.Set(name, value))
      log.Write(std::string(kFileName) + ": line " + std::to_string(i + 1) + ": " + *why);
  }
  return settings;
}

}  // namespace eg
