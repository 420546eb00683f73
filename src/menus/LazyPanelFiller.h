#pragma once
#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace eg {

class LazyPanel;

// Fills the scene's lazy panels a part a frame once the scene has started,
// in frames that do little else: the frames that build and start the scene
// stay short, no frame of play takes a whole panel, and the first showing
// of a panel finds it made. A panel shown or dumped before its turn is
// filled then, and skipped here.
class LazyPanelFiller : public Behaviour {
 public:
  // Frames of the scene left alone before the first fill: the one that
  // starts it is the dearest of all.
  static constexpr int kQuietFrames = 1;

  std::vector<Ref<LazyPanel>> panels;  // in the order they are filled

  void OnFrame() override;

 private:
  int framesSeen_ = 0;
  size_t next_ = 0;
};

}  // namespace eg
