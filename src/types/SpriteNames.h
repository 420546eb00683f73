#pragma once
#include <string>
#include <vector>

#include "types/PieceType.h"
#include "types/CollectableType.h"
#include "types/Fant.h"

namespace eg {

// Sprites are named images; the game's art paints a picture for each name
// and a backend draws it. The names follow one scheme so that content,
// tests and art agree:
//   piece:<art>:<side>:<kind>   side light|dark, kind pawn … king, elephant, amazon
//   tile:<art>:<level>:<variant> level 0 … 2
//   item:<CollectableType name>  item:FreezeBoots_S … item:CpAmazon
//   effect:freeze | effect:warm | effect:explosion1 | effect:explosion2
//   marker:move (the drag marker) | marker:line-end (end of a move line)
//   | marker:flash (a capture) | marker:shield (a protected piece's win)
//   | marker:threat (a cell where a piece would be taken) | marker:shown (a lit cell's ring)
//   | marker:taken (a player's piece taken) | marker:frost (a slowed piece's rim)
//   | marker:glow (a hastened piece's halo) | marker:blast (a bomb's square)
//   | marker:target (a piece a dragged item would hit) | marker:spot (a soft light disc)
//   | marker:fill (a plain square)
//   ui:<name> for interface images (ui:panel, ui:button, ui:settings, ui:sound,
//   ui:sound-off, ui:white-point, ui:dark-point, ui:score, ui:shop, ui:blocker,
//   ui:wheel-pointer)
//   wheel:<bound>-<kind>-<amount>_…  the prize wheel's disc, one part per sector
//     in order (bound 1 … 999, kind code, amount 0 … 99999); "wheel:" alone is
//     a disc without sectors
namespace sprites {

// The music switches' pictures: a speaker, crossed out while the music is off.
inline constexpr const char* kSoundOn = "ui:sound";
inline constexpr const char* kSoundOff = "ui:sound-off";

const char* PieceKindName(PieceType type);  // "pawn" … "amazon", "unknown"
std::string Piece(const std::string& art, bool darkSide, PieceType type);
std::string Tile(const std::string& art, int level, int variant);
std::string Item(CollectableType type);
// The disc showing each sector's prize of one band.
std::string Wheel(const std::vector<Fant>& fants, int32_t band);

}  // namespace sprites
}  // namespace eg
