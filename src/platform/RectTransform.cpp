// Placeholder until the UI implementation lands.
#include "platform/RectTransform.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace eg {

float Canvas::ScaleFactor() const { return 1; }
Rect RectTransform::ScreenRect() const { return {}; }
Vec2 RectTransform::ScreenPosition() const { return {}; }
void RectTransform::SetScreenPosition(Vec2) {}
float RectTransform::ScaleFactor() const { return 1; }
RectTransform* RectTransform::ParentRect() const { return nullptr; }
Canvas* RectTransform::GetCanvas() const { return nullptr; }
Rect RectTransform::LocalRect() const { return {}; }

}  // namespace eg
