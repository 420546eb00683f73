// libFuzzer target: the saved game's reader, fed any bytes as "LastGame.txt".
// Seeds: fuzz/corpus/saved-game/, files the game wrote (and the format's
// excerpt with a bar). Run it with ./scripts/fuzz saved-game [SECONDS].
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "flow/SavedGame.h"
#include "engine/NumberCulture.h"
#include "engine/PersistentData.h"

namespace {

constexpr eg::Int2 kBoard{8, 21};

void Require(bool holds) {
  if (!holds) std::abort();
}

// What a section the reader accepted must be: cells in the window, known
// kinds and types, and lines that the writer gives back the same way.
void CheckAccepted(const eg::SavedGame& saved, size_t lineCount, const eg::NumberCulture& culture) {
  Require(saved.itemsIndex <= lineCount);
  Require(saved.tiles.scrollCount >= 0 &&
          saved.tiles.scrollCount <= eg::TileRecords::kMaxScrollCount);
  for (const auto& record : saved.tiles.records) {
    const eg::Int2 cell = std::visit([](const auto& r) { return r.cell; }, record);
    Require(cell.x >= 0 && cell.x < kBoard.x && cell.y >= 0 && cell.y < kBoard.y);
  }
  // Written out and read again, the section writes the same lines.
  const std::vector<std::string> once = saved.tiles.Lines(kBoard, culture);
  std::vector<std::string> file{"0", "0"};
  file.insert(file.end(), once.begin(), once.end());
  std::string error;
  const auto again = eg::SavedGame::Read(file, kBoard, culture, error);
  Require(again.has_value());
  Require(again->tiles.Lines(kBoard, culture) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = eg::PersistentData::SplitLines(text);
  static const eg::NumberCulture cultures[] = {eg::NumberCulture::EnUs(),
                                               *eg::NumberCulture::Named("de-DE"),
                                               *eg::NumberCulture::Named("fr-FR")};
  for (const eg::NumberCulture& culture : cultures) {
    std::string error;
    const auto saved = eg::SavedGame::Read(lines, kBoard, culture, error);
    if (saved)
      CheckAccepted(*saved, lines.size(), culture);
    else
      Require(!error.empty());
  }
  return 0;
}
