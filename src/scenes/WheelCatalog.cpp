/*
 * Reads the prize wheel's text into a Content, all or nothing: the first bad line rejects the
 * whole text. Parse gives each line to ReadLine, which passes it on to ReadBands or ReadSector; an
 * empty string from them means success, and anything else is the reason, which Parse puts after
 * the line number. Load runs this through a per-thread CleanReading, and logs the reason and
 * returns the built-in wheel when it fails.
 */
#include "scenes/WheelCatalog.h"


#include "engine/Log.h"
#include "engine/NumberCulture.h"
#include "engine/PersistentData.h"
#include "engine/Resources.h"
#include "scenes/CleanReading.h"
#include "scenes/LineWords.h"

namespace eg {

namespace {

constexpr const char* kResource = "wheel";
constexpr int32_t kMostBands = 100;

// The culture is fixed, so a number in the resource does not depend on the device's settings.
std::optional<int32_t> Whole(std::string_view text) { return NumberCulture::EnUs().ParseInt(text); }

// "KIND:AMOUNT" into the sector.
bool ReadPrize(std::string_view word, Fant& sector) {
  // The first colon divides the word: "Gold:50" gives "Gold" and "50".
  const size_t colon = word.find(':');
  if (colon == std::string_view::npos) return false;
  const std::optional<CollectableType> kind = CollectableTypeFromText(word.substr(0, colon));
  const std::optional<int32_t> amount = Whole(word.substr(colon + 1));
  // Both halves are checked before either is stored, so items and amounts stay equally long and
  // index i in both is the prize of band i.
  if (!kind || !amount || *amount < 0) return false;
  sector.items.push_back(*kind);
  sector.amounts.push_back(*amount);
  return true;
}

std::string ReadBands(const std::vector<std::string_view>& words, bool& haveBands,
                      WheelCatalog::Content& out) {
  std::optional<int32_t> n;
  if (words.size() > 1) n = Whole(words[1]);
  // A missing number leaves n empty and is refused here, as is a second "fantScores" line, even
  // one with the same N.
  if (haveBands || !n || *n < 0 || *n > kMostBands || words.size() > 2)
    return "expected \"fantScores N\" once, before the sectors, N from 0 to 100";
  out.fantScores = *n;
  haveBands = true;
  return {};
}

std::string ReadSector(const std::vector<std::string_view>& words, WheelCatalog::Content& out) {
  Fant sector;
  std::optional<int32_t> bound;
  if (words.size() > 1) bound = Whole(words[1]);
  if (!bound || *bound < 1 || *bound > 999) return "a sector's PERCENT is a whole number from 1 to 999";
  // Strictly rising: after a sector at 25, another 25 is refused and 26 is accepted.
  if (!out.fants.empty() && *bound <= out.fants.back().percentage)
    return "a sector's PERCENT must be above the one before";
  sector.percentage = *bound;
  for (size_t i = 2; i < words.size(); ++i)
    if (!ReadPrize(words[i], sector))
      return "a prize is KIND:AMOUNT, found " + Log::Quote(words[i]);
  // N of 0 and of 1 both ask for one prize; with N of 3 a sector line has five words: the keyword,
  // the bound and three prizes.
  const size_t bands = size_t(out.fantScores > 0 ? out.fantScores : 1);
  if (sector.items.size() != bands)
    return "a sector needs one prize per band: " + std::to_string(bands);
  // Added after every check has passed, so a refused sector leaves the content as it was.
  out.fants.push_back(std::move(sector));
  return {};
}

// One line into the content; the reason when it does not read.
std::string ReadLine(const std::string& line, bool& haveBands, WheelCatalog::Content& out) {
  // The words are views into line, so line must outlive them.
  const std::vector<std::string_view> words = LineWords::Split(line);
  const std::string_view head = words.empty() ? std::string_view() : words[0];
  if (head == "fantScores") return ReadBands(words, haveBands, out);
  if (head != "sector") return "expected \"fantScores N\" or \"sector PERCENT KIND:AMOUNT ...\"";
  if (!haveBands) return "\"fantScores N\" must come before the sectors";
  return ReadSector(words, out);
}

}  // namespace

std::optional<WheelCatalog::Content> WheelCatalog::Parse(const std::string& text, std::string& why) {
  Content out;
  // Kept apart from fantScores, because 0 is a valid N and could not tell "not read yet" from
  // "read as 0".
  bool haveBands = false;
  int number = 0;
  for (const std::string& line : PersistentData::SplitLines(text)) {
    ++number;
    // The blank test comes first, so line[0] is not reached on an empty line. The "#" counts only
    // as the very first character; after a blank it goes to ReadLine and is refused.
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    if (std::string reason = ReadLine(line, haveBands, out); !reason.empty()) {
      why = "line " + std::to_string(number) + ": " + reason;
      return std::nullopt;
    }
  }
  if (!haveBands) {
    why = "no \"fantScores N\" line";
    return std::nullopt;
  }
  return out;
}

// A plain wheel for a missing or broken resource: every sector pays gold.
WheelCatalog::Content WheelCatalog::BuiltIn() {
  Content c;
  c.fantScores = 1;
  // Gives bounds 25, 50, 75 and 100 with 10, 20, 30 and 40 gold. In the braces the amounts come
  // before the items.
  for (int32_t i = 1; i <= 4; ++i)
    c.fants.push_back({25 * i, {10 * i}, {CollectableType::Gold}});
  return c;
}

WheelCatalog::Content WheelCatalog::Load(const Resources& resources, Log& log) {
  const std::optional<std::string> text = resources.LoadText(kResource);
  if (!text) {
    log.Write("wheel: no \"wheel\" resource; using the built-in wheel");
    return BuiltIn();
  }
  thread_local CleanReading<Content> last;
  // Parse only returns its reason, so this wrapper writes it to the Log it is handed and supplies
  // the fallback.
  return last.Read(*text, log, [](const std::string& wheel, Log& faults) {
    std::string why;
    if (std::optional<Content> content = Parse(wheel, why)) return *content;
    faults.Write("wheel: " + why + "; using the built-in wheel");
    return BuiltIn();
  });
}

}  // namespace eg
