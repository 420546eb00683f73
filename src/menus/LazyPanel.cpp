#include "menus/LazyPanel.h"

#include "engine/Scene.h"

namespace eg {

// The part's behaviours see each other complete, as they would in the
// scene's own build; counted off first, so a part that asks for the panel
// to be filled is not run twice.
bool LazyPanel::FillPart() {
  if (Filled()) return false;
  const Part part = std::move(parts[next_++]);
  const Scene::BuildScope scope(GetScene());
  part(Object());
  return true;
}

void LazyPanel::Fill() {
  while (FillPart()) {
  }
}

void LazyPanel::FillAt(SceneObject& object) {
  if (LazyPanel* panel = object.FindBehaviour<LazyPanel>()) panel->Fill();
}

void LazyPanel::FillAll(const Scene& scene) {
  for (LazyPanel* panel : scene.FindAll<LazyPanel>(true)) panel->Fill();
}

}  // namespace eg
