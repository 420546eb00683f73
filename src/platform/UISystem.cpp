// Placeholder until the UI implementation lands.
#include "platform/UISystem.h"

#include "platform/Input.h"
#include "platform/Scene.h"

namespace eg {

std::vector<UIHit> UISystem::RaycastAll(const Scene&, Vec2) { return {}; }
std::vector<GameObject*> UISystem::DrawOrder(const Scene&) { return {}; }
void UISystem::Process(Scene&, Input&) {}
void UISystem::Reset() { pressed_ = nullptr; dragging_ = false; }

}  // namespace eg
