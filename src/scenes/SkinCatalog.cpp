/*
 * Turns the lines of a skin list into entries that pair a sprite bundle with a name and a cost.
 * LoadEntries fetches the text and has ParseEntries read it through a per-thread CleanReading;
 * Load and Parse take the same path and keep just the bundles. A result, built-in fallback
 * included, starts with one piece skin and then one tile skin, and SkinScreen relies on that when
 * it takes entries 0 and 1.
 */
#include "scenes/SkinCatalog.h"

#include <sstream>

#include "types/SpriteNames.h"
#include "scenes/CleanReading.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/Resources.h"

namespace eg {

SpriteBundle SkinCatalog::PieceSkin(const std::string& id, const std::string& art) {
  SpriteBundle b;
  b.id = id;
  b.isChessPiecesSprites = true;
  // Names go in by piece code, so a PieceType's value is its index in both lists; SkinScreen finds
  // the king and the knight that way.
  for (int code = 0; code < kPieceCodeCount; ++code) {
    b.sprites.push_back(sprites::Piece(art, false, PieceType(code)));
    b.sprites2.push_back(sprites::Piece(art, true, PieceType(code)));
  }
  return b;
}

SpriteBundle SkinCatalog::TileSkin(const std::string& id, const std::string& art, int variants) {
  SpriteBundle b;
  b.id = id;
  b.isChessPiecesSprites = false;
  b.spritesDiversity = variants;
  // Level by level, so level l, variant v sits at l * variants + v: with 3 variants there are 9
  // names, and level 2, variant 1 is at index 7.
  for (int level = 0; level < 3; ++level)
    for (int v = 0; v < variants; ++v) b.sprites.push_back(sprites::Tile(art, level, v));
  return b;
}

std::vector<SkinCatalog::Entry> SkinCatalog::BuiltIn() {
  return {{PieceSkin("ClassicPieces", "classic"), "Classic", 0},
          {TileSkin("MeadowTiles", "meadow", 3), "Meadow", 0}};
}

std::vector<SpriteBundle> SkinCatalog::Bundles(const std::vector<Entry>& entries) {
  std::vector<SpriteBundle> bundles;
  for (const Entry& e : entries) bundles.push_back(e.bundle);
  return bundles;
}

namespace {

// The optional cost and name after a line's fixed words; false for a cost
// that is not a number of dark points.
bool ReadOffer(std::istringstream& in, SkinCatalog::Entry& entry) {
  entry.name = entry.bundle.id;
  entry.cost = 0;
  if ((in >> std::ws).eof()) return true;  // free, and named by its id
  if (!(in >> entry.cost) || entry.cost < 0) return false;
  std::string name;
  // With nothing after the cost this read fails and name stays empty, so the id stands. "5 Royal
  // Set" gives cost 5 and the name "Royal Set", inner blanks kept.
  std::getline(in >> std::ws, name);
  if (!name.empty()) entry.name = name;
  return true;
}

}  // namespace

std::vector<SkinCatalog::Entry> SkinCatalog::ParseEntries(const std::string& text, Log& log) {
  std::vector<Entry> pieces, tiles;
  int number = 0;
  for (const std::string& line : PersistentData::SplitLines(text)) {
    // Skipped lines count too, so the number in the log matches the line in the resource.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string kind, id, art;
    int variants = 0;
    in >> kind >> id >> art;
    Entry entry;
    // Needed before ReadOffer, which takes the default name from it; the whole bundle is replaced
    // further down.
    entry.bundle.id = id;
    // The order of the tests matters, as each read moves the stream on. In "pieces a b 3" the 3 is
    // the cost; in "tiles a b 3" it is the variant count and the skin is free.
    const bool ok = !id.empty() && !art.empty() &&
                    (kind == "pieces" || (kind == "tiles" && (in >> variants) && variants > 0 &&
                                          variants <= kMaxVariants)) &&
                    ReadOffer(in, entry);
    if (!ok) {
      log.Write("skins: line " + std::to_string(number) + ": expected \"pieces <id> <art> " +
                "[<cost> <name>]\" or \"tiles <id> <art> <variants> [<cost> <name>]\" (1-" +
                std::to_string(kMaxVariants) + " variants), found " + Log::Quote(line));
      continue;
    }
    // Tested after the line has proved good, so refused lines use up no room: the 65th good line
    // ends the reading.
    if (pieces.size() + tiles.size() >= kMaxSkins) {
      log.Write("skins: line " + std::to_string(number) + ": more than " +
                std::to_string(kMaxSkins) + " skins; the rest are left out");
      break;
    }
    if (kind == "pieces") {
      entry.bundle = PieceSkin(id, art);
      pieces.push_back(entry);
    } else {
      entry.bundle = TileSkin(id, art, variants);
      tiles.push_back(entry);
    }
  }
  // One missing kind drops the entries of the other kind as well.
  if (pieces.empty() || tiles.empty()) {
    log.Write("skins: need at least one piece skin and one tile skin; using the built-in ones");
    return BuiltIn();
  }
  // Both lists are known to be non-empty here. Pieces P1, P2 and tiles T1, T2 come out as P1, T1,
  // P2, T2.
  std::vector<Entry> all{pieces[0], tiles[0]};
  all.insert(all.end(), pieces.begin() + 1, pieces.end());
  all.insert(all.end(), tiles.begin() + 1, tiles.end());
  return all;
}

std::vector<SpriteBundle> SkinCatalog::Parse(const std::string& text, Log& log) {
  return Bundles(ParseEntries(text, log));
}

std::vector<SkinCatalog::Entry> SkinCatalog::LoadEntries(const Resources& resources, Log& log) {
  const auto text = resources.LoadText("skins");
  if (!text) {
    log.Write("skins: no \"skins\" resource; using the built-in skins");
    return BuiltIn();
  }
  thread_local CleanReading<std::vector<Entry>> last;
  return last.Read(*text, log, ParseEntries);
}

std::vector<SpriteBundle> SkinCatalog::Load(const Resources& resources, Log& log) {
  return Bundles(LoadEntries(resources, log));
}

}  // namespace eg
