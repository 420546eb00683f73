/*
 * Flattens the bands into lines and joins them with line breaks. A band is seven header lines up
 * to its first brace, then seven lines for each piece row, a closing and an opening brace, four
 * lines for each item row and a last brace. A band without rows thus takes ten lines.
 */
#include "support/SpawnText.h"

#include "engine/NumberCulture.h"

namespace eg {

namespace {
constexpr const char* kColour = "RGBA(1.000, 1.000, 1.000, 1.000)";

// A fixed culture keeps the decimal sign the same whatever culture the game under test runs in.
std::string Decimal(float v) { return NumberCulture::EnUs().FormatGeneral(v); }
}  // namespace

std::string SpawnText::Write(const std::vector<Band>& bands) {
  std::vector<std::string> lines;
  for (const Band& b : bands) {
    lines.insert(lines.end(), {kColour, Decimal(b.percentage), std::to_string(b.minPieces),
                               std::to_string(b.maxPieces), std::to_string(b.minItems),
                               std::to_string(b.maxItems), "{"});
    for (const PieceRow& r : b.pieces)
      lines.insert(lines.end(), {kColour, Decimal(r.percentage), r.formation, Decimal(r.minSpeed),
                                 Decimal(r.maxSpeed), Decimal(r.minGear), Decimal(r.maxGear)});
    lines.insert(lines.end(), {"}", "{"});
    for (const ItemRow& r : b.items)
      lines.insert(lines.end(), {kColour, Decimal(r.percentage), std::to_string(r.kind),
                                 std::to_string(r.amount)});
    lines.push_back("}");
  }
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;  // no line break after the last "}"
}

}  // namespace eg
