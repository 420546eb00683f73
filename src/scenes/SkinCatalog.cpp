#include "scenes/SkinCatalog.h"

#include <sstream>

#include "menus/SpriteNames.h"
#include "platform/Log.h"
#include "platform/PersistentData.h"
#include "platform/Resources.h"

namespace eg {

SpriteBundle SkinCatalog::PieceSkin(const std::string& id, const std::string& art) {
  SpriteBundle b;
  b.id = id;
  b.isChessPiecesSprites = true;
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
  for (int level = 0; level < 3; ++level)
    for (int v = 0; v < variants; ++v) b.sprites.push_back(sprites::Tile(art, level, v));
  return b;
}

std::vector<SpriteBundle> SkinCatalog::BuiltIn() {
  return {PieceSkin("ClassicPieces", "classic"), TileSkin("MeadowTiles", "meadow", 3)};
}

std::vector<SpriteBundle> SkinCatalog::Parse(const std::string& text, Log& log) {
  std::vector<SpriteBundle> pieces, tiles;
  int number = 0;
  for (const std::string& line : PersistentData::SplitLines(text)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string kind, id, art;
    int variants = 0;
    in >> kind >> id >> art;
    const bool ok = !id.empty() && !art.empty() &&
                    (kind == "pieces" || (kind == "tiles" && (in >> variants) && variants > 0 &&
                                          variants <= kMaxVariants));
    if (!ok) {
      log.Write("skins: line " + std::to_string(number) + ": expected \"pieces <id> <art>\" or " +
                "\"tiles <id> <art> <variants>\" (1-" + std::to_string(kMaxVariants) +
                " variants), found " + Log::Quote(line));
      continue;
    }
    if (pieces.size() + tiles.size() >= kMaxSkins) {
      log.Write("skins: line " + std::to_string(number) + ": more than " +
                std::to_string(kMaxSkins) + " skins; the rest are left out");
      break;
    }
    if (kind == "pieces")
      pieces.push_back(PieceSkin(id, art));
    else
      tiles.push_back(TileSkin(id, art, variants));
  }
  if (pieces.empty() || tiles.empty()) {
    log.Write("skins: need at least one piece skin and one tile skin; using the built-in ones");
    return BuiltIn();
  }
  std::vector<SpriteBundle> all{pieces[0], tiles[0]};
  for (size_t i = 1; i < pieces.size(); ++i) all.push_back(pieces[i]);
  for (size_t i = 1; i < tiles.size(); ++i) all.push_back(tiles[i]);
  return all;
}

std::vector<SpriteBundle> SkinCatalog::Load(const Resources& resources, Log& log) {
  const auto text = resources.LoadText("skins");
  if (!text) {
    log.Write("skins: no \"skins\" resource; using the built-in skins");
    return BuiltIn();
  }
  return Parse(*text, log);
}

}  // namespace eg
