#include "menus/ShopBar.h"

#include <string>

#include "flow/GameManager.h"
#include "engine/Ref.h"
#include "engine/UIGraphic.h"

namespace eg {

void ShopBar::OnStart() {
  GameManager* gm = GameManager::Singleton;
  if (!gm) return;
  if (DarkPoints) DarkPoints->text = std::to_string(gm->DarkPoints());
  if (WhitePoints) WhitePoints->text = std::to_string(gm->WhitePoints());
  Ref<ShopBar> self(this);
  gm->OnDarkPointsChange.Add([self](int32_t v) {
    if (self && self->DarkPoints) self->DarkPoints->text = std::to_string(v);
  });
  gm->OnWhitePointsChange.Add([self](int32_t v) {
    if (self && self->WhitePoints) self->WhitePoints->text = std::to_string(v);
  });
}

}  // namespace eg
