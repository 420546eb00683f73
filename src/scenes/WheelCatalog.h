#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "types/Fant.h"

namespace eg {

class Log;
class Resources;

// The prize wheel's sectors and bands, read from the "wheel" resource (and
// from a script's fixture, in the same form). Lines:
//   fantScores N                      the number of score bands, first
//   sector PERCENT KIND:AMOUNT ...    a sector's bound and one prize per band
// Blank lines and lines starting with "#" are skipped. Bounds rise from
// sector to sector; each sector has one KIND:AMOUNT pair per band (one when
// N is 0). KIND is a kind name or its code.
class WheelCatalog {
 public:
  struct Content {
    int32_t fantScores = 0;
    std::vector<Fant> fants;
  };

  static Content Load(const Resources& resources, Log& log);
  // The content, or nothing with the reason ("line N: ...") in why.
  static std::optional<Content> Parse(const std::string& text, std::string& why);
  static Content BuiltIn();
};

}  // namespace eg
