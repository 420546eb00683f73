/*
 * Writes the two balances into their labels as plain decimal numbers, skipping an unset label, and
 * raises OnFirstShown from OnStart.
 */
#include "menus/ShopBar.h"

#include <string>

#include "engine/UIGraphic.h"

namespace eg {

namespace {
void Write(UIText* label, int32_t value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

void ShopBar::OnStart() { OnFirstShown.Invoke(*this); }

void ShopBar::ShowDarkPoints(int32_t value) { Write(DarkPoints, value); }

void ShopBar::ShowWhitePoints(int32_t value) { Write(WhitePoints, value); }

}  // namespace eg
