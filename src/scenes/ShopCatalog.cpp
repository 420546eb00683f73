/*
 * Turns the shop resource's text into a list of offers, one per line, and falls back to a fixed
 * list when the resource is missing. Load fetches the text, Parse goes through its lines and
 * ReadOffer checks each candidate.
 */
#include "scenes/ShopCatalog.h"

#include <optional>

#include "engine/Log.h"
#include "engine/NumberCulture.h"
#include "engine/PersistentData.h"
#include "engine/Resources.h"
#include "scenes/CleanReading.h"
#include "scenes/LineWords.h"

namespace eg {

namespace {

constexpr const char* kResource = "shop";

// Needs exactly four words; "offer KIND 3 100" with a known kind gives price 3 and count 100. Zero
// is accepted for both numbers, negatives are not.
std::optional<ShopCatalog::Offer> ReadOffer(const std::string& line) {
  const std::vector<std::string_view> words = LineWords::Split(line);
  if (words.size() != 4 || words[0] != "offer") return std::nullopt;
  const std::optional<CollectableType> type = CollectableTypeFromText(words[1]);
  const std::optional<int32_t> price = NumberCulture::EnUs().ParseInt(words[2]);
  const std::optional<int32_t> count = NumberCulture::EnUs().ParseInt(words[3]);
  if (!type || *type == CollectableType::None || !price || *price < 0 || !count || *count < 0)
    return std::nullopt;
  return ShopCatalog::Offer{*type, *price, *count};
}

}  // namespace

std::vector<ShopCatalog::Offer> ShopCatalog::Parse(const std::string& text, Log& log) {
  std::vector<Offer> offers;
  int number = 0;
  for (const std::string& line : PersistentData::SplitLines(text)) {
    // Counts skipped lines too, so the log's number matches the text.
    ++number;
    // The blank test comes first, so line[0] exists when it is read. A # counts only in the first
    // column.
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    const std::optional<Offer> offer = ReadOffer(line);
    if (!offer) {
      log.Write("shop: line " + std::to_string(number) +
                ": expected \"offer KIND COST AMOUNT\", found " + Log::Quote(line));
      continue;
    }
    // Checked after parsing, so only a further valid offer brings the message, not trailing
    // comments.
    if (offers.size() == kMostOffers) {
      log.Write("shop: line " + std::to_string(number) + ": the panel holds " +
                std::to_string(kMostOffers) + " offers; the rest are left out");
      break;
    }
    offers.push_back(*offer);
  }
  return offers;
}

std::vector<ShopCatalog::Offer> ShopCatalog::BuiltIn() {
  return {{CollectableType::Bomb_S, 15, 0},
          {CollectableType::FreezeBoots_M, 25, 0},
          {CollectableType::CpPawn, 8, 0},
          {CollectableType::Gold, 3, 100}};
}

std::vector<ShopCatalog::Offer> ShopCatalog::Load(const Resources& resources, Log& log) {
  const std::optional<std::string> text = resources.LoadText(kResource);
  if (!text) {
    log.Write("shop: no \"shop\" resource; using the built-in offers");
    return BuiltIn();
  }
  // One per thread, kept between calls.
  thread_local CleanReading<std::vector<Offer>> last;
  return last.Read(*text, log, Parse);
}

}  // namespace eg
