/*
 * Turns queued pointer events into one frame's state.
 */
#include "engine/Input.h"

namespace eg {

void Input::BeginFrame() {
  down_ = up_ = downOnUi_ = false;
  bool edge = false;
  while (!queue_.empty()) {
    const Event e = queue_.front();
    const bool isEdge = (e.kind == Kind::Press && !held_) || (e.kind == Kind::Release && held_);
    // Left in the queue for the next frame: press, move, release gives down at the moved position
    // now, up next time.
    if (isEdge && edge) break;  // one press or release per frame
    queue_.pop_front();
    position_ = e.position;
    if (!isEdge) continue;
    edge = true;
    if (e.kind == Kind::Press) {
      down_ = held_ = true;
    } else {
      up_ = true;
      held_ = false;
    }
  }
}

}  // namespace eg
