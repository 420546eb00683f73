// A line that says why something stands still, while it does.
#include "menus/HoldNotice.h"

#include "engine/SceneObject.h"

namespace eg {

void HoldNotice::Refresh() {
  if (!notice) return;
  const bool shown = holds && holds();
  if (notice->ActiveFlag() != shown) notice->SetActive(shown);
}

}  // namespace eg
