#include "platform/RetiredObject.h"

#include "platform/SceneObject.h"

namespace eg {

RetiredObject::~RetiredObject() {
  if (awaited_) awaited_->keeper_ = nullptr;  // the object will just be freed
  Free();
}

void RetiredObject::Free() {
  // Children before parents, as the scene frees them.
  while (!objects_.empty()) objects_.pop_back();
}

}  // namespace eg
