#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "items/ShopOffer.h"

namespace eg {

class Log;
class Resources;

// The item shop's offers, read from the "shop" resource, one line each in
// the order the panel shows them:
//   offer KIND COST AMOUNT
// COST is paid in WhitePoints, for Gold in DarkPoints; AMOUNT matters to
// the kinds that act at once (Gold's WhitePoints, a Teleport's score).
// Blank lines and lines starting with "#" are skipped; a bad line is logged
// and left out; at most kMostOffers offers fit the panel.
class ShopCatalog {
 public:
  static constexpr size_t kMostOffers = 16;

  using Offer = ShopOffer;

  static std::vector<Offer> Load(const Resources& resources, Log& log);
  static std::vector<Offer> Parse(const std::string& text, Log& log);
  static std::vector<Offer> BuiltIn();
};

}  // namespace eg
