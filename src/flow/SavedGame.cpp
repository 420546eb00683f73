#include "flow/SavedGame.h"

#include <algorithm>

#include "items/MiniShop.h"
#include "engine/Log.h"
#include "engine/NumberCulture.h"

namespace eg {

namespace {

bool ReadInteger(const std::vector<std::string>& lines, size_t index, const NumberCulture& culture,
                 const char* what, int32_t& value, std::string& error) {
  if (index >= lines.size()) {
    error = std::string("the file ends before ") + what;
    return false;
  }
  const std::optional<int32_t> parsed = culture.ParseInt(lines[index]);
  if (!parsed) {
    error = "line " + std::to_string(index + 1) + ": " + what +
            " is not an integer: " + Log::Quote(lines[index]);
    return false;
  }
  value = *parsed;
  return true;
}

// By the bar's own rule, so that the bar takes every line the file passed.
bool ReadItemLines(const std::vector<std::string>& lines, size_t from, std::string& error) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (!MiniShop::KindOfLine(lines[i])) {
      error = "line " + std::to_string(i + 1) +
              ": not an item kind for the bar: " + Log::Quote(lines[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> SavedGame::Lines(int32_t whitePoints, int32_t oldKingY,
                                          const std::vector<std::string>& tileLines,
                                          const std::vector<std::string>& itemLines) {
  std::vector<std::string> lines{std::to_string(whitePoints), std::to_string(oldKingY)};
  lines.insert(lines.end(), tileLines.begin(), tileLines.end());
  lines.insert(lines.end(), itemLines.begin(), itemLines.end());
  return lines;
}

std::optional<SavedGame> SavedGame::Read(const std::vector<std::string>& lines, Int2 boardSize,
                                         const NumberCulture& culture, std::string& error) {
  if (lines.size() > kMaxLines) {
    error = std::to_string(lines.size()) + " lines, more than a saved game has";
    return std::nullopt;
  }
  SavedGame saved;
  if (!ReadInteger(lines, 0, culture, "the white points", saved.whitePoints, error) ||
      !ReadInteger(lines, 1, culture, "the camera's row", saved.oldKingY, error))
    return std::nullopt;
  size_t index = kTilesIndex;
  std::optional<TileRecords> tiles = TileRecords::Read(lines, index, boardSize, culture, error);
  if (!tiles) return std::nullopt;
  if (!tiles->RunKing()) {
    error = "the board has no king of the player";
    return std::nullopt;
  }
  if (!ReadItemLines(lines, index, error)) return std::nullopt;
  saved.tiles = std::move(*tiles);
  saved.itemsIndex = index;
  return saved;
}

}  // namespace eg
