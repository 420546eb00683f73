/*
 * Parses a sprite name into a kind and its details, then hands them to the painter for that kind.
 * The pictures with letters or chess glyphs share the one rasterizer kept here.
 */
#include "art/ArtGenerator.h"

#include "art/IconArt.h"
#include "art/ItemArt.h"
#include "art/PieceArt.h"
#include "art/SpriteName.h"
#include "art/TileArt.h"
#include "art/WheelArt.h"

namespace eg {

SpriteArt ArtGenerator::Generate(const std::string& name) {
  const SpriteName n = SpriteName::Parse(name);
  SpriteArt art;
  switch (n.kind) {
    case SpriteName::Kind::Piece:
      art.image = PieceArt::Draw(n.art, n.dark, n.code, glyphs_);
      break;
    case SpriteName::Kind::Tile:
      art.image = TileArt::Draw(n.art, n.level, n.variant);
      break;
    case SpriteName::Kind::Item:
      art.image = ItemArt::Draw(n.code, glyphs_);
      break;
    case SpriteName::Kind::Effect:
      art.image = IconArt::Effect(n.name);
      break;
    case SpriteName::Kind::Marker:
      art.image = IconArt::Marker(n.name);
      break;
    case SpriteName::Kind::Ui:
      art.image = IconArt::Ui(n.name);
      // Nonzero only for the stretchable panel and button; the other kinds keep SpriteArt's
      // default slice.
      art.slice = IconArt::SliceFor(n.name);
      break;
    case SpriteName::Kind::Wheel:
      art.image = WheelArt::Draw(n.sectors, glyphs_);
      break;
    case SpriteName::Kind::Unknown:
      art.image = IconArt::Placeholder();
      // Lets the caller tell this picture from a real one.
      art.placeholder = true;
      break;
  }
  return art;
}

// The slice must match the corner size RoundedFill draws with.
SpriteArt ArtGenerator::PlainFill() {
  SpriteArt art;
  art.image = IconArt::RoundedFill();
  art.slice = IconArt::kPanelCorner;
  return art;
}

}  // namespace eg
