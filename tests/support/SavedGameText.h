#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eg::test {

// The lines of a saved game (header-only: the benchmarks and the window
// tests build TestGame alone), written out by hand so that the reader is
// checked against the format and not against its own writer.
struct SavedGameText {
  int32_t whitePoints = 0;
  int32_t oldKingY = 1;
  int32_t scrollCount = 0;
  // Records by cell index (x + 8 y), each its lines after the header.
  std::vector<std::pair<int, std::vector<std::string>>> records{{12, KingRecord()}};
  std::vector<std::string> barLines;

  static std::vector<std::string> KingRecord(const std::string& moveTime = "1",
                                             const std::string& waitTime = "1") {
    return {"Piece", "5", "0", moveTime, waitTime};
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines{std::to_string(whitePoints), std::to_string(oldKingY),
                                   std::to_string(scrollCount)};
    for (int cell = 0; cell < 8 * 21; ++cell) {
      lines.push_back("Tile[" + std::to_string(cell % 8) + ":" + std::to_string(cell / 8) + "];");
      for (const auto& [at, record] : records)
        if (at == cell) lines.insert(lines.end(), record.begin(), record.end());
    }
    lines.push_back("End");
    lines.insert(lines.end(), barLines.begin(), barLines.end());
    return lines;
  }
  // A script's file-put of the lines as "LastGame.txt".
  std::string FilePut() const {
    std::string script = "file-put LastGame.txt\n";
    for (const std::string& line : Lines()) script += line + "\n";
    return script + "end-file\n";
  }
};

}  // namespace eg::test
