/*
 * Turns a colon-separated sprite name into a SpriteName, refusing what does not fit the expected
 * fields. Parse splits the name, and the first field picks the parser for the rest. A parser sets
 * kind once its checks have passed, so a rejected name leaves kind at Unknown; callers should test
 * kind before reading another field.
 */
#include "art/SpriteName.h"

#include <array>
#include <string_view>
#include <vector>

#include "types/CollectableType.h"
#include "types/SpriteNames.h"

namespace eg {
namespace {

// The loop runs one step past the last character to push the final part. Empty parts are kept: ""
// gives one empty part, so Parse can read p[0], and "a:" gives two.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == ':') {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

// Takes exactly one digit below limit, so limit can be 10 at most; with 3, "2" passes while "3"
// and "02" fail.
bool SmallNumber(const std::string& s, int limit, int& out) {
  if (s.size() != 1 || s[0] < '0' || s[0] >= char('0' + limit)) return false;
  out = s[0] - '0';
  return true;
}

template <size_t N>
bool OneOf(const std::string& s, const std::array<std::string_view, N>& names) {
  for (std::string_view n : names)
    if (s == n) return true;
  return false;
}

// The array size must match the list: a spare slot would hold an empty view and let "effect:"
// through.
constexpr std::array<std::string_view, 4> kEffects = {"freeze", "warm", "explosion1",
                                                      "explosion2"};
constexpr std::array<std::string_view, 13> kMarkers = {
    "move", "line-end", "flash", "shield", "threat", "shown", "taken",
    "frost", "glow", "blast", "target", "spot", "fill"};
constexpr std::array<std::string_view, 11> kUi = {"panel",      "button",     "settings",
                                                  "sound",      "sound-off",  "white-point",
                                                  "dark-point", "score",      "shop",
                                                  "blocker",    "wheel-pointer"};

SpriteName ParsePiece(const std::vector<std::string>& p) {
  SpriteName out;
  if (p.size() != 4 || !SpriteName::IsPieceArt(p[1]) || (p[2] != "light" && p[2] != "dark"))
    return out;
  for (int code = 0; code < kPieceCodeCount; ++code)
    if (p[3] == sprites::PieceKindName(PieceType(code))) {
      out.kind = SpriteName::Kind::Piece;
      out.art = p[1];
      out.dark = p[2] == "dark";
      out.code = code;
    }
  return out;
}

SpriteName ParseTile(const std::vector<std::string>& p) {
  SpriteName out;
  if (p.size() != 4 || !SpriteName::IsTileArt(p[1])) return out;
  // level may already be set when variant fails; kind is still Unknown then.
  if (!SmallNumber(p[2], SpriteName::kTileLevels, out.level) ||
      !SmallNumber(p[3], SpriteName::kTileVariants, out.variant))
    return out;
  out.kind = SpriteName::Kind::Tile;
  out.art = p[1];
  return out;
}

SpriteName ParseItem(const std::vector<std::string>& p) {
  SpriteName out;
  if (p.size() != 2) return out;
  for (int v = 0; v < kCollectableTypeCount; ++v)
    if (p[1] == CollectableTypeName(CollectableType(v))) {
      out.kind = SpriteName::Kind::Item;
      out.code = v;
    }
  return out;
}

// A whole number of at most digits digits, no sign.
bool Digits(const std::string& s, size_t digits, int& out) {
  // The length cap keeps the sum inside int: five digits reach 99999. Leading zeros pass, so "007"
  // reads as 7.
  if (s.empty() || s.size() > digits) return false;
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// "bound-kind-amount" parts joined by "_", bounds rising.
SpriteName ParseWheel(const std::vector<std::string>& p) {
  SpriteName out;
  if (p.size() != 2) return out;
  std::vector<SpriteName::Sector> sectors;
  size_t start = 0;
  const std::string& all = p[1];
  while (start < all.size()) {
    size_t end = all.find('_', start);
    if (end == std::string::npos) end = all.size();
    const std::string part = all.substr(start, end - start);
    const size_t a = part.find('-'), b = part.find('-', a == std::string::npos ? a : a + 1);
    SpriteName::Sector s;
    // The npos tests come first since the substr calls need both dashes. "30-1-50" splits into
    // bound 30, kind 1 and amount 50; a third dash would land in the amount and fail Digits.
    // Sectors gather in a local, so a bad part returns none.
    if (a == std::string::npos || b == std::string::npos ||
        !Digits(part.substr(0, a), 3, s.bound) || !Digits(part.substr(a + 1, b - a - 1), 2, s.kind) ||
        !Digits(part.substr(b + 1), 5, s.amount) || !IsValidCollectableType(s.kind) ||
        (!sectors.empty() && s.bound <= sectors.back().bound))
      return out;
    sectors.push_back(s);
    start = end + 1;
    // Without this test, start would equal the length and the loop would end as if the name were
    // complete.
    if (end == all.size() - 1) return out;  // a trailing "_"
  }
  out.kind = SpriteName::Kind::Wheel;
  out.sectors = std::move(sectors);
  return out;
}

}  // namespace

bool SpriteName::IsPieceArt(const std::string& art) {
  return art == "classic" || art == "royal" || art == "contrast";
}

bool SpriteName::IsTileArt(const std::string& art) {
  return art == "meadow" || art == "stone" || art == "contrast";
}

SpriteName SpriteName::Parse(const std::string& sprite) {
  const std::vector<std::string> p = Split(sprite);
  const std::string& head = p[0];
  if (head == "piece") return ParsePiece(p);
  if (head == "tile") return ParseTile(p);
  if (head == "item") return ParseItem(p);
  if (head == "wheel") return ParseWheel(p);
  SpriteName out;
  if (p.size() != 2) return out;
  if ((head == "effect" && OneOf(p[1], kEffects)) || (head == "marker" && OneOf(p[1], kMarkers)) ||
      (head == "ui" && OneOf(p[1], kUi))) {
    // The test above lets just three heads through, so what is neither effect nor marker is ui.
    out.kind = head == "effect" ? Kind::Effect : head == "marker" ? Kind::Marker : Kind::Ui;
    out.name = p[1];
  }
  return out;
}

}  // namespace eg
