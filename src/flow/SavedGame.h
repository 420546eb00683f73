#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/TileRecords.h"

namespace eg {

class NumberCulture;

// The saved game "LastGame.txt" as data. Its lines, in order:
//   the run's WhitePoints
//   the camera's oldKingY
//   the board's section, from its scroll count to "End" (TileRecords)
//   one line per icon of the item bar, in bar order: the item's kind number
class SavedGame {
 public:
  // Far more lines than a board and a bar hold.
  static constexpr size_t kMaxLines = 20000;
  // lines[kTilesIndex] is the scroll count, the first line of the board's section.
  static constexpr size_t kTilesIndex = 2;

  int32_t whitePoints = 0;
  int32_t oldKingY = 0;
  TileRecords tiles;
  size_t itemsIndex = 0;  // the first line of the item bar

  static std::vector<std::string> Lines(int32_t whitePoints, int32_t oldKingY,
                                        const std::vector<std::string>& tileLines,
                                        const std::vector<std::string>& itemLines);

  // Reads every line before anything is restored, so a broken file is
  // refused whole: nothing, and the reason, for a number that does not
  // parse, a board section that is not as written, a bar line that is not
  // an item kind, no king of the player, or an absurd count of lines.
  static std::optional<SavedGame> Read(const std::vector<std::string>& lines, Int2 boardSize,
                                       const NumberCulture& culture, std::string& error);
};

}  // namespace eg
