// The board's section of the saved game: writing its lines and reading them back.
#include "board/TileRecords.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/NumberCulture.h"

namespace eg {

namespace {

// Walks the lines of the file, naming the line of the first thing wrong.
class LineCursor {
 public:
  // The index is copied, so a failed read leaves the caller's position alone; lines, culture and
  // error are held by reference and must outlive the cursor.
  LineCursor(const std::vector<std::string>& lines, size_t index, const NumberCulture& culture,
             std::string& error)
      : lines(lines), index(index), culture(culture), error(error) {}

  const std::string* Take(const std::string& what) {
    // Stepping past the taken line leaves index equal to that line's number counted from 1: after
    // lines[0] it is 1. Fail relies on this to name the line just read.
    if (index < lines.size()) return &lines[index++];
    error = "the file ends before " + what;
    return nullptr;
  }

  bool Fail(const std::string& why) { return FailAt(index, why); }
  // line counts from 1.
  bool FailAt(size_t line, const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
  }

  bool Integer(const std::string& what, int32_t& value) {
    const std::string* line = Take(what);
    if (!line) return false;
    const std::optional<int32_t> parsed = culture.ParseInt(*line);
    if (!parsed) return Fail(what + " is not an integer: " + Log::Quote(*line));
    value = *parsed;
    return true;
  }

  bool Time(const std::string& what, float& value) {
    const std::string* line = Take(what);
    if (!line) return false;
    const std::optional<float> parsed = TileRecords::ReadTime(*line, culture);
    // The finite test is needed beside the sign test, because a NaN is not less than 0 and would
    // pass that one.
    if (!parsed || !std::isfinite(*parsed) || *parsed < 0)
      return Fail(what + " is not a time: " + Log::Quote(*line));
    value = *parsed;
    return true;
  }

  bool Item(Int2 cell, TileRecords::Item& item) {
    int32_t kind = 0;
    if (!Integer("an item's kind", kind)) return false;
    // None is a kind for "nothing": it never lies on a cell.
    if (!IsValidCollectableType(kind) || CollectableType(kind) == CollectableType::None)
      return Fail("an unknown item kind " + std::to_string(kind));
    if (!Integer("an item's amount", item.amount)) return false;
    item.kind = CollectableType(kind);
    item.cell = cell;
    return true;
  }

  bool Piece(Int2 cell, TileRecords::Piece& piece) {
    int32_t type = 0, team = 0;  // a team other than 0 or 1 is a side of its own
    if (!Integer("a piece's type", type)) return false;
    // Tested as a plain number before the cast below, so a code outside the range never becomes a
    // PieceType in the records.
    if (type < 0 || type >= kPieceCodeCount)
      return Fail("an unknown piece type " + std::to_string(type));
    if (!Integer("a piece's team", team)) return false;
    // The move time's line comes first, and a failure there skips the wait time, so error keeps
    // the first reason. The piece may then be half filled; Read drops the whole section.
    if (!Time("a piece's move time", piece.moveTime) ||
        !Time("a piece's wait time", piece.waitTime))
      return false;
    piece.type = PieceType(type);
    piece.team = Team(team);
    piece.cell = cell;
    return true;
  }

  const std::vector<std::string>& lines;
  size_t index;
  const NumberCulture& culture;
  std::string& error;
};

bool IsPlayersKing(const TileRecords::Record& record) {
  const auto* piece = std::get_if<TileRecords::Piece>(&record);
  return piece && piece->type == PieceType::King && piece->team == Team::Player;
}

// A cell's header names the cell, and is marked on the run's king's cell.
bool ReadHeader(const std::string& line, Int2 cell, const std::string& expected,
                TileRecords& section, LineCursor& in) {
  // The expected header is built and compared as text, so no coordinates are parsed. For cell 3, 1
  // the line must be "Tile[3:1];" or "Tile[3:1];King" exactly; any other spelling fails.
  const std::string header = TileRecords::Header(cell);
  if (line == header) return true;
  if (line != header + TileRecords::kKingMark) {
    in.Fail("expected " + expected + ", found " + Log::Quote(line));
    return false;
  }
  if (section.kingCell) {
    in.Fail("a second cell marked as the king's");
    return false;
  }
  section.kingCell = cell;
  return true;
}

}  // namespace

std::optional<size_t> TileRecords::RunKing() const {
  for (size_t i = 0; i < records.size(); ++i) {
    if (!IsPlayersKing(records[i])) continue;
    // With a mark, kings of the player on other cells are passed over; without one, the first king
    // found is returned at once.
    if (!kingCell || std::get<Piece>(records[i]).cell == *kingCell) return i;
  }
  return std::nullopt;
}

std::string TileRecords::Header(Int2 cell) {
  return "Tile[" + std::to_string(cell.x) + ":" + std::to_string(cell.y) + "];";
}

std::vector<std::string> TileRecords::Lines(Int2 size, const NumberCulture& culture) const {
  std::vector<std::string> lines{std::to_string(scrollCount)};
  // Within a cell the items come before the pieces, each kind in list order.
  for (int32_t y = 0; y < size.y; ++y)
    for (int32_t x = 0; x < size.x; ++x) {
      const Int2 cell{x, y};
      // An empty kingCell equals no cell, so without a mark every header is written plain.
      lines.push_back(kingCell == cell ? Header(cell) + kKingMark : Header(cell));
      // The records are scanned anew for each cell, so the lines follow the cell order that Read
      // demands even when records does not. A record on a cell outside size is not written.
      for (const Record& r : records)
        if (const auto* item = std::get_if<Item>(&r); item && item->cell == cell) {
          lines.insert(lines.end(), {kItemLine, std::to_string(int32_t(item->kind)),
                                     std::to_string(item->amount)});
        }
      for (const Record& r : records)
        if (const auto* p = std::get_if<Piece>(&r); p && p->cell == cell) {
          lines.insert(
              lines.end(),
              {kPieceLine, std::to_string(int32_t(p->type)), std::to_string(int32_t(p->team)),
               culture.FormatGeneral(p->moveTime), culture.FormatGeneral(p->waitTime)});
        }
    }
  lines.push_back(kEndLine);
  return lines;
}

std::optional<TileRecords> TileRecords::Read(const std::vector<std::string>& lines, size_t& index,
                                             Int2 size, const NumberCulture& culture,
                                             std::string& error) {
  LineCursor in(lines, index, culture, error);
  TileRecords section;
  if (!in.Integer("the scroll count", section.scrollCount)) return std::nullopt;
  if (section.scrollCount < 0 || section.scrollCount > kMaxScrollCount) {
    in.Fail("a scroll count of " + std::to_string(section.scrollCount));
    return std::nullopt;
  }
  const std::string* first = in.Take("the first cell");
  if (!first) return std::nullopt;
  Int2 cell{0, 0};
  if (!ReadHeader(*first, cell, "the first cell's header", section, in)) return std::nullopt;
  // Multiplied in 64 bits so that a large size cannot overflow. The count of headers starts at 1
  // because the first cell's header has been read above.
  const int64_t cells = int64_t(size.x) * size.y;
  int64_t headers = 1;
  std::unordered_set<Int2> pieceCells;
  for (;;) {
    const std::string* line = in.Take("\"End\"");
    if (!line) return std::nullopt;
    if (*line == kEndLine) break;
    if (*line == kItemLine) {
      Item item{};
      if (!in.Item(cell, item)) return std::nullopt;
      section.records.emplace_back(item);
    } else if (*line == kPieceLine) {
      // Kept before Piece reads on: index is now the number of the "Piece" line, and four lines
      // later a duplicate is still reported there.
      const size_t pieceLine = in.index;
      Piece piece{};
      if (!in.Piece(cell, piece)) return std::nullopt;
      // Two pieces on one cell would fight at once: the king may be lost.
      if (!pieceCells.insert(cell).second) {
        in.FailAt(pieceLine, "a second piece on the cell " + Header(cell));
        return std::nullopt;
      }
      section.records.emplace_back(piece);
    } else {
      // Any line that is not a keyword is taken for a header. On a window of 8 by 10 the 81st
      // header fails here, before a cell beyond the top row is worked out.
      if (++headers > cells) {
        in.Fail("more cells than the board's " + std::to_string(cells));
        return std::nullopt;
      }
      // Steps along the row, then to the start of the next: with a width of 8, cell 6, 0 leads to
      // 7, 0 and that to 0, 1.
      cell = cell.x + 1 < size.x ? Int2{cell.x + 1, cell.y} : Int2{0, cell.y + 1};
      // A header left out or doubled would put every record after it on another cell.
      if (!ReadHeader(*line, cell, "the header " + Header(cell), section, in))
        return std::nullopt;
    }
  }
  // Can be judged only after "End", since the records of the marked cell follow its header. A king
  // of the player on another cell does not satisfy the mark.
  if (section.kingCell && !section.RunKing()) {
    in.Fail("the cell marked as the king's holds no king of the player");
    return std::nullopt;
  }
  // The caller's index moves only here, once everything has been accepted.
  index = in.index;
  return section;
}

std::optional<float> TileRecords::ReadTime(std::string_view text, const NumberCulture& culture) {
  const auto separators =
      std::count_if(text.begin(), text.end(), [](char c) { return c == '.' || c == ','; });
  // Two or more separators mean grouping, as in "1.234,5", where turning commas into points would
  // spoil the number, so the culture decides.
  if (separators > 1) return culture.ParseFloat(text);
  std::string plain(text);
  std::replace(plain.begin(), plain.end(), ',', '.');
  // With at most one separator it is taken as the decimal one: "0,8" becomes "0.8", and "1,234"
  // reads as 1.234, not as a thousand and more, whatever the culture.
  if (auto value = NumberCulture::EnUs().ParseFloat(plain)) return value;
  return culture.ParseFloat(text);  // "1 234,5": grouped by hand
}

}  // namespace eg
