// The board's section of the saved game as data, and its lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "types/PieceType.h"
#include "types/Team.h"
#include "types/CollectableType.h"
#include "engine/Int2.h"

namespace eg {

class NumberCulture;

// The board's section of the saved game: the scroll count, then one header
// line per cell of the window, row by row from the bottom, each followed by
// the records of that cell, then "End". Cells are window cells.
//
//   12            the scroll count
//   Tile[0:0];    a cell's header, which must name the cell that comes next
//   Tile[3:1];King  the header of the run's king's cell
//   Collectable   an item: its kind number and its amount follow
//   Piece         a piece: type, team, move time, wait time follow
//   End
//
// A run may have kings of the player's besides its own (a CpKing item
// makes one). The run's king is the player's king record on the marked
// cell; a file without the mark (written before it) takes its first
// player's king record for the run's. Any text is a header to the reader,
// so a reader that knows no mark reads the file as before.
class TileRecords {
 public:
  struct Item {
    Int2 cell;
    CollectableType kind;
    int32_t amount;
  };
  struct Piece {
    Int2 cell;
    PieceType type;
    eg::Team team;
    float moveTime;
    float waitTime;
  };
  using Record = std::variant<Item, Piece>;

  static constexpr const char* kItemLine = "Collectable";
  static constexpr const char* kPieceLine = "Piece";
  static constexpr const char* kEndLine = "End";
  // Follows the header of the run's king's cell.
  static constexpr const char* kKingMark = "King";
  // Far more scrolls than a run to the winning score makes; restoring
  // replays every one of them.
  static constexpr int32_t kMaxScrollCount = 100000;

  int32_t scrollCount = 0;
  std::vector<Record> records;  // in the order of the cells, then as listed
  std::optional<Int2> kingCell;  // the marked cell, when there is one

  // The index in records of the run's king: the first player's king on
  // kingCell, or without it the first player's king; none when there is no
  // such record.
  std::optional<size_t> RunKing() const;

  // The lines from the scroll count to "End" for a window of size cells,
  // times written in culture.
  std::vector<std::string> Lines(Int2 size, const NumberCulture& culture) const;

  // Reads the section whose scroll count is lines[index]; on success index
  // is the first line after "End". Nothing, and the reason, when the section
  // is not as written: a number that does not parse, an unknown kind or
  // piece type, a record cut short, a header that is not the next cell's,
  // more headers than the window has cells, two pieces on one cell, no
  // "End".
  static std::optional<TileRecords> Read(const std::vector<std::string>& lines, size_t& index,
                                         Int2 size, const NumberCulture& culture,
                                         std::string& error);

  // A time as written under any culture the game offers: what the game
  // writes has no group separators and one decimal separator at most, so
  // "0.8" and "0,8" are both 0.8 whichever culture reads them. Any other
  // text is read by the current culture.
  static std::optional<float> ReadTime(std::string_view text, const NumberCulture& culture);

  static std::string Header(Int2 cell);
};

}  // namespace eg
