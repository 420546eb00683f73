#include "menus/LazyPanel.h"

#include "platform/Scene.h"

namespace eg {

// The contents' behaviours see each other complete, as they would in the
// scene's own build; taken out first, so a fill that asks for itself is not
// run twice.
void LazyPanel::Fill() {
  if (!fill) return;
  const std::function<void(SceneObject&)> make = std::move(fill);
  fill = nullptr;
  const Scene::BuildScope scope(GetScene());
  make(Object());
}

void LazyPanel::FillAt(SceneObject& object) {
  if (LazyPanel* panel = object.FindBehaviour<LazyPanel>()) panel->Fill();
}

void LazyPanel::FillAll(const Scene& scene) {
  for (LazyPanel* panel : scene.FindAll<LazyPanel>(true)) panel->Fill();
}

}  // namespace eg
